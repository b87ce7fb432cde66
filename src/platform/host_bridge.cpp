/*
 * Turns the game's free functions with C strings into virtual calls on the installed host, which
 * is looked up again for each call that goes out. Arguments pass through `text`, so a host sees
 * views, not null pointers. Results come back unchanged except where the game expects another
 * form: a status number for starting a game, and GBK bytes for the phone model and converted
 * texts.
 */
#include "platform/host_bridge.h"

#include <string_view>

#include "engine/base/log.h"
#include "platform/app_info.h"
#include "platform/host.h"
#include "platform/text_convert.h"

using platform::host;

// Set by the JNI entries when the host's Java side reports them; until then the texts are empty
// and the code is 0.
std::string CAppInfo::_appPackageName;
int CAppInfo::_appVersionCode = 0;
std::string CAppInfo::_appVersionName;

namespace {

// The view borrows the caller's characters, so it is good only for the duration of the call.
std::string_view text(const char* value) {
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

int androidGetVersionCode() {
    return host().versionCode();
}
std::optional<std::string> androidGetLaunchParams() {
    return host().launchParams();
}
void androidCheckUpdate() {
    host().checkUpdate();
}
int androidDownloadGame(const char* first, const char* second) {
    return host().downloadGame(text(first), text(second));
}
bool androidGameExist(const char* package) {
    return host().gameExists(text(package));
}

int androidLaunchAppWithParams(const char* package, const char* params) {
    // Success turns from true into 0 here, so callers must not test the result as a bool.
    return host().launchGame(text(package), text(params)) ? 0 : -1;
}

void androidOpenURL(const char* url) {
    host().openUrl(text(url));
}
void androidCallPhone(const char* number) {
    host().callPhone(text(number));
}
std::string androidGetPhoneModel() {
    // Uses the platform's converter directly, not the host's `toGbk`, so the model does not depend
    // on the host offering a conversion.
    return string_util::utf8ToGbk(host().phoneModel()).value_or("");
}

void AndroidShareToWeChat(int type, const char* first, const char* second, const char* third) {
    host().shareToWeChat(type, text(first), text(second), text(third));
}

bool AndroidIsWeChatInstalled() {
    return host().weChatInstalled();
}
bool AndroidIsWeChatTimeLineSupported() {
    return host().weChatTimeLineSupported();
}
std::optional<std::string> androidGetUUID() {
    return host().uuid();
}
std::optional<std::string> androidGetVersion() {
    return host().version();
}
bool androidIsConnectToNetWork() {
    return host().networkConnected();
}

void androidShowTipDialog(const char* title, const char* message, int, int) {
    engine::logInfo("#--androidShowTipDialog");
    host().showTipDialog(text(title), text(message));
}

void androidShowToast(const char* message) {
    host().showToast(text(message));
}
void androidExitApp() {
    host().exitApp();
}

void ShareToWeChat(int type, const char* first, const char* second, const char* third) {
    AndroidShareToWeChat(type, first, second, third);
}
bool IsWeChatInstalled() {
    return AndroidIsWeChatInstalled();
}
bool IsWeChatTimeLineSupported() {
    return AndroidIsWeChatTimeLineSupported();
}

std::string androidUtf8ToMultiByte(const char* utf8) {
    // The check also stops a null pointer, which could not become the view that `toGbk` takes.
    if (text(utf8).empty()) return {};
    return host().toGbk(utf8).value_or("");
}
