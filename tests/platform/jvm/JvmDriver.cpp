// The JVM test's driver: natives of lanternfall.jvmtest.JvmDriver that run the game headless on
// the Java thread that calls start() (the engine thread) and record what the game's callbacks
// received, tagged with whether they ran on that thread. Links only liblanternfall.so.
#include "JniHost.h"
#include "JniStrings.h"
#include "engine/Director.h"
#include "platform/ADs.h"
#include "platform/HostBridge.h"
#include "platform/PlatformSetup.h"
#include "platform/QuillSDK.h"

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The Java test calls start first: it notes the calling thread and fills the callback slots. Each
// step call then turns the director's main loop, the callbacks append text lines to one shared
// list, and takeDelivered hands that list to Java and empties it. The other natives go the
// opposite way, from game code out to the host, and stop takes the platform layer and the director
// down. Until start has run, the stored id matches no running thread, so every line would read
// OFF-THREAD.
std::thread::id g_engineThread;
std::vector<std::string> g_delivered; // touched on the engine thread only, as the callbacks are

// A callback on the wrong thread is marked, not rejected, so Java sees which answer strayed.
// Status 0 for payment 3 gives "pr 0 3 main".
void deliver(std::string what) {
    what += std::this_thread::get_id() == g_engineThread ? " main" : " OFF-THREAD";
    g_delivered.push_back(std::move(what));
}

const char* tf(bool b) { return b ? "t" : "f"; }

void installRecorders() {
    QuillSDK::paymentCallback_ = [](int status, int payId) {
        deliver("pr " + std::to_string(status) + " " + std::to_string(payId));
    };
    QuillSDK::rewardAdCallback_ = [](bool watched, int id) {
        deliver(std::string("rr ") + (watched ? "true " : "false ") + std::to_string(id));
    };
    QuillSDK::adshowdCallback_ = [](int kind, const std::string& tag) {
        deliver("aws " + std::to_string(kind) + " " + tag);
    };
    QuillSDK::leaderBoardCallback_ = [](bool a, bool b, const std::string& c, const std::string& d) {
        deliver(std::string("lb ") + tf(a) + " " + tf(b) + " " + c + " " + d);
    };
    // Records only the byte count, so a long price list stays a short line: "1=0.99" becomes "ps
    // 6".
    QuillSDK::receiveBillPricesCallback_ = [](const std::string& s) { deliver("ps " + std::to_string(s.size())); };
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_lanternfall_jvmtest_JvmDriver_start(JNIEnv*, jclass) {
    g_engineThread = std::this_thread::get_id();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(720.f, 1280.f);
    director->setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::SHOW_ALL);
    JniHost::installHostMethods();
    PlatformSetup::install();
    installRecorders();
}

JNIEXPORT void JNICALL Java_lanternfall_jvmtest_JvmDriver_step(JNIEnv*, jclass, jint frames) {
    // The time step is fixed, so 60 frames are one second of game time however fast they run.
    for (jint i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(1.f / 60.f);
}

JNIEXPORT jobjectArray JNICALL Java_lanternfall_jvmtest_JvmDriver_takeDelivered(JNIEnv* env, jclass) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(jsize(g_delivered.size()), stringClass, nullptr);
    // If the array can't be allocated, out is null, the loop is skipped and Java gets the pending
    // exception.
    for (size_t i = 0; out && i < g_delivered.size(); ++i) {
        jstring s = JniStrings::toJava(env, g_delivered[i]);
        env->SetObjectArrayElement(out, jsize(i), s);
        // Frees each local reference at once, so a long list can't fill the JVM's local reference
        // table.
        env->DeleteLocalRef(s);
    }
    g_delivered.clear();
    return out;
}

// Answers are joined in call order, as in "hasFull=true hasRewardAd=false". Calls without a result
// leave nothing in this string.
JNIEXPORT jstring JNICALL Java_lanternfall_jvmtest_JvmDriver_callEveryHostMethod(JNIEnv* env, jclass) {
    std::string answers;
    auto said = [&answers](const std::string& what, const std::string& value) {
        if (!answers.empty()) answers += " ";
        answers += what + "=" + value;
    };
    auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
    HostBridge::showFullAd("passlevel");
    said("hasFull", yes(HostBridge::hasFull("passlevel")));
    said("hasRewardAd", yes(HostBridge::hasRewardAd("freevideo")));
    HostBridge::showRewardAd("freevideo", -1);
    said("hasNative", yes(HostBridge::hasNative("native")));
    said("showNativeBanner", yes(HostBridge::showNativeBanner("native", 0, -20, 720, 300, "config.json")));
    HostBridge::closeNativeBanner("native");
    HostBridge::showBanner(4);
    HostBridge::closeBanner();
    HostBridge::closeDeliciousIconAd();
    HostBridge::pay(3);
    said("getConfig(11)", HostBridge::getConfig(11));
    said("getConfig(2)", HostBridge::getConfig(2));
    HostBridge::trackEvent("InterClick");
    HostBridge::rate();
    // The two escaped bytes are one UTF-8 letter, so the address also tests non-ASCII text on its
    // way to Java.
    HostBridge::clickUrl("https://example.org/p\xC3\xA4ge");
    said("hasNotch", yes(HostBridge::hasNotch()));
    HostBridge::onQuit();
    return JniStrings::toJava(env, answers);
}

JNIEXPORT void JNICALL Java_lanternfall_jvmtest_JvmDriver_showRewardVideo(JNIEnv* env, jclass, jstring tag, jint id) {
    ADs::getInstance()->showRewardADWithLoading(JniStrings::toUtf8(env, tag), id);
}

JNIEXPORT void JNICALL Java_lanternfall_jvmtest_JvmDriver_pay(JNIEnv*, jclass, jint payId) {
    // Registered before the request goes out, so that even an immediate answer finds it. The id is
    // captured by value because the listener outlives this call.
    QuillSDK::paymentListeners_[payId] = [payId](bool ok) {
        deliver("listener " + std::to_string(payId) + (ok ? " true" : " false"));
    };
    HostBridge::pay(payId);
}

JNIEXPORT void JNICALL Java_lanternfall_jvmtest_JvmDriver_stop(JNIEnv*, jclass) {
    // The native entries are attached to the director's scheduler, so they are uninstalled while
    // that director still exists.
    PlatformSetup::uninstall();
    engine::Director::resetInstance();
}

} // extern "C"
