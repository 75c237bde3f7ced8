/*
 * Gathers the method constants of the header into one array that can be walked by index or
 * searched by name.
 */
#include "platform/HostMethods.h"

#include <cstring>

namespace HostMethods {

namespace {
// A constant left out here still compiles, but JniHost::installHostMethods never registers it.
constexpr Method kAll[] = {
    kShowFullAd, kHasFull,   kHasRewardAd, kShowRewardAd, kHasNative,    kShowNativeBanner,
    kCloseNativeBanner, kShowBanner, kCloseBanner, kCloseDeliciousIconAd, kPay, kGetConfig,
    kTrackEvent, kRate, kClickUrl, kHasNotch, kOnQuit,
};
} // namespace

const Method* all() { return kAll; }
size_t count() { return sizeof(kAll) / sizeof(kAll[0]); }

const Method* find(const char* name) {
    if (!name) return nullptr;
    for (const Method& m : kAll)
        if (std::strcmp(m.name, name) == 0) return &m;
    return nullptr;
}

} // namespace HostMethods
