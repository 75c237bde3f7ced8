// JniHost; see JniHost.h. Depends on: engine/HostCalls, HostMethods, JniStrings.
#include "JniHost.h"

#include "JniStrings.h"
#include "engine/HostCalls.h"
#include "engine/base/Log.h"
#include "platform/HostMethods.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace JniHost {

namespace {

// Guards the three globals below. currentEnv, hostClass and methodId don't lock for themselves:
// bind and call take the mutex first, and as it is not recursive, locking again inside a helper
// would deadlock.
std::mutex g_mutex;
JavaVM* g_vm = nullptr;
jclass g_class = nullptr; // global reference
// Looked up once per method: its id, or null when the class has no such method.
std::map<std::string, jmethodID> g_methods;

// A JNIEnv is valid only on its own thread, so it is fetched for each call and not cached. A
// thread the VM doesn't know is attached as a daemon, which keeps it from holding up VM shutdown.
JNIEnv* currentEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("lanternfall-engine"), nullptr};
    if (g_vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return env;
}

jclass hostClass(JNIEnv* env) {
    if (g_class) return g_class;
    // On a thread attached from native code, Android's FindClass sees only the system class
    // loader, so the early look-up from bind matters. A failure is not remembered; the next call
    // tries again.
    jclass local = env->FindClass(HostMethods::kHostClass);
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    // A local reference dies with its native frame; the global one stays valid across calls and
    // threads.
    g_class = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return g_class;
}

jmethodID methodId(JNIEnv* env, jclass cls, const HostMethods::Method& m) {
    auto it = g_methods.find(m.name);
    // A stored null counts as found, so a missing method is searched and logged once until bind
    // clears the map. The key is the name alone: two overloads would share one id.
    if (it != g_methods.end()) return it->second;
    jmethodID id = env->GetStaticMethodID(cls, m.name, m.signature);
    if (!id) {
        env->ExceptionClear();
        engine::logAt(engine::LogLevel::Warn, "JniHost: %s.%s%s not found, calls skipped", HostMethods::kHostClass,
                      m.name, m.signature);
    }
    g_methods[m.name] = id;
    return id;
}

// The descriptor's argument kinds and result kind, e.g. "(Ljava/lang/String;I)Z" -> "SI", 'Z'.
void parseSignature(const char* sig, std::string& argKinds, char& result) {
    const char* p = sig + 1;
    while (*p && *p != ')') {
        if (*p == 'L') {
            // Object types all become S. The descriptor of showNativeBanner gives "SIIIIS" and
            // 'Z', that of getConfig "I" and 'L'.
            argKinds += 'S';
            while (*p && *p != ';') ++p;
        } else {
            argKinds += *p;
        }
        if (*p) ++p;
    }
    result = (*p == ')') ? p[1] : 'V';
}

engine::HostValue call(const HostMethods::Method& m, const engine::HostArgs& args) {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID id = nullptr;
    {
        // Held for the look-ups only: the Java method may call back into the library.
        std::lock_guard<std::mutex> lock(g_mutex);
        env = currentEnv();
        if (!env) return std::monostate{};
        cls = hostClass(env);
        if (!cls) return std::monostate{};
        id = methodId(env, cls, m);
        if (!id) return std::monostate{};
    }

    std::string kinds;
    char result = 'V';
    parseSignature(m.signature, kinds, result);
    // HostCalls has already checked the arguments against this same descriptor.
    if (kinds.size() != args.size()) return std::monostate{};
    // The frame owns the Java strings made for the arguments and any returned object, so one pop
    // releases them all, even on a thread that never returns to Java.
    if (env->PushLocalFrame(jint(args.size()) + 4) != JNI_OK) {
        env->ExceptionClear();
        return std::monostate{};
    }
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (const auto* s = std::get_if<std::string>(&args[i]))
            values[i].l = JniStrings::toJava(env, *s);
        else if (const auto* n = std::get_if<int>(&args[i]))
            values[i].i = *n;
        else
            values[i].z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE;
    }
    const jvalue* argv = values.empty() ? nullptr : values.data();
    engine::HostValue answer = std::monostate{};
    if (result == 'Z') {
        jboolean b = env->CallStaticBooleanMethodA(cls, id, argv);
        if (!env->ExceptionCheck()) answer = bool(b == JNI_TRUE);
    } else if (result == 'L') {
        jobject o = env->CallStaticObjectMethodA(cls, id, argv);
        // Converted to a C++ string here, because the pop below invalidates the object.
        if (!env->ExceptionCheck()) answer = JniStrings::toUtf8(env, static_cast<jstring>(o));
    } else {
        env->CallStaticVoidMethodA(cls, id, argv);
    }
    if (env->ExceptionCheck()) {
        // Most JNI calls are illegal while an exception is pending, so it must not outlive this
        // call.
        env->ExceptionClear();
        engine::logAt(engine::LogLevel::Warn, "JniHost: %s threw, answered as skipped", m.name);
        answer = std::monostate{};
    }
    env->PopLocalFrame(nullptr);
    return answer;
}

} // namespace

void bind(JavaVM* vm, JNIEnv* env) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_vm = vm;
    // Names recorded as missing get a fresh look-up after a new bind.
    g_methods.clear();
    if (env) hostClass(env);
}

bool isBound() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_vm != nullptr;
}

void installHostMethods() {
    engine::HostCalls* host = engine::HostCalls::getInstance();
    for (size_t i = 0; i < HostMethods::count(); ++i) {
        const HostMethods::Method m = HostMethods::all()[i];
        // The handler captures m by value because it outlives the loop variable.
        host->registerMethod(HostMethods::kHostClass, m.name, [m](const engine::HostArgs& args) { return call(m, args); });
    }
}

} // namespace JniHost
