/// What both programs take from their command line, and where the client finds its files. The host reads the
/// launch URL from the environment itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct LaunchOptions {
    std::filesystem::path assets;  // searched before the built-in assets; empty for none
    std::filesystem::path data;    // the writable directory and the settings
    int frameWidth = 720;          // the phone's portrait frame, in pixels
    int frameHeight = 1280;
};

/// Reads the options; when the program should end at once (help, or an error already printed) the result is its
/// exit code: 0 for help, 2 for a bad command line.
std::optional<int> parseLaunchOptions(int argc, char** argv, const std::string& program, LaunchOptions& options);

/// "$XDG_DATA_HOME/mahjong", or "~/.local/share/mahjong".
std::filesystem::path defaultDataDirectory();

/// The folders searched for assets, in order: --assets, the build's own, then ../assets beside the binary.
std::vector<std::filesystem::path> assetSearchPath(const LaunchOptions& options, const char* argv0);

/// Points the engine's files and settings at the chosen folders; false (with a log line) when the data folder
/// cannot be made.
bool configureFiles(const LaunchOptions& options, const char* argv0);

}  // namespace app
