/*
 * Checks the game's saved player state: defaults, the daily reset, props and purchases, timed
 * props, the double offer and the choice of advertisement after a level. The usual path is to
 * restart, change state through GameData, then look either at the raw keys in the settings store,
 * to see what was written, or at the getters after another restart, to see what loading makes of
 * it. Day changes and expiry edges are reached by moving the pinned clock. The singletons are
 * fetched on each use, so the checks after a restart reach the current objects.
 */
#include "StateFixture.h"

#include "engine/FileUtils.h"
#include "engine/HostCalls.h"
#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/SavedEncoding.h"
#include "quillCore/SingletonT.h"

#include <algorithm>
#include <fstream>

namespace {

engine::Settings* store() { return engine::Settings::getInstance(); }
GameData* game() { return GameData::getInstance(); }

// The position in the result is the numeric value of the prop type, so the expected lists below
// can be read by slot.
std::vector<int> allProps() {
    std::vector<int> counts;
    for (int t = 0; t < GameData::kPropKinds; ++t) counts.push_back(game()->getProp(static_cast<GamePropsType>(t)));
    return counts;
}

int count(const std::vector<std::string>& events, const std::string& name) {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

} // namespace

class GameDataTest : public StateTest {};

TEST_F(GameDataTest, FreshDeviceStartsOnDefaultsAndRunsTheDailyReset) {
    restart();
    EXPECT_EQ(game()->getGold(), 0);
    EXPECT_EQ(allProps(), std::vector<int>(6, 0));
    EXPECT_TRUE(game()->isMusicOn());
    EXPECT_TRUE(game()->isSoundOn());
    EXPECT_TRUE(game()->isNewPlayer());
    EXPECT_TRUE(game()->isDisplayRateForm());
    EXPECT_EQ(game()->getPointStarNum(), 0);
    EXPECT_EQ(game()->getPopDoubleFormCountDay(), 5);
    EXPECT_EQ(game()->getPopDoubleFormLastTime(), 0);
    EXPECT_EQ(game()->getPlayLevelCount(), 0);
    EXPECT_TRUE(game()->getTimeLimitProps().empty());
    // The current version's gift is known but unclaimed, and not written back by loading.
    EXPECT_TRUE(game()->hasNewVerGift("Ver:2.3.2"));
    EXPECT_FALSE(game()->isNewVerGiftGet("Ver:2.3.2"));
    EXPECT_FALSE(store()->hasKey("NewVerGiftGet"));

    EXPECT_TRUE(game()->didDailyReset());
    // The day marker counts years from 1900 and months from 0, so 2 March 2026 is 126Y_2M_2D.
    EXPECT_TRUE(store()->getBoolForKey("126Y_2M_2D_everyDay", false));
    EXPECT_TRUE(store()->getBoolForKey("FirstLockScreen", false));

    // The first start has written today's marker, so a second start on the same day skips the
    // reset.
    restart();
    EXPECT_FALSE(game()->didDailyReset());
}

TEST_F(GameDataTest, DailyResetRunsOncePerLocalDay) {
    restart();
    // Uses up one of the day's five offers; the 4 left shows below whether a reset has happened.
    game()->disposeDataByPopDoubleFormEnd();
    auto* second = NewGameData::getInstance();
    second->setPopGiftPay(PAY_SMALL_GIFT, true);
    second->setDailtTaskComplete(DailyTask1, true);
    second->setDailtTaskGet(DailyTask1, true);
    // These flags are set to the opposite of what the reset leaves behind, so a step that did not
    // run would show up.
    store()->setBoolForKey("FirstLockScreen", false);
    store()->setBoolForKey("S_MAKESURECANCELPLAN", true);
    store()->setBoolForKey("S_PopSDGFormPlan", true);
    store()->setBoolForKey("S_SDGFormPopEnableByEveryDay", false);

    setNow(at(2026, 3, 2, 23, 59, 59)); // still the same day
    restart();
    EXPECT_FALSE(game()->didDailyReset());
    EXPECT_EQ(game()->getPopDoubleFormCountDay(), 4);
    EXPECT_FALSE(NewGameData::getInstance()->getPopGiftEnable(PAY_SMALL_GIFT));
    EXPECT_TRUE(NewGameData::getInstance()->getDailyTaskComplete(DailyTask1));

    // One second past 23:59:59 is a new local day, with no marker for it in the store yet.
    advance(1); // midnight
    restart();
    // Fetched again because the pointer from before the restart may no longer lead to the live
    // object.
    second = NewGameData::getInstance();
    EXPECT_TRUE(game()->didDailyReset());
    EXPECT_TRUE(store()->getBoolForKey("126Y_2M_3D_everyDay", false));
    EXPECT_TRUE(store()->getBoolForKey("FirstLockScreen", false));
    EXPECT_EQ(game()->getPopDoubleFormCountDay(), 5);
    EXPECT_EQ(game()->getPopDoubleFormLastTime(), 0);
    // The second store's reset steps ran before its own load read them back.
    EXPECT_TRUE(second->getPopGiftEnable(PAY_SMALL_GIFT));
    EXPECT_FALSE(second->getDailyTaskComplete(DailyTask1));
    EXPECT_FALSE(second->getDailyTaskGet(DailyTask1));
    // The reset stores -1 itself; the default of 0 makes a missing key fail.
    EXPECT_EQ(store()->getIntegerForKey("S_Task1RewardType", 0), -1);
    // The super-discount day state, including the plan cancelled by another purchase.
    EXPECT_TRUE(store()->getBoolForKey("S_SDGFormPopEnableByEveryDay", false));
    EXPECT_TRUE(store()->getBoolForKey("S_SDGFormPopEnableByEveryDay_CountDownTime", false));
    EXPECT_EQ(store()->getIntegerForKey("S_SDGBTNSTARTTIMESTAMP", 0), -1);
    EXPECT_FALSE(store()->getBoolForKey("S_PopSDGFormPlan", true));
    EXPECT_FALSE(store()->getBoolForKey("S_MAKESURECANCELPLAN", true));
    // Past days' markers stay in the store.
    EXPECT_TRUE(store()->hasKey("126Y_2M_2D_everyDay"));
}

// Short lists are filled up with zeros and entries past the sixth are dropped. Empty pieces are
// skipped without using a slot, and text that is not a number reads as 0: in ",x,,3" the x becomes
// 0 in the first slot and 3 lands in the second.
TEST_F(GameDataTest, StoredPropCountsReadForgivingly) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"1,2,", {1, 2, 0, 0, 0, 0}},
        {"1,2,3,4,5,6,7,8,", {1, 2, 3, 4, 5, 6}},
        {",x,,3", {0, 3, 0, 0, 0, 0}},
        {"garbage", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        engine::Settings::destroyInstance();
        // Written before restart(), because the string is parsed when GameData loads.
        store()->setStringForKey("BoosterCount", c.first);
        restart();
        EXPECT_EQ(allProps(), c.second);
    }
}

TEST_F(GameDataTest, ItemGrants) {
    restart();
    struct Case {
        ItemType item;
        int count;
        int gold;
        std::vector<int> props;
        int coinEvents, propEvents;
    };
    // The rows build on each other: gold and props are the totals after the grant, not the change.
    // Two of PropItem1 leave 2 in slot 0, and one of PropItem3 then adds 1 in slot 2. Coins send
    // their notice twice. A prop grant that changes no count, such as PropItem4 or the unknown
    // type 9, still sends its one notice.
    const Case cases[] = {
        {ItemType::Coins, 30, 30, {0, 0, 0, 0, 0, 0}, 2, 0},
        {ItemType::PropItem1, 2, 30, {2, 0, 0, 0, 0, 0}, 0, 1},
        {ItemType::PropItem3, 1, 30, {2, 0, 1, 0, 0, 0}, 0, 1},
        {ItemType::PropItem4, 5, 30, {2, 0, 1, 0, 0, 0}, 0, 1}, // slot 3 is never granted
        {ItemType::PropItem6, 3, 30, {2, 0, 1, 0, 0, 3}, 0, 1},
        {static_cast<ItemType>(9), 3, 30, {2, 0, 1, 0, 0, 3}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        // With the key removed, the string found afterwards must come from this grant, even where
        // the counts did not change.
        store()->deleteValueForKey("BoosterCount");
        _events.clear();
        game()->setItem(c.item, c.count);
        EXPECT_EQ(game()->getGold(), c.gold);
        EXPECT_EQ(allProps(), c.props);
        EXPECT_EQ(count(_events, "updateCoinUI"), c.coinEvents);
        EXPECT_EQ(count(_events, "updatePropsUI"), c.propEvents);
        if (c.item != ItemType::Coins) {
            EXPECT_EQ(store()->getStringForKey("BoosterCount", ""), SavedEncoding::encodeIntList(c.props));
        }
    }
    EXPECT_EQ(store()->getIntegerForKey("Gold", 0), 30);
}

TEST_F(GameDataTest, BuyingPropsAndGifts) {
    restart();
    game()->setGold(100);
    EXPECT_FALSE(game()->buyProp(PropCrossHammer, 101, 1));
    // A price of 0 rules out lack of gold as the reason for the refusal: this slot cannot be
    // bought.
    EXPECT_FALSE(game()->buyProp(PropSlot6, 0, 1));
    // A price equal to the whole balance is accepted and leaves 0.
    EXPECT_TRUE(game()->buyProp(PropCrossHammer, 100, 2));
    EXPECT_EQ(game()->getGold(), 0);
    EXPECT_EQ(game()->getProp(PropCrossHammer), 2);
    EXPECT_EQ(game()->getProp(PropNone), 0);

    // The gift adds to what is there: slot 1 goes from the 2 just bought to 2 + 5 = 7, and gold
    // from 0 to 500. Slot 3 gets nothing.
    game()->buyGift(500, 5, 5, 5, 1, 2);
    EXPECT_EQ(game()->getGold(), 500);
    EXPECT_EQ(allProps(), (std::vector<int>{5, 7, 5, 0, 1, 2}));
    EXPECT_EQ(store()->getStringForKey("BoosterCount", ""), "5,7,5,0,1,2,");

    game()->setProp(PropNone, 9); // outside the list: only the notice and the write
    EXPECT_EQ(allProps(), (std::vector<int>{5, 7, 5, 0, 1, 2}));
    game()->setGold(-20); // not clamped: callers check affordability
    EXPECT_EQ(store()->getIntegerForKey("Gold", 0), -20);
}

// A timed prop is kept as the second it was granted, one entry per piece, and lasts 21600 s. The
// test makes two batches an hour apart, so that they run out at different times.
TEST_F(GameDataTest, TimeLimitedPropsExpireAfterSixHours) {
    restart();
    const int granted = now();
    game()->setTimeLimitItem(PropCrossHammer, 3);
    // This grant leaves no trace: the string below holds kind 1 alone.
    game()->setTimeLimitItem(PropNone, 2);
    EXPECT_EQ(game()->getTimeLimitPropByType(PropCrossHammer), std::vector<int>(3, granted));
    // The format is the kind, a dash, each stamp followed by a comma, and a semicolon to close the
    // kind.
    EXPECT_EQ(store()->getStringForKey("TimeLimitBooster", ""),
              "1-" + std::to_string(granted) + "," + std::to_string(granted) + "," + std::to_string(granted) + ",;");

    // Using one removes a single stamp, so three become two.
    EXPECT_TRUE(game()->useTimeLimitPropByType(PropCrossHammer));
    EXPECT_EQ(game()->getTimeLimitPropByType(PropCrossHammer).size(), 2u);
    EXPECT_FALSE(game()->useTimeLimitPropByType(PropSingleHammer));

    advance(3600);
    game()->setTimeLimitItem(PropCrossHammer, 1);
    // Brings the clock to 21599 s after the first grant. The two old stamps and the one added at
    // 3600 s are all still valid.
    advance(21599 - 3600);
    game()->refreshTimeLimitProp();
    EXPECT_EQ(game()->getTimeLimitPropByType(PropCrossHammer).size(), 3u);
    // Expiry includes the edge: at exactly 21600 s the two old stamps go and the later one stays.
    advance(1); // 21600 s after the first grant
    game()->refreshTimeLimitProp();
    EXPECT_EQ(game()->getTimeLimitPropByType(PropCrossHammer), std::vector<int>{granted + 3600});

    // The emptied kind is kept and written as the kind alone.
    advance(3600);
    game()->refreshTimeLimitProp();
    game()->saveTimeLimitProp();
    EXPECT_EQ(store()->getStringForKey("TimeLimitBooster", ""), "1-;");
}

// Two limits apply together: at least 120 s between offers, and five offers a day.
TEST_F(GameDataTest, DoubleOfferPacing) {
    restart();
    EXPECT_TRUE(game()->isPopDoubleFormEnable());
    game()->disposeDataByPopDoubleFormEnd();
    EXPECT_EQ(store()->getIntegerForKey("PopDoubleFormCountDay", 0), 4);
    EXPECT_EQ(store()->getIntegerForKey("PopDoubleFormLastTime", 0), now());
    advance(119);
    EXPECT_FALSE(game()->isPopDoubleFormEnable());
    advance(1);
    EXPECT_TRUE(game()->isPopDoubleFormEnable());

    // The first offer took the count from 5 to 4, and these four take it to 0. The 120 s steps
    // keep the spacing rule satisfied, so the count alone blocks the next one.
    for (int i = 0; i < 4; ++i) {
        game()->disposeDataByPopDoubleFormEnd();
        advance(120);
    }
    EXPECT_EQ(game()->getPopDoubleFormCountDay(), 0);
    advance(3600);
    EXPECT_FALSE(game()->isPopDoubleFormEnable());
    // A restart on the same day does not give the offers back.
    restart();
    EXPECT_FALSE(game()->isPopDoubleFormEnable());

    // Five seconds into the next day the daily reset restores the count.
    setNow(at(2026, 3, 3, 0, 0, 5));
    restart();
    EXPECT_TRUE(game()->isPopDoubleFormEnable());
}

TEST_F(GameDataTest, StateSurvivesARestart) {
    restart();
    game()->setGold(1234);
    game()->setProp(PropColorHammer, 7);
    game()->setProp(PropExchange, 2);
    game()->setTimeLimitItem(PropRefresh, 2);
    game()->setRating(4, false);
    game()->setNewPlayer(false);
    // Set in reverse order on purpose for the check below: the saved string lists 2.3.1 first,
    // each version followed by 1 for claimed or 0 for not.
    game()->setNewVerGiftGet("Ver:2.3.2", true);
    game()->setNewVerGiftGet("Ver:2.3.1", false);
    game()->addPlayLevelCount();
    game()->addPlayLevelCount();
    game()->setMusicOn(false);
    // The music flag gets a save call of its own, while the setters above are followed by none and
    // still come back after the restart.
    game()->saveMusic();
    game()->disposeDataByPopDoubleFormEnd();
    const int offerTime = now();

    // Moves the clock on, so a stamp that was renewed by loading would differ from offerTime.
    advance(60);
    restart();
    EXPECT_EQ(game()->getGold(), 1234);
    EXPECT_EQ(allProps(), (std::vector<int>{0, 0, 7, 0, 0, 2}));
    EXPECT_EQ(game()->getTimeLimitPropByType(PropRefresh), std::vector<int>(2, offerTime));
    EXPECT_EQ(game()->getPointStarNum(), 4);
    EXPECT_FALSE(game()->isDisplayRateForm());
    EXPECT_FALSE(game()->isNewPlayer());
    EXPECT_TRUE(game()->isNewVerGiftGet("Ver:2.3.2"));
    EXPECT_TRUE(game()->hasNewVerGift("Ver:2.3.1"));
    EXPECT_EQ(store()->getStringForKey("NewVerGiftGet", ""), "Ver:2.3.1-0-,Ver:2.3.2-1-,");
    EXPECT_EQ(game()->getPlayLevelCount(), 2);
    EXPECT_FALSE(game()->isMusicOn());
    EXPECT_TRUE(game()->isSoundOn());
    EXPECT_EQ(game()->getPopDoubleFormCountDay(), 4);
    EXPECT_EQ(game()->getPopDoubleFormLastTime(), offerTime);

    // A full save at a checkpoint writes the same state back.
    game()->save(GameDataSaveType::All);
    restart();
    EXPECT_EQ(game()->getGold(), 1234);
    EXPECT_EQ(allProps(), (std::vector<int>{0, 0, 7, 0, 0, 2}));
}

TEST_F(GameDataTest, NewPlayerFirstStart) {
    restart();
    // Grants one of each prop except slot 3, ends the new-player state and claims the current
    // version's gift; the second restart shows that all of it was saved.
    game()->disposeNewPlayerFirstStart();
    restart();
    EXPECT_EQ(allProps(), (std::vector<int>{1, 1, 1, 0, 1, 1}));
    EXPECT_FALSE(game()->isNewPlayer());
    EXPECT_TRUE(game()->isNewVerGiftGet("Ver:2.3.2"));
}

// Level 15 shows nothing and level 16 does. The order of choice is the full-screen ad for
// passlevel, then the rewarded video, then the full-screen ad for passlevel1. A player who has
// paid sees nothing after 4 played levels and gets an ad after 5.
TEST_F(GameDataTest, AfterLevelAdvertisementChoice) {
    struct Case {
        int level;
        bool payer;
        int playedLevels;
        // What the host answers when asked whether each kind of ad is ready.
        bool full, video, full1;
        const char* expected; // the show call, "" for none
    };
    const Case cases[] = {
        {15, false, 0, true, true, true, ""},
        {16, false, 0, true, true, true, "showFullAd(passlevel)"},
        {16, false, 0, false, true, true, "showRewardAd(passvideo,-1)"},
        {16, false, 0, false, false, true, "showFullAd(passlevel1)"},
        {16, false, 0, false, false, false, ""},
        {16, true, 4, true, true, true, ""},
        {16, true, 5, true, true, true, "showFullAd(passlevel)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.payer ? " payer " : " ") + std::to_string(c.playedLevels));
        restart();
        auto* host = engine::HostCalls::getInstance();
        host->clear();
        const std::string cls = "com/android/client/Hearth";
        // The case is captured by value because the handler stays registered with the host beyond
        // this statement. The first argument tells the two full-screen placements apart.
        host->registerMethod(cls, "hasFull", [c](const engine::HostArgs& a) -> engine::HostValue {
            return std::get<std::string>(a[0]) == "passlevel" ? c.full : c.full1;
        });
        host->registerMethod(cls, "hasRewardAd", [c](const engine::HostArgs&) -> engine::HostValue { return c.video; });
        host->registerMethod(cls, "showFullAd", [](const engine::HostArgs&) -> engine::HostValue { return {}; });
        host->registerMethod(cls, "showRewardAd", [](const engine::HostArgs&) -> engine::HostValue { return {}; });
        // Cleared after the restart and the set-up, so calls made while loading cannot be taken
        // for the ad.
        host->clearCallLog();
        LevelManager::getInstance()->setCurLevel(c.level);
        // Nothing in the loop takes this label back, so a row for a player who has not paid
        // belongs before the payer rows.
        if (c.payer) qc::SingletonT<PlayerClassify>::getInstance()->setValueByClassifyType(AnyPaid, 1);
        // Starts the count from zero, so the loop gives exactly the number of played levels in the
        // row.
        game()->clerPlayLevelCount();
        for (int i = 0; i < c.playedLevels; ++i) game()->addPlayLevelCount();

        game()->popAD();
        std::string shown;
        // The class path uses slashes, so the first dot stands before the method name and the cut
        // leaves text such as showFullAd(passlevel). The availability queries are passed over.
        for (const auto& call : host->callLog())
            if (call.find(".show") != std::string::npos) shown = call.substr(call.find('.') + 1);
        EXPECT_EQ(shown, c.expected);
        // Showing the ad sets a payer's count back to 0, so the count towards the next one begins
        // again.
        if (c.payer && *c.expected) {
            EXPECT_EQ(store()->getIntegerForKey("PlayLevelCount", -1), 0);
        }
        // The rewarded video also records when it started.
        if (std::string(c.expected).find("passvideo") != std::string::npos) {
            EXPECT_GT(game()->getADStartTime(), 0);
        }
    }
}

TEST_F(GameDataTest, UnopenableStoreRunsOnDefaults) {
    // The writable "directory" is a plain file, so the store cannot be created there.
    const std::string blocker = _env->writableDir() + "blocker";
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the path below it is used.
    std::ofstream(blocker) << "x";
    engine::FileUtils::getInstance()->setWritablePath(blocker + "/");
    engine::Settings::destroyInstance();
    restart();
    EXPECT_TRUE(store()->isVolatile());
    EXPECT_EQ(game()->getGold(), 0);
    game()->setGold(50); // kept for the session
    EXPECT_EQ(game()->getGold(), 50);
    // Reads the blocking file back to show that the failed open did not overwrite it.
    std::ifstream in(blocker);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "x");
}
