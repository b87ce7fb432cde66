/// The few services that the phone or the desktop offers the game: version, launch parameters, sibling games,
/// web pages, dialling, the phone model, WeChat sharing and conversion to GBK. One host is installed for the
/// process; the bridge functions reach it through `platform::host()`.
///
/// Every method of this base class answers with the neutral value of a host that lacks the service (0, false,
/// nothing, an empty text), so a host overrides only what it has. Texts are UTF-8 both ways.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Host {
public:
    Host() = default;
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// The installed app's version code.
    virtual int versionCode() { return 0; }
    /// The parameters the app was started with (a launch URL); nothing when the host has none to give.
    virtual std::optional<std::string> launchParams() { return std::nullopt; }
    /// Asks the host to update the app.
    virtual void checkUpdate() {}
    /// Asks the host to download a sibling game; the host's own result code.
    virtual int downloadGame(std::string_view /*first*/, std::string_view /*second*/) { return 0; }
    virtual bool gameExists(std::string_view /*package*/) { return false; }
    /// Starts a sibling game with a launch URL; true when the host reports that it started.
    virtual bool launchGame(std::string_view /*package*/, std::string_view /*params*/) { return false; }
    virtual void openUrl(std::string_view /*url*/) {}
    virtual void callPhone(std::string_view /*number*/) {}
    virtual std::string phoneModel() { return {}; }
    virtual void shareToWeChat(int /*type*/, std::string_view /*first*/, std::string_view /*second*/,
                               std::string_view /*third*/) {}
    virtual bool weChatInstalled() { return false; }
    virtual bool weChatTimeLineSupported() { return false; }
    virtual std::optional<std::string> uuid() { return std::nullopt; }
    virtual std::optional<std::string> version() { return std::nullopt; }
    virtual bool networkConnected() { return false; }
    virtual void showTipDialog(std::string_view /*title*/, std::string_view /*text*/) {}
    virtual void showToast(std::string_view /*text*/) {}
    virtual void exitApp() {}
    /// The GBK bytes of a UTF-8 text; nothing when the host cannot convert. The base class converts with the
    /// platform's converter.
    virtual std::optional<std::string> toGbk(std::string_view utf8);
};

/// The installed host, or a neutral one when none is installed.
Host& host();
/// Installs the host for the process (null restores the neutral one); returns the previous one.
std::shared_ptr<Host> installHost(std::shared_ptr<Host> next);

}  // namespace platform
