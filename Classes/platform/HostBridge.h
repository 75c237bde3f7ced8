// HostBridge: the game's calls into the host application, one typed function per method of the
// host class (HostMethods). Each goes through engine::HostCalls with the exact class name, method
// name and signature; a host without the method skips the call, a query then answers false and
// getConfig "". Main thread only, like every host call.
#pragma once

#include <string>

// Keys of getConfig.
enum HostConfigKey {
    HostConfigAppId = 1,
    HostConfigServerAddress = 2,
    HostConfigApiVersion = 3,
    HostConfigLanguage = 6,
    HostConfigLand = 7,
    HostConfigGameVersion = 9,
    HostConfigUserId = 11,
};

namespace HostBridge {

void showFullAd(const std::string& tag);
bool hasFull(const std::string& tag);
bool hasRewardAd(const std::string& tag);
void showRewardAd(const std::string& tag, int rewardId);
bool hasNative(const std::string& tag);
// Rectangle in screen pixels; layout is the host's layout file ("config.json" and the others).
bool showNativeBanner(const std::string& tag, int x, int y, int width, int height, const std::string& layout);
void closeNativeBanner(const std::string& tag);
void showBanner(int position);
void closeBanner();
void closeDeliciousIconAd();
void pay(int payId);
std::string getConfig(int key);
// Host analytics; the second argument is always "default,default".
void trackEvent(const std::string& name);
void rate();
// Opens the game's social page (a build setting); skipped while the build names none.
void clickUrl();
void clickUrl(const std::string& address);
bool hasNotch();
void onQuit();

// The social page address the build was made with ("" when none).
const char* socialPageAddress();

} // namespace HostBridge
