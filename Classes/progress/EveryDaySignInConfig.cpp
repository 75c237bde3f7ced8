#include "progress/EveryDaySignInConfig.h"

#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/ProgressHooks.h"
#include "progress/TimeSystem.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/SingletonT.h"

#include <cstdint>
#include <ctime>

EveryDaySignInConfig* EveryDaySignInConfig::getInstance() {
    return qc::SingletonT<EveryDaySignInConfig>::getInstance();
}

void EveryDaySignInConfig::destroyInstance() {
    qc::SingletonT<EveryDaySignInConfig>::destroyInstance();
}

int EveryDaySignInConfig::caculateWeekDay(int year, int month, int day) {
    int m = month;
    int y = year;
    if (m == 1 || m == 2) {
        m += 12;
        y -= 1;
    }
    return (day + 2 * m + 3 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7 + 1;
}

// Days are compared as whole local dates. "LastSignInDay" and "LastSignInDayByWeek" keep their
// stored meaning (day of the month, weekday); the day number of the last sign-in is kept beside
// them in "LastSignInDayNumber", because a day of the month alone cannot tell 5 January from
// 5 February, nor a weekday a return the next day from one eight days later. A store from before
// that key has only the two old values: the last sign-in is then taken to be today or yesterday
// when both match that date, and older otherwise.
bool EveryDaySignInConfig::load() {
    auto* s = engine::Settings::getInstance();
    _signInState = s->getIntegerForKey("PlayerSignInState", 0);
    _lastSignInDay = s->getIntegerForKey("LastSignInDay", -1);
    _lastSignInWeekDay = s->getIntegerForKey("LastSignInDayByWeek", -1);
    _lastSignInDayNumber = s->getIntegerForKey("LastSignInDayNumber", kNoDayNumber);
    // A damaged step would index past the seven-row bonus table; start the cycle over instead.
    if (_signInState < 0 || _signInState >= kStepCount)
        _signInState = 0;

    const std::tm today = *TimeSystem::getInstance()->getCurrentDate();
    const int d = today.tm_mday;
    const int w = caculateWeekDay(today.tm_year + 1900, today.tm_mon + 1, d);
    const int todayNumber = TimeSystem::dayNumber(today.tm_year + 1900, today.tm_mon, d);

    int64_t daysSince = -1; // -1: never signed in
    if (_lastSignInDayNumber != kNoDayNumber) {
        daysSince = static_cast<int64_t>(todayNumber) - _lastSignInDayNumber;
    } else if (_lastSignInDay != -1) {
        std::tm yesterday = today;
        yesterday.tm_mday -= 1;
        yesterday.tm_hour = 12; // clear of any daylight-saving hour
        std::mktime(&yesterday);
        const int yd = yesterday.tm_mday;
        const int yw = caculateWeekDay(yesterday.tm_year + 1900, yesterday.tm_mon + 1, yd);
        daysSince = (_lastSignInDay == d && _lastSignInWeekDay == w)     ? 0
                    : (_lastSignInDay == yd && _lastSignInWeekDay == yw) ? 1
                                                                        : 2;
    }
    if (daysSince == 0)
        return false;

    // Consecutive days move the step along, any gap (or a clock set back) starts it over.
    _signInState = daysSince == 1 ? (_signInState + 1) % kStepCount : 0;
    _lastSignInDay = d;
    _lastSignInWeekDay = w;
    _lastSignInDayNumber = todayNumber;
    save();
    return true;
}

void EveryDaySignInConfig::save() {
    engine::SettingsGroup group;
    auto* s = engine::Settings::getInstance();
    s->setIntegerForKey("PlayerSignInState", _signInState);
    s->setIntegerForKey("LastSignInDay", _lastSignInDay);
    s->setIntegerForKey("LastSignInDayByWeek", _lastSignInWeekDay);
    s->setIntegerForKey("LastSignInDayNumber", _lastSignInDayNumber);
}

std::vector<std::pair<int, int>> EveryDaySignInConfig::getSignInReward() {
    engine::SettingsGroup group;
    std::vector<std::pair<int, int>> granted;
    auto* bonus = quill::RunDataManager::getInstance()->getRunData<quill::RDDailyBonusData>(
        quill::RunDataManager::Index_DailyBonus);
    if (!bonus)
        return granted;
    for (const auto& reward : bonus->getRewards(_signInState)) {
        if (!ProgressHooks::showRewardTip(reward.item, reward.count))
            continue;
        GameData::getInstance()->setItem(static_cast<ItemType>(reward.item), reward.count);
        granted.emplace_back(reward.item, reward.count);
    }
    return granted;
}
