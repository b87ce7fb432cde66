// The native methods that the host's Java classes declare, under their JNI names, and the loader's entry.

#include <memory>

#include <jni.h>

#include "platform/app_info.h"
#include "platform/host_events.h"
#include "platform/jni_host.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void*) {
    void* env = nullptr;
    if (machine->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    platform::jni::capture(machine, static_cast<JNIEnv*>(env));
    platform::installHost(std::make_shared<platform::JniHost>());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_mahjong_client_JniBridge_setPackageName(JNIEnv* env, jclass, jstring name) {
    CAppInfo::_appPackageName = Jstring2UTF8CStr(env, name);
}

JNIEXPORT void JNICALL Java_mahjong_client_JniBridge_setVersionCode(JNIEnv*, jclass, jint code) {
    CAppInfo::_appVersionCode = code;
}

JNIEXPORT void JNICALL Java_mahjong_client_JniBridge_setVersionName(JNIEnv* env, jclass, jstring name) {
    CAppInfo::_appVersionName = Jstring2UTF8CStr(env, name);
}

// WeChat calls back on a thread of the host's choosing; the game hears of it on its own thread.
JNIEXPORT void JNICALL Java_mahjong_client_wxapi_WXEntryActivity_onSharToWeChatResult(JNIEnv*, jobject, jint flag,
                                                                                      jint value) {
    platform::postWeChatShareResult({flag != 0, value});
}

}  // extern "C"
