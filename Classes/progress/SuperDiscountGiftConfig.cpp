/*
 * Runs a limited-time offer as a saved plan with an end time, daily limits on its form and a
 * one-hour button countdown. isPopSuperDiscountForm reloads the saved state and may start a plan;
 * updateSDGBtnState then starts the button's hour and ends the plan once its time has passed,
 * while a purchase ends it early. The setters change a member and its key together, which keeps
 * memory and store in step. Starting, expiry and purchase each also move the last-pay time in
 * PlayerClassify, from which the wait for the next plan is measured.
 */
#include "progress/SuperDiscountGiftConfig.h"

#include "engine/Settings.h"
#include "progress/LevelManager.h"
#include "progress/PlayerClassify.h"
#include "progress/StoredNumbers.h"
#include "progress/TimeSystem.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"

namespace {

int now() {
    return TimeSystem::getInstance()->getCurrentTime();
}

// The button start's "not started" marks; every other value, negative ones included (any time
// stored from 2038 on), is a start.
bool isNotStarted(int btnStart) {
    return btnStart == -1 || btnStart == 0;
}

constexpr int kTwoDays = 172800;
constexpr int kWeek = 604800;
// A month is counted as 30 days of 86400 seconds.
constexpr int kMonth = 2592000;

} // namespace

SuperDiscountGiftConfig* SuperDiscountGiftConfig::getInstance() {
    return qc::SingletonT<SuperDiscountGiftConfig>::getInstance();
}

void SuperDiscountGiftConfig::destroyInstance() {
    qc::SingletonT<SuperDiscountGiftConfig>::destroyInstance();
}

// On an empty store the defaults allow both daily pops, keep the level offer pending and have no
// plan running. The countdown text isn't saved; updateSDGBtnState rebuilds it.
void SuperDiscountGiftConfig::loadSuperDiscountGiftData() {
    auto* s = engine::Settings::getInstance();
    _btnStart = s->getIntegerForKey("S_SDGBTNSTARTTIMESTAMP", -1);
    _lv100Pending = s->getBoolForKey("S_SDGPopInHistoryByLv100", true);
    _popToday = s->getBoolForKey("S_SDGFormPopEnableByEveryDay", true);
    _popByCountdownToday = s->getBoolForKey("S_SDGFormPopEnableByEveryDay_CountDownTime", true);
    _planRunning = s->getBoolForKey("S_PopSDGFormPlan", false);
    _planEnd = s->getIntegerForKey("S_POPSDGFORMUPTOTIMESTAMP", -1);
    _cancelPending = s->getBoolForKey("S_MAKESURECANCELPLAN", false);
}

void SuperDiscountGiftConfig::resetByNewDay() {
    engine::SettingsGroup group;
    auto* s = engine::Settings::getInstance();
    setPopEnableByEveryDay(true);
    setPopEnableByCountDownTime(true);
    // With the start cleared, the next updateSDGBtnState stamps it again, so a plan lasting
    // several days gives the button a new hour each day.
    setBtnStartTimeStamp(-1);
    _cancelPending = s->getBoolForKey("S_MAKESURECANCELPLAN", false);
    // A requested cancel takes effect here, at the daily reset, and not when the flag is set. The
    // flag is cleared along with the plan so that it can't stop a later one.
    if (_cancelPending) {
        setPlanRunning(false);
        setMakeSureCancelPlan(false);
    }
}

void SuperDiscountGiftConfig::setBtnStartTimeStamp(int stamp) {
    _btnStart = stamp;
    engine::Settings::getInstance()->setIntegerForKey("S_SDGBTNSTARTTIMESTAMP", stamp);
}

void SuperDiscountGiftConfig::setPopInHistoryByLv100(bool pending) {
    _lv100Pending = pending;
    engine::Settings::getInstance()->setBoolForKey("S_SDGPopInHistoryByLv100", pending);
}

void SuperDiscountGiftConfig::setPopEnableByEveryDay(bool enable) {
    _popToday = enable;
    engine::Settings::getInstance()->setBoolForKey("S_SDGFormPopEnableByEveryDay", enable);
}

void SuperDiscountGiftConfig::setPopEnableByCountDownTime(bool enable) {
    _popByCountdownToday = enable;
    engine::Settings::getInstance()->setBoolForKey("S_SDGFormPopEnableByEveryDay_CountDownTime", enable);
}

void SuperDiscountGiftConfig::setPlanRunning(bool running) {
    _planRunning = running;
    engine::Settings::getInstance()->setBoolForKey("S_PopSDGFormPlan", running);
}

void SuperDiscountGiftConfig::setPlanEndTimeStamp(int stamp) {
    _planEnd = stamp;
    engine::Settings::getInstance()->setIntegerForKey("S_POPSDGFORMUPTOTIMESTAMP", stamp);
}

void SuperDiscountGiftConfig::setMakeSureCancelPlan(bool cancel) {
    _cancelPending = cancel;
    engine::Settings::getInstance()->setBoolForKey("S_MAKESURECANCELPLAN", cancel);
}

void SuperDiscountGiftConfig::startSDGFormPopPlan() {
    engine::SettingsGroup group;
    const int hour = TimeSystem::getInstance()->getCurrentDate()->tm_hour;
    setPlanRunning(true);
    // The rest of today by whole hours, plus two days: a plan started at 22:10 ends at 00:10 three
    // days later.
    setPlanEndTimeStamp(TimeSystem::toStored(TimeSystem::nowSeconds() + (24 - hour) * 3600 + kTwoDays));
    // Dates the last payment at the plan's end, which lies ahead, so the week or month of waiting
    // doesn't run while the offer is still open.
    qc::SingletonT<PlayerClassify>::getInstance()->setTimeStampForAnyPay(_planEnd);
    qc::UIManager::getInstance()->callUIRefreshFunctionsWithName("UpdateMapSaleProducts");
}

bool SuperDiscountGiftConfig::isPopSuperDiscountForm() {
    engine::SettingsGroup group;
    loadSuperDiscountGiftData();
    // A negative difference means the end is still ahead. _popToday is cleared once the form was
    // shown, which stops this branch from answering true again that day.
    if (_planRunning && _popToday && TimeSystem::secondsSince(_planEnd) < 0)
        return true;
    if (LevelManager::getInstance()->getCurMaxLevel() > 99 && _lv100Pending) {
        // Cleared before the plan starts, so reaching level 100 starts a plan only once.
        setPopInHistoryByLv100(false);
        startSDGFormPopPlan();
        return true;
    }
    auto* classify = qc::SingletonT<PlayerClassify>::getInstance();
    // A player who has bought this offer before waits 30 days for the next plan, others 7.
    const int gap = classify->isPlayerHavePaySuperGift() ? kMonth : kWeek;
    if (classify->getCurTimeTillLastPay() >= gap) {
        startSDGFormPopPlan();
        return true;
    }
    return false;
}

bool SuperDiscountGiftConfig::isPopSuperDiscountFormByCountingDown() {
    // This second pop needs the daily one to be used up already, and it comes once a day, only
    // while the button's hour is running.
    if (!_popToday && _popByCountdownToday && isBtnDisplayEnable()) {
        setPopEnableByCountDownTime(false);
        return true;
    }
    return false;
}

void SuperDiscountGiftConfig::updateSDGBtnState() {
    engine::SettingsGroup group;
    // Cleared first so that each early return below leaves no old countdown text behind.
    _btnCountingDown = false;
    _btnCountDown.clear();
    if (!_planRunning)
        return;
    const int t = now();
    if (TimeSystem::secondsSince(_planEnd) > 0) {
        setPlanRunning(false);
        setBtnStartTimeStamp(-1);
        // Replaces the planned end with the moment the expiry was noticed, so the next wait counts
        // from now even if the game was closed for days.
        qc::SingletonT<PlayerClassify>::getInstance()->setTimeStampForAnyPay(t);
        qc::UIManager::getInstance()->callUIRefreshFunctionsWithName("UpdateMapSaleProducts");
        return;
    }
    if (isNotStarted(_btnStart))
        setBtnStartTimeStamp(t);
    const int64_t shown = TimeSystem::secondsSince(_btnStart);
    // A button started 600 seconds ago shows 50:00. After 3600 seconds the text stays empty,
    // though the plan may run on.
    if (shown <= kButtonCountdownSeconds) {
        _btnCountingDown = true;
        _btnCountDown = TimeSystem::getCountDownText(StoredNumbers::clampToInt(kButtonCountdownSeconds - shown));
    }
}

bool SuperDiscountGiftConfig::isBtnDisplayEnable() const {
    if (!_planRunning)
        return false;
    if (TimeSystem::secondsSince(_planEnd) > 0)
        return false;
    return TimeSystem::secondsSince(_btnStart) <= kButtonCountdownSeconds;
}

void SuperDiscountGiftConfig::onSuperDiscountFormShown() {
    setPopEnableByEveryDay(false);
}

void SuperDiscountGiftConfig::onSuperDiscountBought() {
    engine::SettingsGroup group;
    // The saved end time can stay as it is, since the checks in this class look at _planRunning
    // before they use it.
    setPlanRunning(false);
    setBtnStartTimeStamp(-1);
    qc::SingletonT<PlayerClassify>::getInstance()->setTimeStampForAnyPay(now());
    qc::UIManager::getInstance()->callUIRefreshFunctionsWithName("UpdateMapSaleProducts");
}
