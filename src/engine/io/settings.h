/// The persistent key-value settings store: booleans, integers, floats and texts in one file in the writable
/// directory, readable by its owner only, written atomically on every change (`flush` at the latest). A missing or
/// corrupt file gives one log line and an empty store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static Settings& instance();
    /// Where the store lives; set by the program before the first use.
    void open(const std::filesystem::path& file);
    /// The file given to `open`; empty before it.
    std::filesystem::path file() const;

    bool getBool(std::string_view key, bool fallback = false) const;
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, std::int32_t value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);
    bool has(std::string_view key) const;
    void remove(std::string_view key);
    /// Writes the store now; false when the file could not be written.
    bool flush();

private:
    Settings();
    ~Settings();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
