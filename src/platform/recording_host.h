/// A host for tests and the text driver: it answers from a table that the test sets and writes each call as
/// one line of text, such as `openUrl(https://example.org/pay)` or `launchGame(some.game, scheme://login?...)`.
/// Conversions to GBK are not calls of the host's own and are not recorded.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

class RecordingHost : public Host {
public:
    struct Answers {
        int versionCode = 0;
        std::optional<std::string> launchParams;
        int downloadResult = 0;
        bool gamesInstalled = false;
        bool launchSucceeds = false;
        std::string phoneModel;
        bool weChatInstalled = false;
        bool timeLineSupported = false;
        std::optional<std::string> uuid;
        std::optional<std::string> version;
        bool networkConnected = true;
    };

    RecordingHost();
    explicit RecordingHost(Answers answers);

    /// The answers given from now on; set from the main thread.
    Answers& answers() { return answers_; }
    /// The calls made since the last `takeCalls`, oldest first.
    std::vector<std::string> takeCalls();

    int versionCode() override;
    std::optional<std::string> launchParams() override;
    void checkUpdate() override;
    int downloadGame(std::string_view first, std::string_view second) override;
    bool gameExists(std::string_view package) override;
    bool launchGame(std::string_view package, std::string_view params) override;
    void openUrl(std::string_view url) override;
    void callPhone(std::string_view number) override;
    std::string phoneModel() override;
    void shareToWeChat(int type, std::string_view first, std::string_view second, std::string_view third) override;
    bool weChatInstalled() override;
    bool weChatTimeLineSupported() override;
    std::optional<std::string> uuid() override;
    std::optional<std::string> version() override;
    bool networkConnected() override;
    void showTipDialog(std::string_view title, std::string_view text) override;
    void showToast(std::string_view text) override;
    void exitApp() override;

private:
    template <class... Args>
    void record(std::string_view name, const Args&... args);

    Answers answers_;
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace platform
