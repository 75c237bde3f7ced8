/*
 * Connects the platform layer to the game in install and takes it apart in uninstall. install
 * attaches the native entries to the director's scheduler and fills three hook slots; uninstall
 * empties those slots and resets the platform state behind them.
 */
#include "platform/PlatformSetup.h"

#include "platform/ADs.h"
#include "platform/AdForms.h"
#include "platform/DcUtil.h"
#include "platform/NativeEntries.h"
#include "platform/Network.h"
#include "platform/QuillSDK.h"
#include "progress/GameDataHooks.h"
#include "progress/ProgressHooks.h"

namespace PlatformSetup {

void install() {
    NativeEntries::attachToDirector();
    ProgressHooks::reportEvent() = [](const std::string& name) { DcUtil::onEvent(name); };
    // The after-level and start advertisements are shown at once, paced by the facade.
    GameDataHooks::showFullAd() = [](const std::string& tag) { ADs::getInstance()->showAds(tag, 0.f); };
    GameDataHooks::clearRewardAdCallback() = [] { QuillSDK::rewardAdCallback_ = nullptr; };
}

void uninstall() {
    // Comes first, so no new host answer can be queued while the rest is reset.
    NativeEntries::detach();
    ProgressHooks::reportEvent() = nullptr;
    GameDataHooks::showFullAd() = nullptr;
    GameDataHooks::clearRewardAdCallback() = nullptr;
    QuillSDK::reset();
    ADs::destroyInstance();
    AdForms::reset();
    Network::destroyInstance();
    DcUtil::reset();
}

} // namespace PlatformSetup
