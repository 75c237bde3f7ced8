/*
 * Counts app starts, video clicks, prop uses and payments in saved settings, and turns them into
 * player labels that each go to 1 once, with one tracking event at that moment. load() restores
 * the labels and counters, adds this start to the start counters and begins a one-minute timer.
 * After that, events arrive through StartCheckEventByType, which runs the matching check and then
 * writes every counter back. load() therefore has to run first: an event reported earlier would
 * overwrite the stored counters with the values still in memory.
 */
#include "progress/PlayerClassify.h"

#include "engine/Director.h"
#include "engine/HostCalls.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "progress/LevelManager.h"
#include "progress/SavedEncoding.h"
#include "progress/StoredNumbers.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"

namespace {

int now() {
    return TimeSystem::getInstance()->getCurrentTime();
}

int64_t since(int stored) {
    return TimeSystem::secondsSince(stored);
}

int increased(int counter) {
    return StoredNumbers::add(counter, 1);
}

int currentHour() {
    return TimeSystem::getInstance()->getCurrentDate()->tm_hour;
}

constexpr int kStartWindowSeconds = 259200; // 72 hours
constexpr int kVideoWindowSeconds = 259200;
constexpr int kPropWindowSeconds = 604800; // 7 days
// One second short of seven days; compared with ">", so a gap of exactly 604800 seconds already
// counts.
constexpr int kDiscountGap = 604799;
const char* const kOnlineKey = "onlineTime";

// Indexed by ClassifyLabelType, so the order must follow that enum. The same strings are the
// settings keys and the tracked event names, so changing one abandons the value stored under it.
const char* const kLabelNames[ClassifyLabelCount] = {
    "1DayRetention",       "3DayRetention",        "7DayRetention",    "HighRetention",      "UserPreference",
    "Duration15min",       "Clickvideo15Level",    "Click10video3Day", "Click3videoAverage", "AnyPaid",
    "BuyFirstRevivalGift", "BuyDiscountGift",      "Use5Props1Day",    "Use30Props7Day",     "3Activation24h",
    "10Activation72h",     "PaySuperDiscountGift",
};

} // namespace

PlayerClassify::PlayerClassify() {
    _openWindowStart = _videoWindowStart = _propWindowStart = _lastPayTime = _firstStartTime = now();
    _firstStartHour = currentHour();
}

PlayerClassify::~PlayerClassify() {
    // The director may already be gone in a test reset; then so are its schedules.
    if (!_scheduled)
        return;
    // The timer callback captures this, so it must be removed before the object is gone.
    if (auto* director = engine::Director::peekInstance())
        director->getScheduler()->unschedule(kOnlineKey, this);
}

// An out-of-range type gives an empty string, not null; the label setters test for that to ignore
// the call.
const char* PlayerClassify::getClassifyTypeName(ClassifyLabelType type) {
    if (type < 0 || type >= ClassifyLabelCount)
        return "";
    return kLabelNames[type];
}

void PlayerClassify::load() {
    engine::SettingsGroup group;
    auto* settings = engine::Settings::getInstance();
    auto* time = TimeSystem::getInstance();

    // A label with no stored value reads as -1; 1 means reached.
    for (int i = 0; i < ClassifyLabelCount; ++i)
        _labels[kLabelNames[i]] = settings->getIntegerForKey(kLabelNames[i], -1);

    // The key contains the date, so on a new day it is not found and the block below runs once. It
    // must come before the counters are read: it zeroes the stored day counts, and the first start
    // of a day then reads 0 and becomes 1.
    const std::string marker =
        SavedEncoding::dateKey("%dY_%dM_%dD_playerClassifyDataEvery", *time->getCurrentDate());
    if (!settings->getBoolForKey(marker, false)) {
        settings->setIntegerForKey("S_clickVideoCountEveryDay", 0);
        settings->setIntegerForKey("S_USEPROPCOUNT_1DAY", 0);
        settings->setIntegerForKey("S_OPENGAMECOUNT_1DAY", 0);
        // The previous visit day is read before it is overwritten below. Last visit on day 100 and
        // today 103 gives 3; with nothing stored the default is today, which gives 0.
        const int today = time->getDays();
        _daysSinceLastVisit = StoredNumbers::clampToInt(
            static_cast<int64_t>(today) - settings->getIntegerForKey("LastEnterGameDaysTimeStamp", today));
        // The visit day is recorded here, at the first start of each day, so the next first start
        // measures the gap between two days on which the app was opened.
        settings->setIntegerForKey("LastEnterGameDaysTimeStamp", today);
        settings->setBoolForKey(marker, true);
    }

    const int t = now();
    _openCountTotal = increased(settings->getIntegerForKey("S_OPENGAMECOUNTTOTAL", 0));
    _openCountDay = increased(settings->getIntegerForKey("S_OPENGAMECOUNT_1DAY", 0));
    _openCountWindow = increased(settings->getIntegerForKey("S_OPENGAMECOUNT_3DAY", 0));
    // A missing start time falls back to the present, so a new player's window opens now; the save
    // at the end of load() makes that moment permanent.
    _openWindowStart = settings->getIntegerForKey("S_OPENGAMECOUNT_3DAY_Timestamp", t);
    _videoCountDay = settings->getIntegerForKey("S_clickVideoCountEveryDay", 0);
    _videoCountWindow = settings->getIntegerForKey("S_CLICKVIDEOCOUNT_3DAY", 0);
    _videoWindowStart = settings->getIntegerForKey("S_CLICKVIDEOCOUNT_3DAY_TIMESTAMP", t);
    _propCountDay = settings->getIntegerForKey("S_USEPROPCOUNT_1DAY", 0);
    _propCountWindow = settings->getIntegerForKey("S_USEPROPCOUNT_7DAY", 0);
    _propWindowStart = settings->getIntegerForKey("S_USEPROPCOUNT_7DAY_TIMESTAMP", t);
    _popMore5CountTotal = settings->getIntegerForKey("S_POPMORE5FORMCOUNTTOTAL", 0);
    _lastPayTime = settings->getIntegerForKey("S_lastAnyPaySuccessTimestamp", t);
    _firstStartTime = settings->getIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_SECONDS", t);
    _firstStartHour = settings->getIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_HOURS", currentHour());

    // Needs the counters loaded above, and may restart the start window, so the save follows it.
    checkStart();
    savePlayerOperationData();

    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { onlineTime(dt); }, this,
                                                              60.0f, false, kOnlineKey);
    _scheduled = true;
}

void PlayerClassify::onlineTime(float) {
    // Adds the timer's nominal interval and ignores the measured time, so this 60 and the interval
    // passed to schedule() must change together. The sum is held in memory only and starts again
    // with each launch.
    _onlineSeconds += 60.f;
    if (_onlineSeconds >= kPlaySecondsFor15min)
        setFinishedByClassifyType(Duration15min);
}

void PlayerClassify::savePlayerOperationData() {
    engine::SettingsGroup group;
    auto* s = engine::Settings::getInstance();
    s->setIntegerForKey("S_OPENGAMECOUNTTOTAL", _openCountTotal);
    s->setIntegerForKey("S_OPENGAMECOUNT_1DAY", _openCountDay);
    s->setIntegerForKey("S_OPENGAMECOUNT_3DAY", _openCountWindow);
    s->setIntegerForKey("S_OPENGAMECOUNT_3DAY_Timestamp", _openWindowStart);
    s->setIntegerForKey("S_clickVideoCountEveryDay", _videoCountDay);
    s->setIntegerForKey("S_CLICKVIDEOCOUNT_3DAY", _videoCountWindow);
    s->setIntegerForKey("S_CLICKVIDEOCOUNT_3DAY_TIMESTAMP", _videoWindowStart);
    s->setIntegerForKey("S_USEPROPCOUNT_1DAY", _propCountDay);
    s->setIntegerForKey("S_USEPROPCOUNT_7DAY", _propCountWindow);
    s->setIntegerForKey("S_USEPROPCOUNT_7DAY_TIMESTAMP", _propWindowStart);
    s->setIntegerForKey("S_POPMORE5FORMCOUNTTOTAL", _popMore5CountTotal);
    s->setIntegerForKey("S_lastAnyPaySuccessTimestamp", _lastPayTime);
    s->setIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_SECONDS", _firstStartTime);
    s->setIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_HOURS", _firstStartHour);
}

// value is used for payment events only, where it is the purchase id.
void PlayerClassify::StartCheckEventByType(ClassifyEventType type, int value) {
    engine::SettingsGroup group;
    // Refreshed before the switch because checkVideo compares it with level 15.
    _curMaxLevel = LevelManager::getInstance()->getCurMaxLevel();
    switch (type) {
    case ClassifyEventClickVideo:
        checkVideo();
        break;
    case ClassifyEventPaySuccess:
    case ClassifyEventPaySuccess2:
    case ClassifyEventPaySuccess3:
        checkPurchase(value);
        break;
    case ClassifyEventUseProp:
        checkProp();
        break;
    case ClassifyEventPassVideoShow:
        trackEvent("Passvideo_Impressions");
        break;
    }
    savePlayerOperationData();
}

// The three windows differ on purpose: the start and prop windows restart only while their count
// is at or below the threshold, the video window only once its count is above it.
void PlayerClassify::checkStart() {
    const int t = now();
    // Met from the third start of the day.
    if (_openCountDay > 2)
        setFinishedByClassifyType(Activation3In24h);
    if (_openCountWindow > 9) {
        // The tenth start counts up to and including 259200 seconds after the window opened; at
        // 259201 it no longer does.
        if (since(_openWindowStart) <= kStartWindowSeconds)
            setFinishedByClassifyType(Activation10In72h);
    } else if (since(_openWindowStart) > kStartWindowSeconds - 1) {
        // Goes to 0, not 1, so the start that closes a window is not counted in the next one.
        _openCountWindow = 0;
        _openWindowStart = t;
    }
}

void PlayerClassify::checkVideo() {
    const int t = now();
    _videoCountWindow = increased(_videoCountWindow);
    _videoCountDay = increased(_videoCountDay);
    if (_videoCountWindow > 9) {
        // Elapsed time is looked at only from the tenth click on. If that click comes 300000
        // seconds after the window opened, the count returns to 0 and a new window begins; at
        // 200000 seconds the label is set.
        if (since(_videoWindowStart) > kVideoWindowSeconds) {
            _videoCountWindow = 0;
            _videoWindowStart = t;
        } else {
            setFinishedByClassifyType(Click10video3Day);
        }
    }
    if (_videoCountDay > 2)
        setFinishedByClassifyType(Click3videoAverage);
    if (_curMaxLevel <= 15)
        setFinishedByClassifyType(Clickvideo15Level);
}

void PlayerClassify::checkPurchase(int payId) {
    const int t = now();
    setFinishedByClassifyType(AnyPaid);
    // Holds only while the form counter is exactly 1, so a purchase of id 8 after a second showing
    // does not set this label.
    if (payId == 8 && _popMore5CountTotal == 1) {
        setFinishedByClassifyType(BuyFirstRevivalGift);
    } else if (payId == 14) {
        setFinishedByClassifyType(PaySuperDiscountGift);
        // Must run before setTimeStampForAnyPay below, which replaces the previous payment time
        // with the present one. Without an earlier payment, the gap is measured from the time
        // load() first stored.
        if (since(_lastPayTime) > kDiscountGap)
            setFinishedByClassifyType(BuyDiscountGift);
    }
    setTimeStampForAnyPay(t);
    if (payId != 14)
        SuperDiscountGiftConfig::getInstance()->setMakeSureCancelPlan(true);
}

void PlayerClassify::checkProp() {
    const int t = now();
    _propCountDay = increased(_propCountDay);
    _propCountWindow = increased(_propCountWindow);
    if (_propCountDay > 4)
        setFinishedByClassifyType(Use5Props1Day);
    // From the thirtieth use the window no longer restarts; further uses within seven days reach
    // the label again, which setFinishedByClassifyType ignores.
    if (_propCountWindow > 29) {
        if (since(_propWindowStart) <= kPropWindowSeconds)
            setFinishedByClassifyType(Use30Props7Day);
    } else if (since(_propWindowStart) > kPropWindowSeconds - 1) {
        _propCountWindow = 0;
        _propWindowStart = t;
    }
}

void PlayerClassify::addPopMore5FormCountTotal() {
    _popMore5CountTotal = increased(_popMore5CountTotal);
    // Stored at once, since this call does not pass through StartCheckEventByType and its save.
    engine::Settings::getInstance()->setIntegerForKey("S_POPMORE5FORMCOUNTTOTAL", _popMore5CountTotal);
}

void PlayerClassify::setTimeStampForAnyPay(int stamp) {
    _lastPayTime = stamp;
    engine::Settings::getInstance()->setIntegerForKey("S_lastAnyPaySuccessTimestamp", _lastPayTime);
}

int PlayerClassify::getCurTimeTillLastPay() const {
    return StoredNumbers::clampToInt(since(_lastPayTime));
}

int PlayerClassify::getTotalDaysTillFirstSiginIn() const {
    const int64_t elapsed = since(_firstStartTime);
    // The first start's minutes within its hour are ignored: the rest of day one is whole hours.
    const int64_t restOfFirstDay = (24 - static_cast<int64_t>(_firstStartHour)) * 3600;
    if (elapsed <= restOfFirstDay)
        return 1;
    // Days after the first are full 86400-second blocks, with a started block counted as a day.
    // For a first start at hour 20 the rest of day one is 14400 seconds: elapsed 14400 gives 1,
    // 14401 gives 2, 100800 (x = 86400) still gives 2, and 100801 gives 3.
    const int64_t x = elapsed - restOfFirstDay;
    return StoredNumbers::clampToInt(x / 86400 + 1 + (x % 86400 != 0 ? 1 : 0));
}

bool PlayerClassify::isPlayerHaveAnyPayScusessHistory() const {
    return getValueByClassifyType(AnyPaid) == 1;
}

bool PlayerClassify::isPlayerHavePaySuperGift() const {
    return getValueByClassifyType(PaySuperDiscountGift) == 1;
}

int PlayerClassify::getValueByClassifyType(ClassifyLabelType type) const {
    auto it = _labels.find(getClassifyTypeName(type));
    // -1 covers both an unknown type and a label that is not in the map yet.
    return it == _labels.end() ? -1 : it->second;
}

void PlayerClassify::setValueByClassifyType(ClassifyLabelType type, int value) {
    const char* name = getClassifyTypeName(type);
    if (!*name)
        return;
    // Map and settings are written together so that later checks in this run and the next load()
    // agree.
    _labels[name] = value;
    engine::Settings::getInstance()->setIntegerForKey(name, value);
}

void PlayerClassify::setFinishedByClassifyType(ClassifyLabelType type) {
    const char* name = getClassifyTypeName(type);
    // The stored 1 is what keeps the event from being sent again, in this run and after a restart,
    // so checks may call this every time their condition holds.
    if (!*name || getValueByClassifyType(type) == 1)
        return;
    trackEvent(name);
    setValueByClassifyType(type, 1);
}

void PlayerClassify::trackEvent(const std::string& name) {
    // The signature declares two Java strings and no result, so the argument list must stay at
    // exactly two strings.
    engine::HostCalls::getInstance()->callVoid("com/android/client/Hearth", "trackEvent",
                                               "(Ljava/lang/String;Ljava/lang/String;)V",
                                               {name, std::string("default,default")});
}
