// The native entry points of "com/android/client/Hearth". Each runs on whatever thread the host
// calls it from: it copies its arguments (Java strings to UTF-8 at once, before the call returns
// and the references die), queues the work to the engine's main thread (NativeEntries) and
// returns. Nothing here touches game state.
#include "JniHost.h"
#include "JniStrings.h"
#include "platform/NativeEntries.h"

#include <jni.h>

namespace {
bool flag(jboolean b) { return b == JNI_TRUE; }
} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JniHost::bind(vm, env);
    JniHost::installHostMethods();
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_pr(JNIEnv*, jclass, jint payId, jint status) {
    NativeEntries::pr(payId, status);
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_pv(JNIEnv*, jclass) { NativeEntries::pv(); }

JNIEXPORT void JNICALL Java_com_android_client_Hearth_rr(JNIEnv*, jclass, jboolean finished, jint rewardId) {
    NativeEntries::rr(flag(finished), rewardId);
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_aws(JNIEnv* env, jclass, jint kind, jstring tag) {
    NativeEntries::aws(kind, JniStrings::toUtf8(env, tag));
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_awc(JNIEnv* env, jclass, jint kind, jstring tag) {
    NativeEntries::awc(kind, JniStrings::toUtf8(env, tag));
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_awd(JNIEnv* env, jclass, jint kind, jstring tag) {
    NativeEntries::awd(kind, JniStrings::toUtf8(env, tag));
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_lar(JNIEnv* env, jclass, jstring tag, jboolean loaded) {
    NativeEntries::lar(JniStrings::toUtf8(env, tag), flag(loaded));
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_sns(JNIEnv*, jclass, jint a, jboolean b, jint c) {
    NativeEntries::sns(a, flag(b), c);
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_lb(JNIEnv* env, jclass, jboolean a, jboolean b, jstring c,
                                                         jstring d) {
    NativeEntries::lb(flag(a), flag(b), JniStrings::toUtf8(env, c), JniStrings::toUtf8(env, d));
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_sr(JNIEnv* env, jclass, jint a, jboolean b, jstring c) {
    NativeEntries::sr(a, flag(b), JniStrings::toUtf8(env, c));
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_url(JNIEnv* env, jclass, jint a, jboolean b, jstring c) {
    NativeEntries::url(a, flag(b), JniStrings::toUtf8(env, c));
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_pe(JNIEnv* env, jclass, jstring text) {
    NativeEntries::pe(JniStrings::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_com_android_client_Hearth_ps(JNIEnv* env, jclass, jstring text) {
    NativeEntries::ps(JniStrings::toUtf8(env, text));
}

} // extern "C"
