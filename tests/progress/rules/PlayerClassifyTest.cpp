/*
 * Drives the player classifier through simulated starts, video clicks, purchases, prop uses and
 * play time, then checks which labels reach the settings store. The tests call restart() before
 * sending an event, since that loads a new classifier against the pinned clock. From there they
 * move the clock, send events through StartCheckEventByType or run scheduler frames. The outcome
 * is read from two places: the store, which holds labels and counters, and the host call log,
 * which shows how often an award was reported.
 */
#include "RulesFixture.h"

#include "engine/HostCalls.h"
#include "engine/Settings.h"
#include "progress/LevelManager.h"
#include "progress/PlayerClassify.h"
#include "quillCore/SingletonT.h"

#include <algorithm>

namespace {

PlayerClassify* classify() {
    return qc::SingletonT<PlayerClassify>::getInstance();
}
engine::Settings* store() {
    return engine::Settings::getInstance();
}

// The opening bracket and the comma pin the label as the whole first argument, so a longer label
// that merely contains this one is not counted.
int tracked(const std::string& label) {
    const auto& log = engine::HostCalls::getInstance()->callLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& call) {
        return call.find("trackEvent") != std::string::npos &&
               call.find("(" + label + ",") != std::string::npos;
    }));
}

// An absent key reads as -1, so an expectation of -1 holds for a label that was never written.
int label(const char* name) {
    return store()->getIntegerForKey(name, -1);
}

} // namespace

TEST_F(RulesTest, ClassifyThirdStartOfDayAwardsOnce) {
    for (int start = 1; start <= 4; ++start) {
        restart();
        // Starts are 60 s apart: the first two leave the label unset, the third at 120 s stores 1,
        // and the fourth finds it already there.
        EXPECT_EQ(label("3Activation24h"), start >= 3 ? 1 : -1) << "start " << start;
        advance(60);
    }
    // restart() leaves the host call log alone, so this count covers all four starts and shows
    // that the fourth reported nothing new.
    EXPECT_EQ(tracked("3Activation24h"), 1);
}

struct WindowCase {
    const char* name;
    int tenthAfter; // seconds from the first start to the tenth
    bool awarded;
};

class ClassifyStartWindow : public RulesTest, public ::testing::WithParamInterface<WindowCase> {};

// The first nine starts are 10 s apart and end 80 s in; the tenth is placed at an absolute time,
// so that spacing does not shift it. The window is 72 * 3600 = 259200 s with the edge included, so
// one second more loses the label.
TEST_P(ClassifyStartWindow, TenStartsWithin72Hours) {
    const int first = now();
    for (int start = 1; start <= 9; ++start) {
        restart();
        advance(10);
    }
    setNow(first + GetParam().tenthAfter);
    restart();
    EXPECT_EQ(label("10Activation72h"), GetParam().awarded ? 1 : -1);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ClassifyStartWindow,
                         ::testing::Values(WindowCase{"AtTheEdge", 259200, true},
                                           WindowCase{"OneSecondLate", 259201, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesTest, ClassifyThirdVideoAtLevel20) {
    restart();
    // Set after restart(), which destroys and reloads the level manager.
    LevelManager::getInstance()->setCurMaxLevel(20);
    for (int i = 0; i < 3; ++i)
        classify()->StartCheckEventByType(ClassifyEventClickVideo, -1);
    EXPECT_EQ(label("Click3videoAverage"), 1);
    // The same three clicks do not earn this label when the highest level is 20.
    EXPECT_EQ(label("Clickvideo15Level"), -1);
    EXPECT_EQ(store()->getIntegerForKey("S_clickVideoCountEveryDay", 0), 3);
}

TEST_F(RulesTest, ClassifyVideoWindowRestartsOnlyAboveThreshold) {
    restart();
    LevelManager::getInstance()->setCurMaxLevel(30);
    const int windowStart = now();
    for (int i = 0; i < 9; ++i)
        classify()->StartCheckEventByType(ClassifyEventClickVideo, -1);
    // One second more than three days (259200 s).
    advance(259201);
    classify()->StartCheckEventByType(ClassifyEventClickVideo, -1); // tenth, window too old: restart
    EXPECT_EQ(label("Click10video3Day"), -1);
    // The click that restarts the window is not counted in it, so the counter is 0 and not 1. The
    // default of -1 tells that zero from a missing key.
    EXPECT_EQ(store()->getIntegerForKey("S_CLICKVIDEOCOUNT_3DAY", -1), 0);
    EXPECT_GT(store()->getIntegerForKey("S_CLICKVIDEOCOUNT_3DAY_TIMESTAMP", 0), windowStart);
}

struct DiscountCase {
    const char* name;
    int afterFirstStart;
    bool discountLabel;
};

class ClassifyFirstPurchase : public RulesTest, public ::testing::WithParamInterface<DiscountCase> {};

// Payment id 14 gives AnyPaid and PaySuperDiscountGift at either time. Only BuyDiscountGift
// depends on the age of the first start: 604799 s is too early, 604800 s (7 * 86400) is enough.
TEST_P(ClassifyFirstPurchase, SuperDiscountAsFirstPurchase) {
    restart();
    advance(GetParam().afterFirstStart);
    classify()->StartCheckEventByType(ClassifyEventPaySuccess, 14);
    EXPECT_EQ(label("AnyPaid"), 1);
    EXPECT_EQ(label("PaySuperDiscountGift"), 1);
    EXPECT_EQ(label("BuyDiscountGift"), GetParam().discountLabel ? 1 : -1);
    EXPECT_FALSE(store()->getBoolForKey("S_MAKESURECANCELPLAN", false));
    EXPECT_EQ(store()->getIntegerForKey("S_lastAnyPaySuccessTimestamp", 0), now());
    EXPECT_TRUE(classify()->isPlayerHaveAnyPayScusessHistory());
    EXPECT_TRUE(classify()->isPlayerHavePaySuperGift());
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassifyFirstPurchase,
                         ::testing::Values(DiscountCase{"WithinAWeek", 604799, false},
                                           DiscountCase{"AfterAWeek", 604800, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesTest, ClassifyOtherPurchasesAndRevivalGift) {
    restart();
    classify()->addPopMore5FormCountTotal();
    // Id 8 is a first purchase too, but unlike id 14 it sets the cancel flag and leaves the super
    // discount label unset.
    classify()->StartCheckEventByType(ClassifyEventPaySuccess, 8);
    EXPECT_EQ(label("BuyFirstRevivalGift"), 1);
    EXPECT_TRUE(store()->getBoolForKey("S_MAKESURECANCELPLAN", false));
    EXPECT_EQ(label("PaySuperDiscountGift"), -1);
}

TEST_F(RulesTest, ClassifyPropsPerDayAndWeek) {
    restart();
    for (int i = 0; i < 5; ++i)
        classify()->StartCheckEventByType(ClassifyEventUseProp, -1);
    EXPECT_EQ(label("Use5Props1Day"), 1);
    // The clock stands still, so these uses join the first five in both windows: 5 + 25 = 30.
    for (int i = 0; i < 25; ++i)
        classify()->StartCheckEventByType(ClassifyEventUseProp, -1);
    EXPECT_EQ(label("Use30Props7Day"), 1);
    EXPECT_EQ(tracked("Use30Props7Day"), 1);
}

// Two runs of 600.5 s add up to 1201 s, well over 15 minutes (900 s), yet give no label because
// the restart between them starts play time over. The last 300 s bring the second run alone to
// 900.5 s, just past the mark.
TEST_F(RulesTest, ClassifyPlayTimeCountsOneRunOnly) {
    restart();
    runFor(600.5);
    restart();
    runFor(600.5);
    EXPECT_EQ(label("Duration15min"), -1);
    runFor(300);
    EXPECT_EQ(label("Duration15min"), 1);
}

// Elapsed counts seconds from the first start; day is counted from 1.
struct DayIndexCase {
    int elapsed;
    int day;
};

class ClassifyDayIndex : public RulesTest, public ::testing::WithParamInterface<DayIndexCase> {};

// With a first start at 23:00, 3600 s lands exactly on midnight and still reads as day 1; the
// number moves on one second later. The same edge repeats a day on, at 3600 + 86400 s.
TEST_P(ClassifyDayIndex, FirstStartAt2300) {
    setNow(at(2026, 3, 10, 23, 0, 0));
    restart();
    advance(GetParam().elapsed);
    EXPECT_EQ(classify()->getTotalDaysTillFirstSiginIn(), GetParam().day);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassifyDayIndex,
                         ::testing::Values(DayIndexCase{0, 1}, DayIndexCase{3600, 1}, DayIndexCase{3601, 2},
                                           DayIndexCase{3600 + 86400, 2}, DayIndexCase{3601 + 86400, 3}));

TEST_F(RulesTest, ClassifyDaysSinceLastVisitAndRestart) {
    setNow(at(2026, 3, 10, 9));
    restart();
    EXPECT_EQ(classify()->getDaysSinceLastVisit(), 0);
    // One use puts 1 in both the daily and the seven-day counter, so the restart three days later
    // shows which of them is cleared.
    classify()->StartCheckEventByType(ClassifyEventUseProp, -1);
    setNow(at(2026, 3, 13, 9));
    restart();
    EXPECT_EQ(classify()->getDaysSinceLastVisit(), 3);
    // Daily counters start over; the window counts carry on.
    EXPECT_EQ(store()->getIntegerForKey("S_USEPROPCOUNT_1DAY", -1), 0);
    EXPECT_EQ(store()->getIntegerForKey("S_USEPROPCOUNT_7DAY", -1), 1);
    EXPECT_EQ(store()->getIntegerForKey("S_OPENGAMECOUNTTOTAL", -1), 2);
    EXPECT_EQ(store()->getIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_SECONDS", 0), at(2026, 3, 10, 9));
    EXPECT_EQ(store()->getIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_HOURS", -1), 9);
    // The first day counts as day 1, so the 10th to the 13th gives 4 although only 3 days lie
    // between the visits.
    EXPECT_EQ(classify()->getTotalDaysTillFirstSiginIn(), 4);
}
