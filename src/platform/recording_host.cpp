#include "platform/recording_host.h"

#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace platform {

RecordingHost::RecordingHost() = default;
RecordingHost::RecordingHost(Answers answers) : answers_(std::move(answers)) {}

template <class... Args>
void RecordingHost::record(std::string_view name, const Args&... args) {
    const std::vector<std::string> texts = {fmt::format("{}", args)...};
    std::string line = fmt::format("{}({})", name, fmt::join(texts, ", "));
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(line));
}

std::vector<std::string> RecordingHost::takeCalls() {
    const std::lock_guard lock(mutex_);
    return std::exchange(calls_, {});
}

int RecordingHost::versionCode() {
    record("versionCode");
    return answers_.versionCode;
}

std::optional<std::string> RecordingHost::launchParams() {
    record("launchParams");
    return answers_.launchParams;
}

void RecordingHost::checkUpdate() {
    record("checkUpdate");
}

int RecordingHost::downloadGame(std::string_view first, std::string_view second) {
    record("downloadGame", first, second);
    return answers_.downloadResult;
}

bool RecordingHost::gameExists(std::string_view package) {
    record("gameExists", package);
    return answers_.gamesInstalled;
}

bool RecordingHost::launchGame(std::string_view package, std::string_view params) {
    record("launchGame", package, params);
    return answers_.launchSucceeds;
}

void RecordingHost::openUrl(std::string_view url) {
    record("openUrl", url);
}
void RecordingHost::callPhone(std::string_view number) {
    record("callPhone", number);
}

std::string RecordingHost::phoneModel() {
    record("phoneModel");
    return answers_.phoneModel;
}

void RecordingHost::shareToWeChat(int type, std::string_view first, std::string_view second, std::string_view third) {
    record("shareToWeChat", type, first, second, third);
}

bool RecordingHost::weChatInstalled() {
    record("weChatInstalled");
    return answers_.weChatInstalled;
}

bool RecordingHost::weChatTimeLineSupported() {
    record("weChatTimeLineSupported");
    return answers_.timeLineSupported;
}

std::optional<std::string> RecordingHost::uuid() {
    record("uuid");
    return answers_.uuid;
}

std::optional<std::string> RecordingHost::version() {
    record("version");
    return answers_.version;
}

bool RecordingHost::networkConnected() {
    record("networkConnected");
    return answers_.networkConnected;
}

void RecordingHost::showTipDialog(std::string_view title, std::string_view text) {
    record("showTipDialog", title, text);
}
void RecordingHost::showToast(std::string_view text) {
    record("showToast", text);
}
void RecordingHost::exitApp() {
    record("exitApp");
}

}  // namespace platform
