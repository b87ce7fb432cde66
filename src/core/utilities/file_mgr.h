/// Whole-file reads and writes over the engine's file access: by a name looked up along the asset search path
/// (the writable directory last), or by a path taken as it stands.
#pragma once

#include <string>
#include <string_view>

class FileMgr {
public:
    static bool isExistFileForName(std::string_view name);
    static bool isExistFileForPath(std::string_view path);
    /// The file's contents, or "" when it is missing or unreadable.
    static std::string getFileDataForName(std::string_view name);
    static std::string getFileDataForPath(std::string_view path);
    /// Replaces the file with `text` (a crash leaves the old one whole). 1 when it is written, 0 when it is not.
    static int saveToFile(std::string_view text, std::string_view path);
};
