// Rules whose edges no other test pins: the lives refill keeping a part-waited interval, the local
// calendar in a zone other than UTC, the lower end of the "CurrentLevel" clamp, the offer button's
// hour, the level-15 edge of the video label and the 7-day edge of the prop window.
#include "RulesFixture.h"

#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/PlayerClassify.h"
#include "progress/SavedEncoding.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"
#include "quillCore/SingletonT.h"

#include <cstdlib>
#include <ctime>

namespace {

engine::Settings* store() {
    return engine::Settings::getInstance();
}
LifeManager* lives() {
    return qc::SingletonT<LifeManager>::getInstance();
}
PlayerClassify* classify() {
    return qc::SingletonT<PlayerClassify>::getInstance();
}

} // namespace

// The refill start moves by whole intervals only: the part of an interval already waited counts
// toward the next life.
TEST_F(RulesTest, LivesRefillKeepsThePartOfAnIntervalAlreadyWaited) {
    struct Case {
        int lives, waited, expectLives, shift;
        const char* nextText; // the tick after the grant
    };
    const Case cases[] = {{3, 2000, 4, 1800, "26:40"}, {1, 4000, 3, 3600, "23:20"}, {0, 7199, 3, 5400, "00:01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.waited) + " s waited");
        qc::SingletonT<LifeManager>::destroyInstance();
        const int start = now() - c.waited;
        store()->setIntegerForKey("NLife", c.lives);
        store()->setIntegerForKey("RefreshLifeTimeStamp", start);
        lives()->load();
        tickLives();
        EXPECT_EQ(lives()->getLifeNum(), c.expectLives);
        EXPECT_EQ(store()->getIntegerForKey("RefreshLifeTimeStamp", 0), start + c.shift);
        tickLives();
        EXPECT_EQ(lives()->getTimeStr(), c.nextText);
    }
}

// Days begin at local midnight. 20:00 UTC on 2 March is 05:00 on 3 March nine hours east.
class EastOfUtc : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        setenv("TZ", "XST-9", 1); // a fixed nine hours east, without the zone database
        tzset();
    }
    void TearDown() override {
        setenv("TZ", "UTC", 1);
        tzset();
        RulesTest::TearDown();
    }
};

TEST_F(EastOfUtc, DaysFollowTheLocalCalendar) {
    setNow(at(2026, 3, 2, 20));
    restart();
    EXPECT_TRUE(store()->getBoolForKey("126Y_2M_3D_everyDay", false));
    EXPECT_FALSE(store()->hasKey("126Y_2M_2D_everyDay"));
    EXPECT_TRUE(store()->getBoolForKey("126Y_2M_3D_playerClassifyDataEvery", false));
    EXPECT_EQ(TimeSystem::getInstance()->getDays(), TimeSystem::dayNumber(2026, 2, 3));
    EXPECT_EQ(TimeSystem::getInstance()->getCurrentDate()->tm_hour, 5);

    // 14:59 UTC the same day is 23:59 local: still 3 March, no second reset.
    setNow(at(2026, 3, 3, 14, 59));
    restart();
    EXPECT_FALSE(GameData::getInstance()->didDailyReset());
    // 15:00 UTC is local midnight.
    setNow(at(2026, 3, 3, 15, 0));
    restart();
    EXPECT_TRUE(GameData::getInstance()->didDailyReset());
    EXPECT_TRUE(store()->getBoolForKey("126Y_2M_4D_everyDay", false));

    // A plan started at 05:00 local runs the rest of the local day by whole hours, plus two days.
    setNow(at(2026, 3, 2, 20));
    SuperDiscountGiftConfig::getInstance()->startSDGFormPopPlan();
    EXPECT_EQ(SuperDiscountGiftConfig::getInstance()->getPlanEndTimeStamp(), now() + 19 * 3600 + 172800);
}

// A frontier stored at 0 or below would leave no level playable: it reads as level 1.
TEST_F(RulesTest, StoredFrontierBelowOneReadsAsTheFirstLevel) {
    for (int stored : {0, -5, -2147483647 - 1}) {
        SCOPED_TRACE(stored);
        store()->setIntegerForKey("CurrentLevel", stored);
        restart();
        auto* levels = LevelManager::getInstance();
        EXPECT_EQ(levels->getCurMaxLevel(), 1);
        levels->setCurLevel(1);
        levels->disposeLevelData(3, 500);
        EXPECT_EQ(store()->getIntegerForKey("CurrentLevel", 0), 2);
        EXPECT_EQ(store()->getStringForKey("LevelStars", ""), "3,0,");
    }
}

// The offer button counts down for 3600 s from its start: shown at 3600, gone at 3601.
TEST_F(RulesTest, OfferButtonHourEdge) {
    restart();
    auto* offer = SuperDiscountGiftConfig::getInstance();
    advance(604800);
    ASSERT_TRUE(offer->isPopSuperDiscountForm());
    offer->updateSDGBtnState();
    const int started = now();
    setNow(started + 3600);
    offer->updateSDGBtnState();
    EXPECT_TRUE(offer->isBtnDisplayEnable());
    EXPECT_TRUE(offer->isBtnCountingDown());
    EXPECT_EQ(offer->getBtnCountDownStr(), "00:00");
    setNow(started + 3601);
    offer->updateSDGBtnState();
    EXPECT_FALSE(offer->isBtnDisplayEnable());
    EXPECT_FALSE(offer->isBtnCountingDown());
}

// "Clickvideo15Level" is for a video watched with the frontier at level 15 or below.
TEST_F(RulesTest, VideoLabelLevelFifteenEdge) {
    for (int frontier : {15, 16}) {
        SCOPED_TRACE(frontier);
        store()->deleteValueForKey("Clickvideo15Level");
        restart();
        LevelManager::getInstance()->setCurMaxLevel(frontier);
        classify()->StartCheckEventByType(ClassifyEventClickVideo, -1);
        EXPECT_EQ(store()->getIntegerForKey("Clickvideo15Level", -1), frontier == 15 ? 1 : -1);
    }
}

// The 7-day prop window: the 30th prop at 604800 s after the window start counts, one second later
// it does not; a window with 29 or fewer props starts over once 604800 s have passed.
TEST_F(RulesTest, PropWindowSevenDayEdge) {
    struct Case {
        int props;   // used before the last one, all at the window start
        int after;   // seconds from the window start to the last prop
        int awarded; // "Use30Props7Day"
        int windowCount;
    };
    const Case cases[] = {{29, 604800, 1, 30}, {29, 604801, -1, 30}, {28, 604799, -1, 29}, {28, 604800, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.props) + " then one at " + std::to_string(c.after));
        resetSingletons();
        engine::Settings::destroyInstance();
        for (const char* key : {"Use30Props7Day", "Use5Props1Day", "S_USEPROPCOUNT_7DAY",
                                "S_USEPROPCOUNT_7DAY_TIMESTAMP", "S_USEPROPCOUNT_1DAY"})
            engine::Settings::getInstance()->deleteValueForKey(key);
        const int64_t start = now();
        restart();
        for (int i = 0; i < c.props; ++i)
            classify()->StartCheckEventByType(ClassifyEventUseProp, -1);
        setNow(start + c.after);
        classify()->StartCheckEventByType(ClassifyEventUseProp, -1);
        EXPECT_EQ(store()->getIntegerForKey("Use30Props7Day", -1), c.awarded);
        EXPECT_EQ(store()->getIntegerForKey("S_USEPROPCOUNT_7DAY", -1), c.windowCount);
        setNow(start);
    }
}
