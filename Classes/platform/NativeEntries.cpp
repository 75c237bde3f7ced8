// NativeEntries; see NativeEntries.h. Depends on: engine/Scheduler (the queue), QuillSDK,
// HostText.
//
// The scheduler pointer is guarded by one mutex held only while a function is pushed, so an
// entry from a host thread can never queue into a scheduler that the main thread is tearing
// down. Dropped entries are logged once per run of drops, so a host hammering a detached bridge
// cannot flood the log.
#include "platform/NativeEntries.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "platform/HostText.h"
#include "platform/QuillSDK.h"

#include <functional>
#include <mutex>
#include <utility>

namespace NativeEntries {

namespace {

std::mutex g_mutex;
engine::Scheduler* g_scheduler = nullptr;
bool g_reportedDrop = false;

void post(const char* entry, std::function<void()> work) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_scheduler) {
        if (!g_reportedDrop) {
            g_reportedDrop = true;
            engine::logAt(engine::LogLevel::Warn, "NativeEntries: \"%s\" before the engine started, dropped", entry);
        }
        return;
    }
    g_scheduler->performFunctionInMainThread(std::move(work));
}

std::string text(const std::string& s) { return HostText::sanitizeUtf8(s); }

} // namespace

void attach(engine::Scheduler* scheduler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_scheduler = scheduler;
    g_reportedDrop = false;
}

void attachToDirector() { attach(engine::Director::getInstance()->getScheduler()); }

void detach() { attach(nullptr); }

bool isAttached() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_scheduler != nullptr;
}

void pr(int payId, int status) {
    post("pr", [payId, status] { QuillSDK::onPayResult(payId, status); });
}

void pv() {
    post("pv", [] {});
}

void rr(bool finished, int rewardId) {
    post("rr", [finished, rewardId] { QuillSDK::onRewardResult(finished, rewardId); });
}

void aws(int kind, const std::string& tag) {
    post("aws", [kind, t = text(tag)] { QuillSDK::onAdShown(kind, t); });
}

void awc(int kind, const std::string& tag) {
    post("awc", [kind, t = text(tag)] { QuillSDK::onAdClicked(kind, t); });
}

void awd(int kind, const std::string& tag) {
    post("awd", [kind, t = text(tag)] { QuillSDK::onAdClosed(kind, t); });
}

void lar(const std::string& tag, bool loaded) {
    post("lar", [t = text(tag), loaded] { QuillSDK::onAdLoaded(t, loaded); });
}

void sns(int a, bool b, int c) {
    post("sns", [a, b, c] { QuillSDK::onSns(a, b, c); });
}

void lb(bool a, bool b, const std::string& c, const std::string& d) {
    post("lb", [a, b, c = text(c), d = text(d)] { QuillSDK::onLeaderBoard(a, b, c, d); });
}

void sr(int a, bool b, const std::string& c) {
    post("sr", [a, b, c = text(c)] { QuillSDK::onServer(a, b, c); });
}

void url(int a, bool b, const std::string& c) {
    post("url", [a, b, c = text(c)] { QuillSDK::onCache(a, b, c); });
}

void pe(const std::string& s) {
    post("pe", [t = text(s)] { QuillSDK::onPaymentError(t); });
}

void ps(const std::string& s) {
    post("ps", [t = text(s)] { QuillSDK::onBillPrices(t); });
}

} // namespace NativeEntries
