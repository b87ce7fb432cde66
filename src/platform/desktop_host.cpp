#include "platform/desktop_host.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/base/log.h"

namespace platform {

namespace {

constexpr std::string_view kWebSchemes[] = {"http", "https"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

/// Scheme and host of an address, for log lines: the path and query may hold a session or a token.
std::string_view siteOf(std::string_view url) {
    const std::size_t start = url.find("://");
    if (start == std::string_view::npos) return url.substr(0, url.find(':'));
    return url.substr(0, url.find_first_of("/?#", start + 3));
}

}  // namespace

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {}

DesktopHost::Options DesktopHost::optionsFromEnvironment() {
    Options options;
    if (const char* url = std::getenv(kLaunchUrlVariable)) options.launchParams = url;
    return options;
}

bool DesktopHost::isWebAddress(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon + 3 == url.size()) return false;
    bool web = false;
    for (const auto scheme : kWebSchemes)
        web = web || equalsIgnoringCase(url.substr(0, colon), scheme);
    if (!web) return false;
    // One argument for the opener: no blanks or control characters that it might split or act upon.
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool DesktopHost::openInBrowser(std::string_view url) {
    if (!isWebAddress(url)) {
        engine::logWarning("Not opening \"{}\": only http and https addresses go to the browser", siteOf(url));
        return false;
    }
    std::string program = options_.opener;
    std::string argument(url);
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        engine::logError("Cannot start {} to open {}: {}", program, siteOf(url), std::strerror(error));
        return false;
    }
    engine::logInfo("Opening {} in the browser", siteOf(url));
    // The opener hands over to the browser and ends; it is waited for so that it leaves no zombie behind.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

void DesktopHost::checkUpdate() {
    engine::logInfo("The desktop updates no app");
}

int DesktopHost::downloadGame(std::string_view first, std::string_view second) {
    engine::logInfo("The desktop downloads no game ({}, {})", first, second);
    return 0;
}

bool DesktopHost::gameExists(std::string_view package) {
    engine::logInfo("{} is not installed on the desktop", package);
    return false;
}

bool DesktopHost::launchGame(std::string_view package, std::string_view) {
    engine::logInfo("Cannot launch {}: not installed on the desktop", package);
    return false;
}

void DesktopHost::callPhone(std::string_view number) {
    engine::logInfo("The desktop cannot dial {}", number);
}

void DesktopHost::shareToWeChat(int type, std::string_view, std::string_view, std::string_view) {
    engine::logInfo("WeChat is not installed: share of type {} dropped", type);
}

void DesktopHost::showTipDialog(std::string_view title, std::string_view text) {
    engine::logInfo("Tip: {}: {}", title, text);
}

void DesktopHost::showToast(std::string_view text) {
    engine::logInfo("Toast: {}", text);
}

void DesktopHost::exitApp() {
    engine::logInfo("The app asked to exit");
    if (options_.onExit) options_.onExit();
}

}  // namespace platform
