#include "progress/EveryDaySignInConfig.h"

#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/ProgressHooks.h"
#include "progress/TimeSystem.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/SingletonT.h"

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

bool EveryDaySignInConfig::load() {
    auto* s = engine::Settings::getInstance();
    _signInState = s->getIntegerForKey("PlayerSignInState", 0);
    _lastSignInDay = s->getIntegerForKey("LastSignInDay", -1);
    _lastSignInWeekDay = s->getIntegerForKey("LastSignInDayByWeek", -1);
    // A damaged step would index past the seven-row bonus table; start the cycle over instead.
    if (_signInState < 0 || _signInState >= kStepCount)
        _signInState = 0;

    const std::tm today = *TimeSystem::getInstance()->getCurrentDate();
    const int d = today.tm_mday;
    const int w = caculateWeekDay(today.tm_year + 1900, today.tm_mon + 1, d);
    if (_lastSignInDay == d)
        return false;

    if (_lastSignInDay == -1) {
        _signInState = 0;
    } else if (d - _lastSignInDay == 1 || w - _lastSignInWeekDay == 1 || w - _lastSignInWeekDay == -6) {
        _signInState = (_signInState + 1) % kStepCount;
    } else {
        _signInState = 0;
    }
    _lastSignInDay = d;
    _lastSignInWeekDay = w;
    save();
    return true;
}

void EveryDaySignInConfig::save() {
    engine::SettingsGroup group;
    auto* s = engine::Settings::getInstance();
    s->setIntegerForKey("PlayerSignInState", _signInState);
    s->setIntegerForKey("LastSignInDay", _lastSignInDay);
    s->setIntegerForKey("LastSignInDayByWeek", _lastSignInWeekDay);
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
