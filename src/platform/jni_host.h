/// The phone's host: the app's Java classes, reached through JNI by class path, method name and signature.
/// Instance methods are called on the object that the activity's static "GetActivity" returns. A method that
/// the host lacks, or one that throws, gives the neutral value of `Host`; the exception is cleared.
///
/// The virtual machine is captured when it loads the library, which also installs this host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <jni.h>

#include "platform/host.h"

namespace platform {

namespace jni {

/// Class paths of the host's classes.
inline constexpr const char* kActivityClass = "mahjong/client/MahjongActivity";
inline constexpr const char* kUtilityClass = "mahjong/client/JniBridge";

/// The virtual machine that loaded the library, or null.
JavaVM* vm();
/// Remembers the virtual machine and the host's classes; called once when the library is loaded.
void capture(JavaVM* machine, JNIEnv* env);
/// A new Java string from UTF-8 (also outside the modified UTF-8 of NewStringUTF); null after an exception.
jstring newString(JNIEnv* env, std::string_view utf8);
/// The bytes of a Java string in the named character set; nothing for a null string or after an exception.
std::optional<std::string> bytesOf(JNIEnv* env, jstring text, const char* charset);

}  // namespace jni

class JniHost : public Host {
public:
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
    /// Through the host's own converter, when the activity offers "utf8ToGBK".
    std::optional<std::string> toGbk(std::string_view utf8) override;
};

}  // namespace platform

/// A Java string's bytes in GBK or UTF-8; an empty text for a null string or an empty byte array.
std::string Jstring2CStr(JNIEnv* env, jstring text);
std::string Jstring2UTF8CStr(JNIEnv* env, jstring text);
