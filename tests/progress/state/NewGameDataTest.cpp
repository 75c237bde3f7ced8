/*
 * Checks how NewGameData keeps chapters, daily tasks, offers and debris, against a real settings
 * store and a pinned clock. The tests call restart() to load the managers, drive them through
 * data() and LevelManager, then compare getters, raw store keys and raised events. A second
 * restart() tells saved state from state held only in memory. Data tables are installed before the
 * restart, which leaves them in place, while chapters() runs after it because it fills the live
 * NewGameData.
 */
#include "StateFixture.h"

#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/NewGameData.h"
#include "progress/ProgressHooks.h"
#include "quillCore/Math.h"

#include <algorithm>

namespace {

// Both accessors look the instance up on every call, because restart() destroys the singletons and
// a pointer kept across it would dangle.
engine::Settings* store() { return engine::Settings::getInstance(); }
NewGameData* data() { return NewGameData::getInstance(); }

// Fills the chapter map by hand with ids counted from 0, so element 0 is Chapter1. Chapters past
// the end of starsNeeded need 0 stars. It must follow restart(), which destroys the NewGameData
// holding the map.
void chapters(const std::vector<int>& levelCounts, const std::vector<int>& starsNeeded = {}) {
    for (size_t i = 0; i < levelCounts.size(); ++i) {
        quill::chapterElement e;
        e.id = static_cast<int>(i);
        e.name = "chapter" + std::to_string(i);
        e.levelBtnNum = levelCounts[i];
        e.unlockStarNum = i < starsNeeded.size() ? starsNeeded[i] : 0;
        data()->setChapterMapDataByID(e.id, e);
    }
}

// One task table row: description, kind, count needed, reward flag, reward count, weight.
std::vector<std::pair<int, std::string>> taskRow(int kind, int need, int flag, int rewardCount, int weight) {
    return {{0, "task"}, {kind, ""}, {need, ""}, {flag, ""}, {rewardCount, ""}, {weight, ""}};
}

const std::vector<int> kTaskKinds = {0, 1, 1, 1, 1, 1};

} // namespace

class NewGameDataTest : public StateTest {};

TEST_F(NewGameDataTest, FreshDeviceDefaults) {
    restart();
    EXPECT_EQ(data()->getOpeningChapterNum(), 1);
    EXPECT_FALSE(data()->getOpenNewChapter());
    EXPECT_EQ(data()->getCurDebrisCount(), 0);
    EXPECT_EQ(data()->getFreeADLimitNum(), 5);
    EXPECT_EQ(data()->getLastClickFreeADTime(), 0);
    EXPECT_EQ(data()->getPendingStandbyBtn(), 1);
    EXPECT_TRUE(data()->getPlayScreenFlag());
    EXPECT_FLOAT_EQ(data()->getConveyorScale(), 0.73f);
    for (int id : {6, 7, 8, 9, 12, 1, 14}) EXPECT_TRUE(data()->getPopGiftEnable(static_cast<PAY_ID>(id))) << id;
    // The default passed in is 0, so reading -1 shows that loading wrote the key itself.
    EXPECT_EQ(store()->getIntegerForKey("S_Task1RewardType", 0), -1);
    EXPECT_FALSE(data()->isPopDebrisTeachEnable(DebrisTeach1));
}

TEST_F(NewGameDataTest, ChapterArithmetic) {
    restart();
    // The chapters cover levels 1-20, 21-50 and 51-90, so level 45 lies in the second and is its
    // 25th level.
    chapters({20, 30, 40});
    LevelManager::getInstance()->setCurMaxLevel(45);
    data()->autoSetChapter();
    EXPECT_EQ(data()->getOpeningChapterNum(), 2);
    EXPECT_EQ(store()->getIntegerForKey("S_CurOpenChapterNum", 0), 2);

    data()->setCurSelectChapterType(Chapter2);
    EXPECT_TRUE(data()->isCurMaxChapter());
    EXPECT_EQ(data()->getCurSelectChapterUnlockLvNum(), 25);
    // The second argument is a chapter index from 0, and -1 means the selected chapter: 20 + 5 =
    // 25, while button 1 of index 2 is 20 + 30 + 1 = 51.
    EXPECT_EQ(data()->getRealityLvBtnNum(5, -1), 25);
    EXPECT_EQ(data()->getRealityLvBtnNum(1, 2), 51);
    EXPECT_EQ(data()->getCurChapterLvNumByRealLv(45), 25);
    EXPECT_FALSE(data()->isLastOneLevel(-1));
    EXPECT_TRUE(data()->isLastOneLevel(30));

    data()->setCurSelectChapterType(Chapter1);
    EXPECT_EQ(data()->getCurSelectChapterUnlockLvNum(), 20); // a fully opened chapter

    // A chapter missing from the table.
    EXPECT_EQ(data()->getChapterLevelBtnNumByType(Chapter6), 20);
    EXPECT_EQ(data()->getChapterNameByType(Chapter6), "");
    EXPECT_EQ(data()->getChapterUnlockStarNumByType(Chapter6), 0);
    EXPECT_EQ(data()->getChapterBigImgByType(Chapter6).animClassId, -1);
    EXPECT_EQ(data()->getChapterSmallImgByType(Chapter6).actionIndex, -1);
}

TEST_F(NewGameDataTest, OpeningTheNextChapterNeedsTheLastLevelAndTheStars) {
    restart();
    // Chapter 2 needs 5 stars. The total below goes 3, 3 + 1 = 4, 4 + 1 = 5: the first try lacks
    // the last level as well, the second lacks only a star.
    chapters({3, 3, 3}, {0, 5, 5});
    auto* levels = LevelManager::getInstance();
    levels->setCurMaxLevel(3);
    data()->autoSetChapter();
    data()->setCurSelectChapterType(Chapter1);

    levels->setLevelStarCount(1, 3);
    levels->setLevelScore(1, 100);
    EXPECT_FALSE(data()->disposeOpenNewChapter()); // level 3 not finished
    levels->setLevelStarCount(3, 1);
    levels->setLevelScore(3, 100);
    EXPECT_FALSE(data()->disposeOpenNewChapter()); // 4 stars of 5
    levels->setLevelStarCount(2, 1);
    EXPECT_TRUE(data()->disposeOpenNewChapter());
    EXPECT_EQ(data()->getOpeningChapterNum(), 2);
    EXPECT_EQ(levels->getCurMaxLevel(), 4);
    EXPECT_TRUE(data()->getOpenNewChapter());
    EXPECT_TRUE(store()->getBoolForKey("S_OpenNewChapter", false));
    EXPECT_EQ(data()->getAlreadyGetStarsCount(), 5);
    EXPECT_FALSE(data()->isFinishAllLvByMaxChapter());
}

// transFormTime() takes the start of a six-hour window and shows what is left of 21600 seconds. A
// start 4 hours ago leaves 7200, shown as "3h" because the hour form is the whole hours plus one.
// At 3600 or less it switches to minutes and seconds, and past the end the text is empty.
TEST_F(NewGameDataTest, CountdownTexts) {
    restart();
    const int t = now();
    const std::pair<int, const char*> cases[] = {
        {4 * 3600, "3h"}, {5 * 3600 + 1800, "30:00"}, {5 * 3600, "60:00"},
        {6 * 3600, "00:00"}, {6 * 3600 + 1, ""}, {0, "7h"},
    };
    for (const auto& c : cases) EXPECT_EQ(data()->transFormTime(t - c.first), c.second) << c.first;
}

// The text is stored by a callback that runs once per second of frames, so moving the clock alone
// changes nothing until 60 frames of 1/60 s have passed.
TEST_F(NewGameDataTest, OneSecondCallbackShowsAndExpiresTimeLimitedProps) {
    restart();
    const int granted = now();
    GameData::getInstance()->setTimeLimitItem(PropExchange, 1);
    EXPECT_EQ(data()->getLimitPropTimeStr(PropExchange), ""); // not yet ticked

    _events.clear();
    runFrames(60);
    EXPECT_EQ(data()->getLimitPropTimeStr(PropExchange), "7h");
    EXPECT_EQ(data()->getLimitPropTimeStr(PropSlot3), "");
    EXPECT_EQ(std::count(_events.begin(), _events.end(), "UpdateBagPropsUI"), 1);

    setNow(granted + 21599);
    runFrames(60);
    EXPECT_EQ(data()->getLimitPropTimeStr(PropExchange), "00:01");
    EXPECT_EQ(GameData::getInstance()->getTimeLimitPropByType(PropExchange).size(), 1u);

    // The prop is due at exactly 21600 seconds but stays listed for 59 more frames, until the 60th
    // brings the next tick. Expiry removes the entry, so the text is empty and not "00:00".
    setNow(granted + 21600);
    runFrames(59);
    EXPECT_EQ(GameData::getInstance()->getTimeLimitPropByType(PropExchange).size(), 1u);
    runFrames(1);
    EXPECT_TRUE(GameData::getInstance()->getTimeLimitPropByType(PropExchange).empty());
    EXPECT_EQ(data()->getLimitPropTimeStr(PropExchange), "");
}

TEST_F(NewGameDataTest, TaskKindsFollowTheWeights) {
    // The kind cells differ between the tables (1, 2, 3 against 0, 1, 2) while both tasks are
    // expected to return the same value, so that value is the row's position and not its kind.
    ASSERT_TRUE(installTables({{20, kTaskKinds, {taskRow(1, 5, 1, 2, 30), taskRow(2, 5, 1, 2, 30), taskRow(3, 5, 1, 2, 40)}},
                               {21, kTaskKinds, {taskRow(0, 3, 1, 2, 30), taskRow(1, 3, 1, 2, 30), taskRow(2, 3, 1, 2, 40)}}}));
    restart();
    std::vector<bool> seen(100, false);
    for (long seed = 1; seed < 400; ++seed) {
        // Seeding twice with the same value reveals the number initTaskTypeDataByPro() is about to
        // draw: the first pass reads it, the second rewinds the generator.
        Math::randomize(seed);
        const int r = static_cast<int>(Math::rand48() % 100);
        seen[r] = true;
        Math::randomize(seed);
        data()->initTaskTypeDataByPro();
        // A draw equal to the running weight total still belongs to the earlier row: 0 to 30 gives
        // row 0, 31 to 60 row 1 and 61 to 99 row 2, so weights 30, 30, 40 yield shares of 31, 30
        // and 39.
        const int expected = r <= 30 ? 0 : r <= 60 ? 1 : 2;
        EXPECT_EQ(data()->getTodayTaskNeedType(DailyTask1), expected) << r;
        EXPECT_EQ(data()->getTodayTaskNeedType(DailyTask2), expected) << r;
        EXPECT_EQ(store()->getIntegerForKey("S_Task1ItemType", -1), expected);
    }
    // The boundaries were drawn.
    EXPECT_TRUE(seen[0] && seen[30] && seen[31] && seen[60] && seen[61] && seen[99]);
}

TEST_F(NewGameDataTest, DailyTaskProgressAndClaim) {
    // Each task needs two matching uses; task 1 pays 3 and task 2 pays 6. The load inside
    // restart() picks the rows, so the tables have to be there first.
    ASSERT_TRUE(installTables({{20, kTaskKinds, {taskRow(4, 2, 1, 3, 100)}},
                               {21, kTaskKinds, {taskRow(PropRefresh, 2, 0, 6, 100)}}}));
    restart();
    std::vector<std::string> reports;
    std::vector<std::pair<int, int>> tips;
    // The hooks hold references to these locals, so they must not fire once the test body has
    // ended. restart() leaves them installed; resetGame() clears them.
    ProgressHooks::reportEvent() = [&](const std::string& name) { reports.push_back(name); };
    ProgressHooks::rewardTip() = [&](int item, int count) {
        tips.emplace_back(item, count);
        return true;
    };
    EXPECT_EQ(data()->getTask1Element(), 4);
    EXPECT_EQ(data()->getTaskElementCount(DailyTask1), 2);
    EXPECT_EQ(data()->getTaskDescription(DailyTask1), "task");
    EXPECT_EQ(data()->getTaskDescription(static_cast<DailyTaskType>(2)), "");
    EXPECT_EQ(data()->getTaskElementCount(static_cast<DailyTaskType>(2)), 0);

    data()->checkTask1ByKind(3); // another kind
    data()->checkTask1ByKind(4);
    EXPECT_EQ(data()->getTask1FinishCount(), 1);
    EXPECT_FALSE(data()->getDailyTaskComplete(DailyTask1));
    data()->checkTask1ByKind(4);
    data()->checkTask1ByKind(4);
    EXPECT_EQ(data()->getTask1FinishCount(), 2);
    EXPECT_TRUE(store()->getBoolForKey("S_DailyTask1Complete", false));

    // With the reward flag set, the kind is drawn from 0 to 2. The range is asserted because the
    // value then serves as a prop type.
    const CANBUY_TYPE reward = data()->getTaskRewardType(DailyTask1);
    ASSERT_GE(reward, 0);
    ASSERT_LE(reward, 2);
    EXPECT_EQ(store()->getIntegerForKey("S_Task1RewardType", -1), reward);
    _events.clear();
    data()->getTaskReward(DailyTask1);
    EXPECT_EQ(GameData::getInstance()->getProp(static_cast<GamePropsType>(reward)), 3);
    EXPECT_TRUE(store()->getBoolForKey("S_DailyTask1Get", false));
    EXPECT_EQ(reports, std::vector<std::string>{"dailygoal_1"});
    // The notice takes item numbers, which run one ahead of prop types because item 0 is coins:
    // prop 0 is item 1.
    EXPECT_EQ(tips, (std::vector<std::pair<int, int>>{{reward + 1, 3}}));
    EXPECT_EQ(std::count(_events.begin(), _events.end(), "UpdateDailyTaskPointTip"), 1);
    data()->getTaskReward(DailyTask1); // a second tap grants nothing
    EXPECT_EQ(GameData::getInstance()->getProp(static_cast<GamePropsType>(reward)), 3);

    // Task 2: progress written on every use; a row without the reward flag rewards kind 3.
    data()->checkTask2ByItem(PropRefresh);
    EXPECT_EQ(store()->getIntegerForKey("S_Task2FinishItemCount", 0), 1);
    data()->checkTask2ByItem(PropExchange);
    data()->checkTask2ByItem(PropRefresh);
    EXPECT_TRUE(data()->getDailyTaskComplete(DailyTask2));
    EXPECT_EQ(data()->getTaskRewardType(DailyTask2), CANBUY_3);
    data()->getTaskReward(DailyTask2);
    EXPECT_EQ(GameData::getInstance()->getProp(PropSlot3), 0);
    EXPECT_EQ(GameData::getInstance()->getProp(PropCrossHammer), 6);
    EXPECT_EQ(reports.back(), "dailygoal_2");

    restart();
    EXPECT_EQ(data()->getTask2FinishCount(), 2);
    EXPECT_TRUE(data()->getDailyTaskGet(DailyTask2));
    EXPECT_EQ(data()->getTaskRewardType(DailyTask1), reward);
}

// Every reward kind a task row can produce grants an item the stock keeps, and the notice shows
// the item granted. Kind 3 (reward flag not 1; the shipped task-2 table has such a row) would be
// the +5 moves record, which nothing keeps: that task grants the item of its own number instead.
TEST_F(NewGameDataTest, EveryTaskRewardKindGrantsWhatTheNoticeShows) {
    // One claim to try. Kinds 0 to 2 pay item kind + 1, while kind 3 falls back to item 1 for task
    // 1 and item 2 for task 2.
    struct Case {
        DailyTaskType task;
        int rewardKind; // -1: drawn from the row (flag 0 draws kind 3)
        int item;       // granted and shown
    };
    const Case cases[] = {
        {DailyTask1, 0, 1}, {DailyTask1, 1, 2}, {DailyTask1, 2, 3}, {DailyTask1, 3, 1},
        {DailyTask2, 0, 1}, {DailyTask2, 1, 2}, {DailyTask2, 2, 3}, {DailyTask2, 3, 2},
        {DailyTask1, -1, 1}, {DailyTask2, -1, 2},
    };
    ASSERT_TRUE(installTables({{20, kTaskKinds, {taskRow(4, 1, 0, 3, 100)}},
                               {21, kTaskKinds, {taskRow(PropRefresh, 1, 0, 3, 100)}}}));
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.task + 1) + ", reward kind " + std::to_string(c.rewardKind));
        restart();
        std::vector<std::pair<int, int>> tips;
        ProgressHooks::rewardTip() = [&](int item, int count) {
            tips.emplace_back(item, count);
            return true;
        };
        if (c.rewardKind >= 0)
            data()->setTaskRewardType(c.task, static_cast<CANBUY_TYPE>(c.rewardKind));
        // The saved stock grows from case to case, so the checks compare with the counts held
        // before the claim.
        std::vector<int> before;
        for (int p = 0; p < GameData::kPropKinds; ++p)
            before.push_back(GameData::getInstance()->getProp(static_cast<GamePropsType>(p)));
        data()->getTaskReward(c.task);

        EXPECT_EQ(tips, (std::vector<std::pair<int, int>>{{c.item, 3}}));
        for (int p = 0; p < GameData::kPropKinds; ++p)
            EXPECT_EQ(GameData::getInstance()->getProp(static_cast<GamePropsType>(p)) - before[p], p == c.item - 1 ? 3 : 0)
                << "prop " << p;
        EXPECT_TRUE(GameData::isKeptItem(static_cast<ItemType>(c.item)));
        restart();
        EXPECT_EQ(GameData::getInstance()->getProp(static_cast<GamePropsType>(c.item - 1)), before[c.item - 1] + 3);
        EXPECT_TRUE(data()->getDailyTaskGet(c.task));
        // Prepares the next case: a task still marked as claimed would pay nothing, and -1 clears
        // the reward kind this case left behind.
        store()->setBoolForKey(c.task == DailyTask1 ? "S_DailyTask1Get" : "S_DailyTask2Get", false);
        store()->setIntegerForKey(c.task == DailyTask1 ? "S_Task1RewardType" : "S_Task2RewardType", -1);
    }
}

TEST_F(NewGameDataTest, OfferFlagsAndFreeVideo) {
    restart();
    data()->setPopGiftPay(PAY_SMALL_GIFT, true);
    data()->setPopGiftPay(PAY_SUPER_PROPS_GIFT, true);
    data()->setFreeADLimitNum(2);
    data()->setLastClickFreeADTime(now());
    const int bought = now();
    EXPECT_FALSE(data()->getPopGiftEnable(PAY_SMALL_GIFT));
    EXPECT_TRUE(data()->getPopGiftEnable(PAY_BIG_GIFT));

    restart();
    EXPECT_FALSE(data()->getPopGiftEnable(PAY_SMALL_GIFT));
    EXPECT_EQ(data()->getFreeADLimitNum(), 2);

    // The purchase was made at noon, so 86400 seconds later is the next calendar day, and the
    // restart brings the daily values back.
    setNow(bought + 86400);
    restart();
    EXPECT_TRUE(data()->getPopGiftEnable(PAY_SMALL_GIFT));
    EXPECT_EQ(data()->getFreeADLimitNum(), 5);
    EXPECT_EQ(data()->getLastClickFreeADTime(), bought); // kept across the daily reset

    // The week is 7 * 86400 = 604800 seconds and ends on that exact second. No restart comes
    // between, so the getter itself must compare with the clock.
    setNow(bought + 604799);
    EXPECT_FALSE(data()->getPopGiftEnable(PAY_SUPER_PROPS_GIFT));
    setNow(bought + 604800);
    EXPECT_TRUE(data()->getPopGiftEnable(PAY_SUPER_PROPS_GIFT));
}

TEST_F(NewGameDataTest, DebrisAndStarBoxes) {
    restart();
    quill::collectDebrisRewardElement reward;
    reward.key = 0;
    // Three item and count slots: 5 of item 0, none of item 1, 2 of item 3. The slot with count 0
    // is left out, which leaves two entries in slot order.
    reward.item[0] = 0, reward.count[0] = 5;
    reward.item[1] = 1, reward.count[1] = 0;
    reward.item[2] = 3, reward.count[2] = 2;
    data()->setCollectDebrisCompleteRewardMap(0, reward);
    const auto rewards = data()->getDebrisCompleteRewardsDataVec(0);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].type, ItemType::Coins);
    EXPECT_EQ(rewards[1].type, ItemType::PropItem3);
    EXPECT_EQ(rewards[1].count, 2);
    EXPECT_TRUE(data()->getDebrisCompleteRewardsDataVec(1).empty());

    data()->setDebrisCollectLevels({7, 12});
    EXPECT_TRUE(data()->isDebrisCollectLevel(12));
    EXPECT_FALSE(data()->isDebrisCollectLevel(8));
    // The second lesson turns on with the fifth debris: off at 4, on at 5.
    for (int i = 0; i < 4; ++i) data()->addNewDebris();
    EXPECT_TRUE(data()->isNewDebris());
    EXPECT_TRUE(data()->isPopDebrisTeachEnable(DebrisTeach1));
    EXPECT_FALSE(data()->isPopDebrisTeachEnable(DebrisTeach2));
    data()->addNewDebris();
    EXPECT_TRUE(data()->isPopDebrisTeachEnable(DebrisTeach2));
    data()->setDebrisTeach(DebrisTeach2, false);
    EXPECT_FALSE(data()->isPopDebrisTeachEnable(DebrisTeach2));
    EXPECT_FALSE(data()->isPopDebrisTeachEnable(static_cast<DebristeachType>(2)));
    data()->setGetAllDebris_1Reward(true);

    data()->cancleEnableGetStarReward(); // nothing checked yet: nothing written
    // The query also remembers 10 as the value last asked about, and the cancel that follows marks
    // that one as taken. Asking about another value in between would cancel the wrong box.
    EXPECT_TRUE(data()->isEnableGetStarReward(10));
    data()->cancleEnableGetStarReward();
    EXPECT_FALSE(data()->isEnableGetStarReward(10));
    EXPECT_TRUE(data()->isEnableGetStarReward(20));

    restart();
    EXPECT_EQ(data()->getCurDebrisCount(), 5);
    // The new-debris mark does not outlive the process, unlike the count, the lesson flag, the
    // reward flag and the star box checked around it.
    EXPECT_FALSE(data()->isNewDebris());
    EXPECT_TRUE(data()->isGetAllDebris_1Reward());
    EXPECT_FALSE(data()->isPopDebrisTeachEnable(DebrisTeach2));
    EXPECT_FALSE(data()->isEnableGetStarReward(10));
    EXPECT_TRUE(data()->isEnableGetStarReward(20));
}

TEST_F(NewGameDataTest, StaticTablesFromTheTableStore) {
    // One chapter with id 0 and 12 levels, one debris reward row with key 3, and two debris
    // levels. One of the reward row's three slots has count 0, so two rewards come out below.
    ASSERT_TRUE(installTables({{19, {1, 0, 1, 1, 1, 1, 1, 0}, {{{0, ""}, {0, "woods"}, {0, ""}, {12, ""}, {0, ""}, {0, ""}, {0, ""}, {0, "open"}}}},
                               {22, {1, 1, 1, 1, 1, 1, 1}, {{{3, ""}, {0, ""}, {50, ""}, {2, ""}, {0, ""}, {5, ""}, {1, ""}}}},
                               {25, {1}, {{{9, ""}}, {{18, ""}}}}}));
    restart();
    data()->initStaticDataFromTables();
    EXPECT_EQ(data()->getDataMapSize(), 1);
    EXPECT_EQ(data()->getChapterNameByType(Chapter1), "woods");
    EXPECT_EQ(data()->getChapterLevelBtnNumByType(Chapter1), 12);
    EXPECT_EQ(data()->getChapterUnLockDesByType(Chapter1), "open");
    EXPECT_EQ(data()->getChapterBigImgByType(Chapter1).animClassId, -1); // not a pair cell
    EXPECT_EQ(data()->getDebrisCompleteRewardsDataVec(3).size(), 2u);
    EXPECT_EQ(data()->getDebrisCollectLevels(), (std::vector<int>{9, 18}));
}
