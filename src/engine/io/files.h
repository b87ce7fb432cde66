/// Asset access through a search path, and the writable directory. Safe from any thread once configured.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    /// Folders searched in order for a relative name; the program sets them before the first frame.
    static void setSearchPath(std::vector<std::filesystem::path> folders);
    static void setWritableDirectory(const std::filesystem::path& folder);
    /// Ends with a slash, so names can be appended.
    static std::string writableDirectory();

    /// The full path of a relative name (the first folder that has it; the writable directory last), or of an
    /// absolute path that exists; empty when the file is not there.
    static std::string fullPath(std::string_view name);
    static bool exists(std::string_view name) { return !fullPath(name).empty(); }
    /// Whole contents, or nothing when the file is missing or unreadable (one log line naming it).
    static std::optional<std::string> readText(std::string_view name);
    static std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name);
    /// Writes through a temporary file and a rename, so a crash leaves the old file whole; false on failure.
    /// `ownerOnly` makes the file readable by its owner alone.
    static bool writeAtomically(const std::filesystem::path& path, std::string_view contents, bool ownerOnly = false);
};

}  // namespace engine
