/*
 * Gives a test its own directory, store and pinned clock, and imitates a new process inside a
 * single test. restart() drops the managers and the settings store but keeps the directory, the
 * clock, the host call log and the packed tables, so saved state has to come back through the
 * managers' loads. useGameData() keeps the packed bytes in _gameData, and restart() rebuilds the
 * run-data records only when that is filled. TearDown() closes the store before it removes the
 * directory.
 */
#include "RulesFixture.h"
#include "support/TestHelpers.h"

#include "RunDataLoader.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GameClock.h"
#include "engine/HostCalls.h"
#include "engine/Settings.h"
#include "progress/EveryDaySignInConfig.h"
#include "progress/GameData.h"
#include "progress/GuideManager.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "support/FrameStepper.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

void RulesTest::SetUp() {
    // Day markers and day counts depend on local time; tzset() makes the C library take up the new
    // zone.
    setenv("TZ", "UTC", 1);
    tzset();
    // mkdtemp() writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/lf_rules_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _dir = std::string(pattern) + "/";
    resetSingletons();
    // Dropped so that the next getInstance() builds a store for this test's directory.
    engine::Settings::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(_dir);
    engine::HostCalls::getInstance()->clearCallLog();
    setNow(at(2026, 3, 2, 12)); // a Monday
}

void RulesTest::TearDown() {
    resetSingletons();
    rulestest::resetRunData();
    engine::Settings::destroyInstance();
    engine::HostCalls::destroyInstance();
    engine::FileUtils::destroyInstance();
    // The clock is static and outlives the fixture, so a pinned time would carry over into later
    // tests.
    engine::GameClock::useSystemClock();
    // With an error code passed in, remove_all() does not throw on a file system error, so a
    // failed clean-up cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

void RulesTest::resetSingletons() {
    // Managers with scheduled callbacks go before the director that holds the schedules.
    qc::SingletonT<LifeManager>::destroyInstance();
    qc::SingletonT<PlayerClassify>::destroyInstance();
    qc::SingletonT<NewGameData>::destroyInstance();
    GameData::destroyInstance();
    LevelManager::destroyInstance();
    GuideManager::destroyInstance();
    EveryDaySignInConfig::destroyInstance();
    SuperDiscountGiftConfig::destroyInstance();
    qc::UIManager::destroyInstance();
    ProgressHooks::reset();
    engine::Director::resetInstance();
}

void RulesTest::useGameData(const GameDataFile& file) {
    _gameData = file.bytes();
    rulestest::loadRunData(_gameData);
}

GameDataFile RulesTest::chapterTables(const std::vector<int>& levelCounts, int starsToOpen,
                                      const std::vector<int>& debrisLevels, const std::string& hardLevels) {
    // Column kinds match the row values: 1 for a number, 0 for text, 2 for a pair. Level counts
    // {20, 30, 40} with starsToOpen 40 give chapters 0, 1 and 2, needing 0, 40 and 40 stars.
    GameDataFile file;
    // id, name, big picture, level count, small picture, locked picture, stars needed, description
    file.table(19, {1, 0, 2, 1, 2, 2, 1, 0});
    for (size_t c = 0; c < levelCounts.size(); ++c)
        file.row(19, {static_cast<int>(c), "chapter", std::make_pair(1, 1), levelCounts[c],
                      std::make_pair(1, 2), std::make_pair(1, 3), c == 0 ? 0 : starsToOpen, "open"});
    file.table(25, {1});
    for (int level : debrisLevels)
        file.row(25, {level});
    file.table(9, {0});
    file.row(9, {hardLevels});
    return file;
}

void RulesTest::restart() {
    resetSingletons();
    engine::Settings::destroyInstance();
    if (!_gameData.empty())
        rulestest::rebuildRunData();
    // Start-up copies the chapter and debris tables into the second store before any load.
    NewGameData::getInstance()->initStaticDataFromTables();
    // Loaded ahead of NewGameData so that the daily reset steps have run before the second store
    // is read back.
    GameData::getInstance()->load();
    GuideManager::getInstance()->load();
    LevelManager::getInstance()->load();
    qc::SingletonT<LifeManager>::getInstance()->load();
    qc::SingletonT<NewGameData>::getInstance()->load();
    qc::SingletonT<PlayerClassify>::getInstance()->load();
}

int64_t RulesTest::at(int year, int month, int day, int hour, int minute, int second) {
    return lftest::utcSeconds(year, month, day, hour, minute, second);
}

// The clock counts in microseconds, hence the factor of 1000000 here and in advance().
void RulesTest::setNow(int64_t seconds) {
    engine::GameClock::setFixed(seconds * 1000000);
}

void RulesTest::advance(int64_t seconds) {
    engine::GameClock::advance(seconds * 1000000);
}

// The saved timestamps are ints; the narrowing holds until January 2038.
int RulesTest::now() {
    return static_cast<int>(engine::GameClock::nowSeconds());
}

void RulesTest::runFor(double seconds) {
    lftest::FrameStepper stepper;
    stepper.stepSeconds(seconds);
}
