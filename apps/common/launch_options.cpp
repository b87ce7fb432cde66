#include "launch_options.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <CLI/CLI.hpp>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "platform/desktop_host.h"

namespace app {

namespace {

constexpr int kUsageError = 2;
constexpr const char* kSettingsFile = "settings.json";
constexpr int kMaxFrameSide = 16384;

bool parseFrame(const std::string& text, int& width, int& height) {
    int w = 0;
    int h = 0;
    char x = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return false;
    if (w <= 0 || h <= 0 || w > kMaxFrameSide || h > kMaxFrameSide) return false;
    width = w;
    height = h;
    return true;
}

std::filesystem::path binaryFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && argv0) self = std::filesystem::absolute(argv0, error);
    return self.parent_path();
}

}  // namespace

std::optional<int> parseLaunchOptions(int argc, char** argv, const std::string& program, LaunchOptions& options) {
    CLI::App cli("Four-player Mahjong", program);
    std::string assets;
    std::string data;
    std::string frame;
    cli.add_option("--assets", assets, "Folder searched before the built-in assets")->type_name("DIR");
    cli.add_option("--data", data, "Writable folder for the settings and downloads")->type_name("DIR");
    cli.add_option("--frame", frame, "The phone's portrait frame in pixels (default 720x1280)")->type_name("WxH");
    cli.footer(std::string("Environment: ") + platform::DesktopHost::kLaunchUrlVariable +
               " holds the host's launch parameters.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "%s: %s\nRun with --help for the options.\n", program.c_str(), error.what());
        return kUsageError;
    }
    if (!frame.empty() && !parseFrame(frame, options.frameWidth, options.frameHeight)) {
        std::fprintf(stderr, "%s: --frame wants WIDTHxHEIGHT in pixels, such as 720x1280, not \"%s\"\n",
                     program.c_str(), frame.c_str());
        return kUsageError;
    }
    options.assets = assets;
    options.data = data.empty() ? defaultDataDirectory() : std::filesystem::path(data);
    return std::nullopt;
}

std::filesystem::path defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mahjong";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/mahjong";
}

std::vector<std::filesystem::path> assetSearchPath(const LaunchOptions& options, const char* argv0) {
    std::vector<std::filesystem::path> folders;
    if (!options.assets.empty()) folders.push_back(options.assets);
    folders.emplace_back(MAHJONG_BUILTIN_ASSETS);
    folders.push_back(binaryFolder(argv0) / ".." / "assets");
    return folders;
}

bool configureFiles(const LaunchOptions& options, const char* argv0) {
    std::error_code error;
    std::filesystem::create_directories(options.data, error);
    if (error) {
        engine::logError("cannot make the data folder {}: {}", options.data.string(), error.message());
        return false;
    }
    engine::Files::setSearchPath(assetSearchPath(options, argv0));
    engine::Files::setWritableDirectory(options.data);
    engine::Settings::instance().open(options.data / kSettingsFile);
    return true;
}

}  // namespace app
