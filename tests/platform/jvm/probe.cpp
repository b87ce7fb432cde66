// Natives of the JVM check's Java class: each calls one of the client's bridge functions, so that the check
// drives the client as the game would, with the client's JNI host underneath.

#include <optional>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <jni.h>

#include "platform/app_info.h"
#include "platform/host_bridge.h"
#include "platform/host_events.h"
#include "platform/host_thread.h"
#include "platform/jni_host.h"

namespace {

std::string utf8(JNIEnv* env, jstring text) {
    return Jstring2UTF8CStr(env, text);
}

jstring toJava(JNIEnv* env, const std::optional<std::string>& text) {
    return text ? platform::jni::newString(env, *text) : nullptr;
}

jbyteArray bytes(JNIEnv* env, const std::string& data) {
    const jbyteArray array = env->NewByteArray(static_cast<jsize>(data.size()));
    if (array != nullptr) {
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(data.size()), reinterpret_cast<const jbyte*>(data.data()));
    }
    return array;
}

std::string& shareLog() {
    static std::string log;
    return log;
}

}  // namespace

#define PROBE(name) JNIEXPORT JNICALL Java_mahjong_client_check_HostCheck_##name

extern "C" {

jint PROBE(versionCode)(JNIEnv*, jclass) {
    return androidGetVersionCode();
}
jstring PROBE(launchParams)(JNIEnv* env, jclass) {
    return toJava(env, androidGetLaunchParams());
}
void PROBE(checkUpdate)(JNIEnv*, jclass) {
    androidCheckUpdate();
}

jint PROBE(downloadGame)(JNIEnv* env, jclass, jstring a, jstring b) {
    return androidDownloadGame(utf8(env, a).c_str(), utf8(env, b).c_str());
}

jboolean PROBE(gameExist)(JNIEnv* env, jclass, jstring name) {
    return androidGameExist(utf8(env, name).c_str());
}

jint PROBE(launchApp)(JNIEnv* env, jclass, jstring name, jstring params) {
    return androidLaunchAppWithParams(utf8(env, name).c_str(), utf8(env, params).c_str());
}

void PROBE(openUrl)(JNIEnv* env, jclass, jstring url) {
    androidOpenURL(utf8(env, url).c_str());
}
void PROBE(callPhone)(JNIEnv* env, jclass, jstring number) {
    androidCallPhone(utf8(env, number).c_str());
}
jbyteArray PROBE(phoneModel)(JNIEnv* env, jclass) {
    return bytes(env, androidGetPhoneModel());
}

void PROBE(share)(JNIEnv* env, jclass, jint type, jstring a, jstring b, jstring c) {
    ShareToWeChat(type, utf8(env, a).c_str(), utf8(env, b).c_str(), utf8(env, c).c_str());
}

jboolean PROBE(weChatInstalled)(JNIEnv*, jclass) {
    return IsWeChatInstalled();
}
jboolean PROBE(timeLineSupported)(JNIEnv*, jclass) {
    return IsWeChatTimeLineSupported();
}
jstring PROBE(uuid)(JNIEnv* env, jclass) {
    return toJava(env, androidGetUUID());
}
jstring PROBE(version)(JNIEnv* env, jclass) {
    return toJava(env, androidGetVersion());
}
jboolean PROBE(networkConnected)(JNIEnv*, jclass) {
    return androidIsConnectToNetWork();
}

void PROBE(showTipDialog)(JNIEnv* env, jclass, jstring title, jstring text) {
    androidShowTipDialog(utf8(env, title).c_str(), utf8(env, text).c_str(), 0, 0);
}

void PROBE(showToast)(JNIEnv* env, jclass, jstring text) {
    androidShowToast(utf8(env, text).c_str());
}
void PROBE(exitApp)(JNIEnv*, jclass) {
    androidExitApp();
}

jbyteArray PROBE(toMultiByte)(JNIEnv* env, jclass, jstring text) {
    return bytes(env, androidUtf8ToMultiByte(utf8(env, text).c_str()));
}

jstring PROBE(appInfo)(JNIEnv* env, jclass) {
    return toJava(
        env, fmt::format("{}|{}|{}", CAppInfo::_appPackageName, CAppInfo::_appVersionCode, CAppInfo::_appVersionName));
}

void PROBE(listenForShares)(JNIEnv*, jclass) {
    const auto deliverer = std::this_thread::get_id();
    platform::setWeChatShareReceiver([deliverer](const platform::WeChatShareResult& result) {
        const bool here = std::this_thread::get_id() == deliverer;
        shareLog() += fmt::format("{} {} {};", result.success, result.value, here ? "delivering-thread" : "other");
    });
}

jstring PROBE(deliverShareResults)(JNIEnv* env, jclass) {
    platform::deliverHostEvents();
    return toJava(env, shareLog());
}

// A thread that the virtual machine has never seen: the bridge attaches it for the call.
jint PROBE(versionCodeFromNativeThread)(JNIEnv*, jclass) {
    int code = -1;
    std::thread([&code] { code = androidGetVersionCode(); }).join();
    return code;
}

// A worker that attaches itself for its whole life, as the preloading worker does; -1 when it could not attach.
jint PROBE(versionCodeFromAttachedWorker)(JNIEnv*, jclass) {
    int code = -1;
    std::thread([&code] {
        const platform::HostThreadAttachment attachment("Resource Load");
        if (attachment.attached()) code = androidGetVersionCode() + androidGetVersionCode();
    }).join();
    return code;
}

}  // extern "C"
