// The host application's static methods the game calls: one table of (name, JNI descriptor) on
// the host class "com/android/client/Hearth". The typed callers (HostBridge), the JNI bridge and
// the desktop host all read this table, so a name or a signature is written exactly once.
#pragma once

#include <cstddef>

namespace HostMethods {

constexpr const char* kHostClass = "com/android/client/Hearth";

struct Method {
    const char* name;
    const char* signature;
};

constexpr Method kShowFullAd{"showFullAd", "(Ljava/lang/String;)V"};
constexpr Method kHasFull{"hasFull", "(Ljava/lang/String;)Z"};
constexpr Method kHasRewardAd{"hasRewardAd", "(Ljava/lang/String;)Z"};
constexpr Method kShowRewardAd{"showRewardAd", "(Ljava/lang/String;I)V"};
constexpr Method kHasNative{"hasNative", "(Ljava/lang/String;)Z"};
constexpr Method kShowNativeBanner{"showNativeBanner", "(Ljava/lang/String;IIIILjava/lang/String;)Z"};
constexpr Method kCloseNativeBanner{"closeNativeBanner", "(Ljava/lang/String;)V"};
constexpr Method kShowBanner{"showBanner", "(I)V"};
constexpr Method kCloseBanner{"closeBanner", "()V"};
constexpr Method kCloseDeliciousIconAd{"closeDeliciousIconAd", "()V"};
constexpr Method kPay{"pay", "(I)V"};
constexpr Method kGetConfig{"getConfig", "(I)Ljava/lang/String;"};
constexpr Method kTrackEvent{"trackEvent", "(Ljava/lang/String;Ljava/lang/String;)V"};
constexpr Method kRate{"rate", "()V"};
constexpr Method kClickUrl{"clickUrl", "(Ljava/lang/String;)V"};
constexpr Method kHasNotch{"hasNotch", "()Z"};
constexpr Method kOnQuit{"onQuit", "()V"};

// Every method above, in table order.
const Method* all();
size_t count();
// The table entry of that name, or null.
const Method* find(const char* name);

} // namespace HostMethods
