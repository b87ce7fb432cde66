/// The host on a desktop: a web page opens in the user's browser, the launch URL comes from the environment,
/// WeChat and sibling games are not installed, and the rest is logged (never the launch URL, which carries a
/// password digest, nor the query of a web address).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace platform {

class DesktopHost : public Host {
public:
    /// The environment variable that holds the launch URL.
    static constexpr const char* kLaunchUrlVariable = "MAHJONG_LAUNCH_URL";

    struct Options {
        int versionCode = 0;
        std::optional<std::string> launchParams;
        std::string phoneModel = "desktop";
        /// The program that opens a web page, looked up on the PATH and started with the URL as its one argument.
        std::string opener = "xdg-open";
        /// What exiting the app means for the program; nothing when empty.
        std::function<void()> onExit;
    };

    explicit DesktopHost(Options options);
    /// Default options, with the launch URL taken from the environment.
    static Options optionsFromEnvironment();

    /// Starts the opener for an http or https address without a shell; false, with a log line, for any other
    /// address or when the opener cannot be started.
    bool openInBrowser(std::string_view url);
    /// Whether `url` is an http or https address that may go to the browser.
    static bool isWebAddress(std::string_view url);

    int versionCode() override { return options_.versionCode; }
    std::optional<std::string> launchParams() override { return options_.launchParams; }
    void checkUpdate() override;
    int downloadGame(std::string_view first, std::string_view second) override;
    bool gameExists(std::string_view package) override;
    bool launchGame(std::string_view package, std::string_view params) override;
    void openUrl(std::string_view url) override { openInBrowser(url); }
    void callPhone(std::string_view number) override;
    std::string phoneModel() override { return options_.phoneModel; }
    void shareToWeChat(int type, std::string_view first, std::string_view second, std::string_view third) override;
    bool networkConnected() override { return true; }
    void showTipDialog(std::string_view title, std::string_view text) override;
    void showToast(std::string_view text) override;
    void exitApp() override;

private:
    Options options_;
};

}  // namespace platform
