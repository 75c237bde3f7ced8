// ADs; see ADs.h.
#include "platform/ADs.h"

#include "engine/Director.h"
#include "engine/GameClock.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "platform/AdForms.h"
#include "platform/HostBridge.h"
#include "progress/PlayerClassify.h"
#include "quillCore/SingletonT.h"

namespace {

// Owns the single instance. After destroyInstance the next getInstance builds a new one with its
// mark at 0 and its flags cleared.
std::unique_ptr<ADs>& slot() {
    static std::unique_ptr<ADs> instance;
    return instance;
}

const char* const kShowAdsKey = "showAds";

} // namespace

ADs* ADs::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new ADs());
    return s.get();
}

void ADs::destroyInstance() { slot().reset(); }

ADs::~ADs() {
    // The pending call is registered with this object as its target, so it must go too.
    // peekInstance is used so that teardown works without a director.
    if (engine::Director* d = engine::Director::peekInstance()) d->getScheduler()->unscheduleAllForTarget(this);
}

// The result must stay a double: near 1.7e9 seconds a float can step only by 128 s.
double ADs::now() { return double(engine::GameClock::nowMicros()) / 1e6; }

void ADs::showAds(const std::string& tag, float delay) {
    // The callback reaches the facade through getInstance(): a test may have replaced it.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [tag](float) { ADs::getInstance()->runShowAds(tag); }, this, delay, kShowAdsKey);
}

void ADs::runShowAds(const std::string& tag) {
    const double t = now();
    // The gap is measured when the delayed call runs, not when it was requested. With the mark at
    // 100, a call at 109.5 is dropped and one at 110 is shown; a dropped call leaves the mark
    // alone.
    if (t - _adMark < kMinFullAdGap) {
        engine::logAt(engine::LogLevel::Info, "ADs: \"%s\" dropped, %.1f s after the last advertisement", tag.c_str(),
                      t - _adMark);
        return;
    }
    _adMark = t;
    HostBridge::showFullAd(tag);
}

void ADs::showRewardADWithLoading(const std::string& tag, int rewardId) {
    // While this is set, enterForeground does not open a second loading form.
    _adLoading = true;
    AdForms::popUpLoading([tag, rewardId] { ADs::getInstance()->onRewardLoadingEnd(tag, rewardId); });
}

void ADs::onRewardLoadingEnd(const std::string& tag, int rewardId) {
    _adLoading = false;
    if (HostBridge::hasRewardAd(tag)) {
        // No gap is checked for a rewarded video, but it moves the mark and so holds back later
        // full-screen ones.
        _adMark = now();
        HostBridge::showRewardAd(tag, rewardId);
    } else {
        AdForms::popUpForm(AdForms::kNoVideoTip);
    }
}

void ADs::enterForeground() {
    const double away = now() - _adMark;
    const bool longAway = away > kReturnAdThreshold;
    if (longAway && !_quickReturn && _wentToBackground && !_nativeBannerShown && !_adLoading &&
        !qc::SingletonT<PlayerClassify>::getInstance()->isPlayerHaveAnyPayScusessHistory()) {
        _adLoading = true;
        AdForms::popUpLoading([] { ADs::getInstance()->onReturnLoadingEnd(); });
    } else if (!longAway || _quickReturn) {
        // The quick-return flag covers one return. With the mark at 100 and a background at 100.4,
        // the mark stays at 100, and the next foreground clears the flag without an advertisement.
        _quickReturn = false;
    }
    _wentToBackground = false;
}

void ADs::onReturnLoadingEnd() {
    _adLoading = false;
    AdForms::pauseAllSound();
    // The request still passes the gap check, so a mark moved during the countdown can drop it.
    showAds(kReturnAdTag, kReturnAdDelay);
}

void ADs::enterBackground() {
    const double t = now();
    if (t - _adMark < kQuickReturnWindow)
        _quickReturn = true;
    else
        _adMark = t;
    _wentToBackground = true;
}
