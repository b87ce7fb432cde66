// The host's app-init entry, under its JNI name: called once, after the engine has its view and before it runs.
// It makes the client's delegate, which registers itself as the engine's application for the process.

#include <memory>

#include <jni.h>

#include "core/app/app_delegate.h"
#include "engine/base/log.h"

namespace {

std::unique_ptr<AppDelegate>& delegateSlot() {
    static std::unique_ptr<AppDelegate> value;
    return value;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_mahjong_client_JniBridge_appInit(JNIEnv*, jclass, jobject) {
    engine::logInfo("main: Java_mahjong_client_JniBridge_appInit");
    if (!delegateSlot()) delegateSlot() = std::make_unique<AppDelegate>();
}

}  // extern "C"
