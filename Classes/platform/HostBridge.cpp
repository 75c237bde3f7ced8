/*
 * Turns plain C++ calls into calls on one host class. Each function picks a method entry, which
 * pairs a name with a signature, and hands it with its arguments to the engine's host-call object.
 * Results come back directly as a bool or a string, and no state is kept here. The argument lists
 * must match the signatures in number, order and type, so change both together.
 */
#include "platform/HostBridge.h"

#include "engine/HostCalls.h"
#include "engine/base/Log.h"
#include "platform/HostMethods.h"

#ifndef LANTERNFALL_SOCIAL_PAGE_URL
// The empty default lets the build go through without an address; clickUrl without arguments then
// logs and does nothing.
#define LANTERNFALL_SOCIAL_PAGE_URL ""
#endif

namespace HostBridge {

namespace {
using HostMethods::kHostClass;
using HostMethods::Method;

// Looked up for each call, so no pointer is held here that could outlive the instance.
engine::HostCalls* host() { return engine::HostCalls::getInstance(); }

void callVoid(const Method& m, const engine::HostArgs& args = {}) {
    host()->callVoid(kHostClass, m.name, m.signature, args);
}
bool callBool(const Method& m, const engine::HostArgs& args = {}) {
    return host()->callBool(kHostClass, m.name, m.signature, args);
}
} // namespace

void showFullAd(const std::string& tag) { callVoid(HostMethods::kShowFullAd, {tag}); }
bool hasFull(const std::string& tag) { return callBool(HostMethods::kHasFull, {tag}); }
bool hasRewardAd(const std::string& tag) { return callBool(HostMethods::kHasRewardAd, {tag}); }
void showRewardAd(const std::string& tag, int rewardId) { callVoid(HostMethods::kShowRewardAd, {tag, rewardId}); }
bool hasNative(const std::string& tag) { return callBool(HostMethods::kHasNative, {tag}); }

// Four neighbouring integers are easy to swap unnoticed; their order here is the order the host
// receives.
bool showNativeBanner(const std::string& tag, int x, int y, int width, int height, const std::string& layout) {
    return callBool(HostMethods::kShowNativeBanner, {tag, x, y, width, height, layout});
}

void closeNativeBanner(const std::string& tag) { callVoid(HostMethods::kCloseNativeBanner, {tag}); }
void showBanner(int position) { callVoid(HostMethods::kShowBanner, {position}); }
void closeBanner() { callVoid(HostMethods::kCloseBanner); }
void closeDeliciousIconAd() { callVoid(HostMethods::kCloseDeliciousIconAd); }
void pay(int payId) { callVoid(HostMethods::kPay, {payId}); }

// Calls the host directly because the two helpers above return nothing or a bool, not a string.
std::string getConfig(int key) {
    const Method& m = HostMethods::kGetConfig;
    return host()->callString(kHostClass, m.name, m.signature, {key});
}

void trackEvent(const std::string& name) {
    // The second argument is the same for each event; the explicit std::string gives it the same
    // type as the name.
    callVoid(HostMethods::kTrackEvent, {name, std::string("default,default")});
}

void rate() { callVoid(HostMethods::kRate); }

const char* socialPageAddress() { return LANTERNFALL_SOCIAL_PAGE_URL; }

void clickUrl() {
    const std::string address = socialPageAddress();
    if (address.empty()) {
        engine::logAt(engine::LogLevel::Info, "HostBridge: no social page address in this build, clickUrl skipped");
        return;
    }
    // Passing a string selects the overload below, so this is not a recursive call.
    clickUrl(address);
}

void clickUrl(const std::string& address) { callVoid(HostMethods::kClickUrl, {address}); }
bool hasNotch() { return callBool(HostMethods::kHasNotch); }
void onQuit() { callVoid(HostMethods::kOnQuit); }

} // namespace HostBridge
