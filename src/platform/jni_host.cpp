/*
 * Carries out host calls through JNI. `capture` runs first and keeps the machine and global class
 * references that everything else reads. Each `JniHost` method then builds a `Call` on its stack,
 * which provides an environment for the current thread and a frame for local references, looks up
 * the Java method, makes the text arguments, calls, and checks `returned` before using the result.
 * A failure at any step ends in the neutral value. Strings cross as byte arrays through
 * `newString` and `bytesOf`, and `HostThreadAttachment` keeps a worker thread attached for longer
 * than one call.
 */
#include "platform/jni_host.h"

#include <atomic>
#include <mutex>

#include "engine/base/log.h"
#include "platform/host_thread.h"
#include "platform/text_convert.h"

namespace platform {

namespace jni {

namespace {

constexpr jint kVersion = JNI_VERSION_1_6;
/// Local references that one host call may hold at once.
constexpr jint kLocalReferences = 16;

// The mutex is taken by `capture` alone. Readers rely on `machine` being stored after the classes.
struct Captured {
    std::atomic<JavaVM*> machine{nullptr};
    std::mutex mutex;
    jclass activity = nullptr;
    jclass utility = nullptr;
    jclass string = nullptr;
};

Captured& captured() {
    static Captured state;
    return state;
}

/// Clears a pending exception; true when there was one.
bool threw(JNIEnv* env) {
    // JNI allows very few calls while an exception is pending, so this check has to follow each
    // call that may throw, before the next lookup or call.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

/// A global reference to a class, or null (with the exception cleared) when the host lacks it.
jclass globalClass(JNIEnv* env, const char* path) {
    // `FindClass` gives a local reference, which ends with the native call and belongs to one
    // thread. The global reference made from it can be used later and from other threads.
    const jclass local = env->FindClass(path);
    if (threw(env) || local == nullptr) return nullptr;
    const auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

// Null until `capture` has run, which `Call` and `HostThreadAttachment` treat as a host without a
// virtual machine.
JavaVM* vm() {
    return captured().machine.load();
}

void capture(JavaVM* machine, JNIEnv* env) {
    auto& state = captured();
    const std::lock_guard lock(state.mutex);
    // Looked up now, while the loader of the host's classes is the one in charge.
    state.activity = globalClass(env, kActivityClass);
    // A class that is not found stays null, and the calls that need it later give their neutral
    // values; loading goes on.
    state.utility = globalClass(env, kUtilityClass);
    state.string = globalClass(env, "java/lang/String");
    if (state.activity == nullptr) engine::logWarning("The host has no class {}", kActivityClass);
    // Stored last on purpose: a thread that reads a non-null machine through `vm()` is then sure
    // to see the class references written before it.
    state.machine.store(machine);
}

// Goes through the Java constructor String(byte[], String) because `NewStringUTF` needs a
// terminated text in modified UTF-8. A view has no terminator, and an emoji, four bytes in UTF-8,
// would have to be six bytes there.
jstring newString(JNIEnv* env, std::string_view utf8) {
    const jclass stringClass = captured().string;
    if (stringClass == nullptr) return nullptr;
    const jmethodID make = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    if (threw(env)) return nullptr;
    const jbyteArray bytes = env->NewByteArray(static_cast<jsize>(utf8.size()));
    if (threw(env) || bytes == nullptr) return nullptr;
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8.size()), reinterpret_cast<const jbyte*>(utf8.data()));
    // The charset name is plain ASCII, where both forms of UTF-8 agree, so the simple function
    // will do.
    const jstring charset = env->NewStringUTF("UTF-8");
    if (threw(env) || charset == nullptr) return nullptr;
    const auto text = static_cast<jstring>(env->NewObject(stringClass, make, bytes, charset));
    // On the early returns these references are left to the enclosing local frame, which `Call`
    // provides.
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(bytes);
    if (threw(env)) return nullptr;
    return text;
}

// Lets Java encode the text with String.getBytes. For example, the character U+4E2D comes back as
// three bytes for "UTF-8" and as two for "GBK". A charset name that Java does not know throws,
// which gives nothing; a character that the charset lacks becomes a question mark.
std::optional<std::string> bytesOf(JNIEnv* env, jstring text, const char* charset) {
    const jclass stringClass = captured().string;
    if (text == nullptr || stringClass == nullptr) return std::nullopt;
    const jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    if (threw(env)) return std::nullopt;
    const jstring name = env->NewStringUTF(charset);
    if (threw(env) || name == nullptr) return std::nullopt;
    const auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, name));
    env->DeleteLocalRef(name);
    if (threw(env) || bytes == nullptr) return std::nullopt;
    // The size is counted in bytes, not characters. An empty array gives an empty text, which is
    // distinct from nothing.
    std::string out(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    env->DeleteLocalRef(bytes);
    if (threw(env)) return std::nullopt;
    return out;
}

namespace {

/// One call into the host: the thread's environment (attached for the call when it was not), a frame of local
/// references that ends with the call, and the lookups that every call starts with.
class Call {
public:
    // Leaves `env` null when there is no machine, the thread cannot be attached or no frame can be
    // had. Callers need not test for that, since `instance` and `statik` then return false.
    Call() {
        JavaVM* machine = vm();
        if (machine == nullptr) return;
        void* found = nullptr;
        const jint status = machine->GetEnv(&found, kVersion);
        // Only a thread that was detached is attached here, and only then does the destructor
        // detach it. A `Call` nested in another, or made on a Java thread, finds the environment
        // ready and leaves the attachment alone.
        if (status == JNI_EDETACHED) {
            if (machine->AttachCurrentThread(&found, nullptr) != JNI_OK) return;
            attachedHere_ = true;
        } else if (status != JNI_OK) {
            return;
        }
        env = static_cast<JNIEnv*>(found);
        // A failed push leaves an out-of-memory exception pending, so it is cleared.
        // `attachedHere_` stays set, so that the destructor still undoes an attachment made above.
        if (env->PushLocalFrame(kLocalReferences) != 0) {
            threw(env);
            env = nullptr;
            return;
        }
        framed_ = true;
    }
    ~Call() {
        // The frame goes first, because `env` is no longer valid once the thread is detached.
        // Popping frees the local references made during the call, so no jobject or jstring may
        // outlive its `Call`; results are copied into C++ values before that.
        if (framed_) env->PopLocalFrame(nullptr);
        if (attachedHere_) vm()->DetachCurrentThread();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    /// The host object and one of its methods; false when either is missing.
    bool instance(const char* name, const char* signature, jobject& target, jmethodID& method) {
        // Finds the activity object first and the method second, and fills both outputs only on
        // success. `target` is a local reference in this call's frame.
        const jclass activityClass = captured().activity;
        if (env == nullptr || activityClass == nullptr) return false;
        const jmethodID getActivity = env->GetStaticMethodID(activityClass, "GetActivity", "()Ljava/lang/Object;");
        if (threw(env)) return missing("GetActivity");
        target = env->CallStaticObjectMethod(activityClass, getActivity);
        if (threw(env) || target == nullptr) return false;
        // The method is looked up on the captured class, so the object from GetActivity must be an
        // instance of that class for the id to fit.
        method = env->GetMethodID(activityClass, name, signature);
        if (threw(env)) return missing(name);
        return true;
    }

    /// A static method of the activity (or of the utility class); false when it is missing.
    bool statik(const char* name, const char* signature, jclass& target, jmethodID& method, bool utility = false) {
        // `utility` chooses between the two captured classes. The method id is valid only with the
        // class returned in `target`, so the two must be used together.
        target = utility ? captured().utility : captured().activity;
        if (env == nullptr || target == nullptr) return false;
        method = env->GetStaticMethodID(target, name, signature);
        if (threw(env)) return missing(name);
        return true;
    }

    /// Whether the last call returned normally; an exception it threw is cleared.
    bool returned() {
        // Must be called after each Java method, even a void one: it clears the exception that
        // would otherwise still be pending in later JNI calls. Needs a non-null `env`, which a
        // successful `instance` or `statik` guarantees.
        if (!threw(env)) return true;
        engine::logWarning("A host method threw; its result is ignored");
        return false;
    }

    jstring text(std::string_view utf8) {
        const jstring made = newString(env, utf8);
        // The flag stays false once set, so a caller can make several arguments and test `ok` once
        // before the call.
        if (made == nullptr) ok_ = false;
        return made;
    }
    /// False when a text argument could not be made.
    bool ok() const { return ok_; }

    // The object must be a Java string or null, as the cast is not checked; null gives nothing.
    std::optional<std::string> utf8(jobject text) { return bytesOf(env, static_cast<jstring>(text), "UTF-8"); }

    // Null when the constructor could not prepare the thread. Use it only after a successful
    // lookup.
    JNIEnv* env = nullptr;

private:
    // Returns false so that a lookup can log and fail in one statement.
    static bool missing(const char* name) {
        engine::logInfo("The host has no method {}", name);
        return false;
    }

    bool attachedHere_ = false;
    bool framed_ = false;
    bool ok_ = true;
};

/// Signatures of the host's methods.
constexpr const char* kIntOfNothing = "()I";
// In these signatures the brackets hold the parameter types and the last part is the return type.
// They must match the Java declarations exactly, or the lookup fails as if the method did not
// exist.
constexpr const char* kBoolOfNothing = "()Z";
constexpr const char* kTextOfNothing = "()Ljava/lang/String;";
constexpr const char* kVoidOfText = "(Ljava/lang/String;)V";
constexpr const char* kVoidOfNothing = "()V";

// Nothing can mean a missing method, an exception or a Java null; an empty Java string comes back
// as an empty text.
std::optional<std::string> instanceText(const char* name) {
    Call call;
    jobject activity = nullptr;
    jmethodID method = nullptr;
    if (!call.instance(name, kTextOfNothing, activity, method)) return std::nullopt;
    const jobject result = call.env->CallObjectMethod(activity, method);
    if (!call.returned()) return std::nullopt;
    return call.utf8(result);
}

bool instanceBool(const char* name) {
    Call call;
    jobject activity = nullptr;
    jmethodID method = nullptr;
    if (!call.instance(name, kBoolOfNothing, activity, method)) return false;
    const jboolean result = call.env->CallBooleanMethod(activity, method);
    // `returned` is asked first because the value of a call that threw means nothing.
    return call.returned() && result == JNI_TRUE;
}

// Serves the static methods that take one text and return nothing. If the argument cannot be made,
// the Java method is not called at all, rather than called with null.
void staticWithText(const char* name, std::string_view value, bool utility) {
    Call call;
    jclass target = nullptr;
    jmethodID method = nullptr;
    if (!call.statik(name, kVoidOfText, target, method, utility)) return;
    const jstring argument = call.text(value);
    if (!call.ok()) return;
    call.env->CallStaticVoidMethod(target, method, argument);
    call.returned();
}

}  // namespace

}  // namespace jni

using jni::Call;

int JniHost::versionCode() {
    Call call;
    jobject activity = nullptr;
    jmethodID method = nullptr;
    if (!call.instance("getVersionCode", jni::kIntOfNothing, activity, method)) return 0;
    const jint code = call.env->CallIntMethod(activity, method);
    // A real code of 0 cannot be told from a failed call.
    return call.returned() ? code : 0;
}

std::optional<std::string> JniHost::launchParams() {
    return jni::instanceText("GetLaunchParams");
}

void JniHost::checkUpdate() {
    // Looked up with the signature that returns a String, so the Java method must be declared that
    // way; the text itself is dropped.
    jni::instanceText("doNewVersionUpdate");
}

int JniHost::downloadGame(std::string_view first, std::string_view second) {
    Call call;
    jobject activity = nullptr;
    jmethodID method = nullptr;
    if (!call.instance("downLoadGame", "(Ljava/lang/String;Ljava/lang/String;)I", activity, method)) return 0;
    const jstring a = call.text(first);
    const jstring b = call.text(second);
    // Covers both arguments: if either failed, the host is not asked and the answer is 0.
    if (!call.ok()) return 0;
    const jint result = call.env->CallIntMethod(activity, method, a, b);
    return call.returned() ? result : 0;
}

bool JniHost::gameExists(std::string_view package) {
    Call call;
    jobject activity = nullptr;
    jmethodID method = nullptr;
    if (!call.instance("checkApkExist", "(Ljava/lang/String;)Z", activity, method)) return false;
    const jstring name = call.text(package);
    if (!call.ok()) return false;
    const jboolean result = call.env->CallBooleanMethod(activity, method, name);
    return call.returned() && result == JNI_TRUE;
}

bool JniHost::launchGame(std::string_view package, std::string_view params) {
    Call call;
    jobject activity = nullptr;
    jmethodID method = nullptr;
    if (!call.instance("LaunchGameInstance", "(Ljava/lang/String;Ljava/lang/String;)Z", activity, method)) {
        return false;
    }
    const jstring name = call.text(package);
    const jstring url = call.text(params);
    if (!call.ok()) return false;
    const jboolean result = call.env->CallBooleanMethod(activity, method, name, url);
    return call.returned() && result == JNI_TRUE;
}

void JniHost::openUrl(std::string_view url) {
    jni::staticWithText("OpenUrl", url, false);
}
void JniHost::callPhone(std::string_view number) {
    jni::staticWithText("CallPhone", number, false);
}

std::string JniHost::phoneModel() {
    Call call;
    jclass activityClass = nullptr;
    jmethodID method = nullptr;
    // A static method, so unlike `versionCode` it needs no activity object.
    if (!call.statik("GetPhoneModel", jni::kTextOfNothing, activityClass, method)) return {};
    const jobject model = call.env->CallStaticObjectMethod(activityClass, method);
    if (!call.returned()) return {};
    return call.utf8(model).value_or("");
}

void JniHost::shareToWeChat(int type, std::string_view first, std::string_view second, std::string_view third) {
    Call call;
    jobject activity = nullptr;
    jmethodID method = nullptr;
    if (!call.instance("shareToWeChat", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", activity,
                       method)) {
        return;
    }
    // Each conversion drops its two helper references, so the frame is fullest while `c` is made:
    // the activity, `a`, `b`, the byte array, the charset name and `c`, six of the sixteen
    // reserved.
    const jstring a = call.text(first);
    const jstring b = call.text(second);
    const jstring c = call.text(third);
    if (!call.ok()) return;
    call.env->CallVoidMethod(activity, method, static_cast<jint>(type), a, b, c);
    call.returned();
}

bool JniHost::weChatInstalled() {
    return jni::instanceBool("isWeChatInstalled");
}
bool JniHost::weChatTimeLineSupported() {
    return jni::instanceBool("isTimeLineSupported");
}
std::optional<std::string> JniHost::uuid() {
    return jni::instanceText("GetUUID");
}
std::optional<std::string> JniHost::version() {
    return jni::instanceText("getVersion");
}

bool JniHost::networkConnected() {
    Call call;
    jclass activityClass = nullptr;
    jmethodID method = nullptr;
    if (!call.statik("androidIsConnectToNetWork", jni::kBoolOfNothing, activityClass, method)) return false;
    const jboolean result = call.env->CallStaticBooleanMethod(activityClass, method);
    return call.returned() && result == JNI_TRUE;
}

void JniHost::showTipDialog(std::string_view title, std::string_view text) {
    Call call;
    jclass utility = nullptr;
    jmethodID method = nullptr;
    // The final true selects the utility class, where this method, ShowToast and ExitApp are
    // looked up.
    if (!call.statik("ShowTipDialog", "(Ljava/lang/String;Ljava/lang/String;)V", utility, method, true)) return;
    const jstring a = call.text(title);
    const jstring b = call.text(text);
    if (!call.ok()) return;
    call.env->CallStaticVoidMethod(utility, method, a, b);
    call.returned();
}

void JniHost::showToast(std::string_view text) {
    jni::staticWithText("ShowToast", text, true);
}

void JniHost::exitApp() {
    Call call;
    jclass utility = nullptr;
    jmethodID method = nullptr;
    if (!call.statik("ExitApp", jni::kVoidOfNothing, utility, method, true)) return;
    call.env->CallStaticVoidMethod(utility, method);
    call.returned();
}

// The lookup of utf8ToGBK only decides whether the host offers conversion; the method is not
// called. Without it the answer is nothing, with no fallback to the base class's converter.
std::optional<std::string> JniHost::toGbk(std::string_view utf8) {
    Call call;
    jclass activityClass = nullptr;
    jmethodID method = nullptr;
    // The host's converter is offered only by hosts that have it; the bytes come from Java's own GBK.
    if (!call.statik("utf8ToGBK", "(Ljava/lang/String;)Ljava/lang/String;", activityClass, method)) {
        return std::nullopt;
    }
    // Java would quietly replace malformed input; it is refused here as everywhere else.
    if (!string_util::isValidUtf8(utf8)) return std::nullopt;
    const jstring text = call.text(utf8);
    if (!call.ok()) return std::nullopt;
    auto bytes = jni::bytesOf(call.env, text, "GBK");
    // An empty result counts as no conversion, so an empty input also gives nothing here.
    if (!bytes || bytes->empty()) return std::nullopt;
    return bytes;
}

// A thread that is already attached, or whose state cannot be read, is left as it is and
// `attached_` stays false. Calls made through `Call` during the lifetime of this object then find
// the thread attached and do not attach and detach each time.
HostThreadAttachment::HostThreadAttachment(const char* threadName) {
    JavaVM* machine = jni::vm();
    if (machine == nullptr) return;
    void* env = nullptr;
    if (machine->GetEnv(&env, JNI_VERSION_1_4) != JNI_EDETACHED) return;
    JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>(threadName), nullptr};
    attached_ = machine->AttachCurrentThread(&env, &args) == JNI_OK;
}

HostThreadAttachment::~HostThreadAttachment() {
    // Detaching acts on the current thread, so the object must be destroyed on the thread that
    // created it. The flag keeps it from ending an attachment that someone else made.
    if (attached_) jni::vm()->DetachCurrentThread();
}

}  // namespace platform

// Works only after `capture` has stored the String class; before that the result is empty.
std::string Jstring2CStr(JNIEnv* env, jstring text) {
    // GBK rather than GB2312: names that GB2312 lacks must survive.
    return platform::jni::bytesOf(env, text, "GBK").value_or("");
}

std::string Jstring2UTF8CStr(JNIEnv* env, jstring text) {
    // Needs no `Call`, because the caller brings an environment that is valid on its own thread.
    return platform::jni::bytesOf(env, text, "UTF-8").value_or("");
}
