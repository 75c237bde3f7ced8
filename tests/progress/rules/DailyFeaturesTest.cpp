/*
 * Checks the features that hang on the calendar day or on collected pieces: the sign-in streak,
 * the debris sets and the timed super discount plan. The tests move a settable clock, seed or read
 * the settings store by key name, call the managers, and compare both the returned values and the
 * raw stored keys. The managers are shared singletons, so state seeded behind their backs is
 * picked up by rebuilding them with restart() or destroyInstance(). Several calls that look like
 * queries, such as load(), isPopSuperDiscountForm() and takeDebrisHints(), also change state, so
 * the order of the checks matters.
 */
#include "RulesFixture.h"

#include "engine/Settings.h"
#include "progress/DebrisCollection.h"
#include "progress/EveryDaySignInConfig.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"
#include "quillCore/SingletonT.h"

namespace {

engine::Settings* store() {
    return engine::Settings::getInstance();
}
// Fetches the instance on every call rather than keeping a pointer, because the tests destroy the
// singleton in between and a kept pointer would dangle.
EveryDaySignInConfig* signIn() {
    return EveryDaySignInConfig::getInstance();
}
SuperDiscountGiftConfig* offer() {
    return SuperDiscountGiftConfig::getInstance();
}

// Months count from 1 here, as caculateWeekDay() and at() take them; TimeSystem::dayNumber()
// counts them from 0, hence the m - 1 at its calls.
struct Date {
    int y, m, d;
};

// previousStep is the step stored before load() runs, and expectStep is the one load() must leave
// in the store.
struct SignInCase {
    const char* name;
    Date previous; // y = 0: never signed in
    int previousStep;
    Date today;
    int expectStep;
};

// TEST_P needs the parameter interface on top of the fixture; adding it in a subclass keeps
// RulesTest itself usable with TEST_F.
class SignInStreak : public RulesTest, public ::testing::WithParamInterface<SignInCase> {};

} // namespace

// Weekdays run from 1 for Monday to 7 for Sunday, so 2022-01-30 gives 7 and the day after it gives
// 1. The 2024-02-29 case covers a leap day.
TEST_F(RulesTest, WeekdayFormula) {
    struct {
        Date date;
        int weekday;
    } cases[] = {
        {{2022, 1, 30}, 7}, {{2022, 1, 31}, 1}, {{2022, 2, 1}, 2}, {{2026, 12, 19}, 6}, {{2024, 2, 29}, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(EveryDaySignInConfig::caculateWeekDay(c.date.y, c.date.m, c.date.d), c.weekday)
            << c.date.y << "-" << c.date.m << "-" << c.date.d;
}

TEST_P(SignInStreak, StepFollowsConsecutiveDays) {
    const SignInCase& c = GetParam();
    // With year 0 no sign-in key is written, so load() meets a store without any earlier sign-in.
    if (c.previous.y) {
        setNow(at(c.previous.y, c.previous.m, c.previous.d, 10));
        store()->setIntegerForKey("PlayerSignInState", c.previousStep);
        store()->setIntegerForKey("LastSignInDay", c.previous.d);
        store()->setIntegerForKey("LastSignInDayByWeek", EveryDaySignInConfig::caculateWeekDay(
                                                             c.previous.y, c.previous.m, c.previous.d));
        // The day of the month, the weekday and the day number must all describe the same date, or
        // the case would test a contradictory store.
        store()->setIntegerForKey("LastSignInDayNumber",
                                  TimeSystem::dayNumber(c.previous.y, c.previous.m - 1, c.previous.d));
    }
    setNow(at(c.today.y, c.today.m, c.today.d, 10));
    // load() does more than read: it returns true when a sign-in is offered, moves the step along
    // and stamps today's date. From step 2 on 30 January it leaves step 3 on 31 January.
    EXPECT_TRUE(signIn()->load());
    EXPECT_EQ(store()->getIntegerForKey("PlayerSignInState", -1), c.expectStep);
    EXPECT_EQ(store()->getIntegerForKey("LastSignInDay", -1), c.today.d);
    EXPECT_EQ(store()->getIntegerForKey("LastSignInDayByWeek", -1),
              EveryDaySignInConfig::caculateWeekDay(c.today.y, c.today.m, c.today.d));

    // A second look the same day offers nothing and writes nothing.
    store()->setIntegerForKey("PlayerSignInState", 99);
    // A new instance has to read the store again, so the answer cannot come from memory. The 99
    // lies outside the steps 0 to 6 and would be replaced if load() moved or repaired the step.
    EveryDaySignInConfig::destroyInstance();
    EXPECT_FALSE(signIn()->load());
    EXPECT_EQ(store()->getIntegerForKey("PlayerSignInState", -1), 99);
}

// The next calendar day adds one to the step, a gap returns it to 0, and 6 is followed by 0. For
// example, 2026-03-02 is a Monday and 2026-03-10 a Tuesday: the weekdays are neighbours, but eight
// days have passed, so step 3 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignInStreak,
    ::testing::Values(SignInCase{"FirstEver", {0, 0, 0}, 0, {2022, 1, 31}, 0},
                      SignInCase{"DayDifference", {2022, 1, 30}, 2, {2022, 1, 31}, 3},
                      SignInCase{"WeekdayDifferenceAcrossMonth", {2022, 1, 31}, 3, {2022, 2, 1}, 4},
                      SignInCase{"SundayToMonday", {2022, 7, 31}, 1, {2022, 8, 1}, 2},
                      SignInCase{"MissedADay", {2022, 2, 1}, 4, {2022, 2, 3}, 0},
                      SignInCase{"AfterSixComesZero", {2022, 2, 1}, 6, {2022, 2, 2}, 0},
                      // Whole dates, not the day of the month or the weekday alone.
                      SignInCase{"SameDayOfTheNextMonth", {2026, 1, 5}, 3, {2026, 2, 5}, 0},
                      SignInCase{"NextWeekdayEightDaysLater", {2026, 3, 2}, 3, {2026, 3, 10}, 0},
                      SignInCase{"SameDateAYearLater", {2025, 3, 2}, 3, {2026, 3, 2}, 0},
                      SignInCase{"AcrossTheYear", {2025, 12, 31}, 5, {2026, 1, 1}, 6},
                      // A damaged step is started over, then moved along as usual.
                      SignInCase{"StepAboveSixStartsOver", {2022, 2, 1}, 9, {2022, 2, 2}, 1},
                      SignInCase{"NegativeStepStartsOver", {2022, 2, 1}, -3, {2022, 2, 2}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A store written before the day number was kept has only the day of the month and the weekday:
// the last sign-in counts as yesterday only when both match yesterday, as today only when both
// match today; from then on the day number is kept.
TEST_F(RulesTest, SignInFromAStoreWithoutTheDayNumber) {
    // Both half-matches must restart the streak. 2 January 2026 shares day 2 with 2 March but is a
    // Friday, not a Monday; 23 February is a Monday too, but its day is 23.
    struct Case {
        const char* name;
        Date last;
        Date today;
        bool offered;
        int step; // after a stored step of 2
    } cases[] = {
        {"Yesterday", {2026, 3, 1}, {2026, 3, 2}, true, 3},
        {"Today", {2026, 3, 2}, {2026, 3, 2}, false, 2},
        {"SameDayOfMonthInJanuary", {2026, 1, 2}, {2026, 3, 2}, true, 0},
        {"SameWeekdayLastWeek", {2026, 2, 23}, {2026, 3, 2}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EveryDaySignInConfig::destroyInstance();
        // An offered sign-in stores the day number, so the key left by the previous case has to go
        // before the store looks like an old one again.
        store()->deleteValueForKey("LastSignInDayNumber");
        store()->setIntegerForKey("PlayerSignInState", 2);
        store()->setIntegerForKey("LastSignInDay", c.last.d);
        store()->setIntegerForKey("LastSignInDayByWeek",
                                  EveryDaySignInConfig::caculateWeekDay(c.last.y, c.last.m, c.last.d));
        setNow(at(c.today.y, c.today.m, c.today.d, 10));
        EXPECT_EQ(signIn()->load(), c.offered);
        EXPECT_EQ(signIn()->getSignInState(), c.step);
        if (c.offered) {
            EXPECT_EQ(store()->getIntegerForKey("LastSignInDayNumber", -1),
                      TimeSystem::dayNumber(c.today.y, c.today.m - 1, c.today.d));
        }
    }
}

// A set has five pieces, and a full set stays on show until the next piece arrives: 5 pieces show
// set 1 with all five, 6 show set 2 with one.
TEST_F(RulesTest, DebrisSets) {
    struct {
        int debris, set, pieces;
        bool set1Complete, set2Complete;
    } cases[] = {{0, 1, 0, false, false}, {4, 1, 4, false, false}, {5, 1, 5, true, false},
                 {6, 2, 1, true, false},  {7, 2, 2, true, false},  {10, 2, 5, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(DebrisCollection::shownSet(c.debris), c.set) << c.debris;
        EXPECT_EQ(DebrisCollection::shownPieces(c.debris), c.pieces) << c.debris;
        EXPECT_EQ(DebrisCollection::isSetComplete(1, c.debris), c.set1Complete) << c.debris;
        EXPECT_EQ(DebrisCollection::isSetComplete(2, c.debris), c.set2Complete) << c.debris;
    }
}

// The plan ends 50 hours after this start. Starting it also stores the end as the last purchase
// time, ahead of the clock.
TEST_F(RulesTest, SuperDiscountPlanFrom2210EndsAt0010ThreeDaysLater) {
    restart();
    setNow(at(2026, 5, 4, 22, 10));
    offer()->startSDGFormPopPlan();
    EXPECT_EQ(offer()->getPlanEndTimeStamp(), at(2026, 5, 7, 0, 10));
    EXPECT_EQ(store()->getIntegerForKey("S_POPSDGFORMUPTOTIMESTAMP", 0), at(2026, 5, 7, 0, 10));
    EXPECT_TRUE(store()->getBoolForKey("S_PopSDGFormPlan", false));
    EXPECT_EQ(store()->getIntegerForKey("S_lastAnyPaySuccessTimestamp", 0), at(2026, 5, 7, 0, 10));
}

TEST_F(RulesTest, SuperDiscountPlanSteps) {
    restart();
    auto* classify = qc::SingletonT<PlayerClassify>::getInstance();
    // A fresh player: the last purchase time is the first start, so a week must pass.
    advance(604799);
    EXPECT_FALSE(offer()->isPopSuperDiscountForm());
    advance(1);
    // This call starts the plan as well as answering, which is why the plan is running right after
    // it.
    EXPECT_TRUE(offer()->isPopSuperDiscountForm());
    EXPECT_TRUE(offer()->isPlanRunning());

    // Shown once today; the button counts down for an hour and gives one more chance.
    offer()->onSuperDiscountFormShown();
    EXPECT_FALSE(offer()->isPopSuperDiscountForm()); // already shown today, and no new plan is due
    // The button's state is worked out by updateSDGBtnState(), so it is called again after each
    // clock change before the button is looked at.
    offer()->updateSDGBtnState();
    EXPECT_TRUE(offer()->isBtnCountingDown());
    EXPECT_EQ(offer()->getBtnCountDownStr(), "60:00");
    // A true answer uses up the extra chance, so the same question asked again gets false.
    EXPECT_TRUE(offer()->isPopSuperDiscountFormByCountingDown());
    EXPECT_FALSE(offer()->isPopSuperDiscountFormByCountingDown());
    advance(3601);
    offer()->updateSDGBtnState();
    EXPECT_FALSE(offer()->isBtnDisplayEnable());

    // Expiry ends the plan and counts as a purchase time.
    setNow(offer()->getPlanEndTimeStamp() + 1);
    offer()->updateSDGBtnState();
    EXPECT_FALSE(offer()->isPlanRunning());
    EXPECT_EQ(store()->getIntegerForKey("S_SDGBTNSTARTTIMESTAMP", 0), -1);
    // The clock is one second past the planned end, yet the time since the last purchase is 0. The
    // next week therefore runs from the moment the expiry was noticed: 604799 seconds later is
    // still too early, and 604800 is enough.
    const int ended = now();
    EXPECT_EQ(classify->getCurTimeTillLastPay(), 0);
    setNow(ended + 604799);
    EXPECT_FALSE(offer()->isPopSuperDiscountForm());
    setNow(ended + 604800);
    EXPECT_TRUE(offer()->isPopSuperDiscountForm());
}

TEST_F(RulesTest, SuperDiscountLevel100StartsOnceAndOtherPurchaseCancelsAtNextDay) {
    restart();
    // Level 100 opens the offer without the week's wait.
    LevelManager::getInstance()->setCurMaxLevel(100);
    EXPECT_TRUE(offer()->isPopSuperDiscountForm());
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing by default.
    EXPECT_FALSE(store()->getBoolForKey("S_SDGPopInHistoryByLv100", true));
    EXPECT_TRUE(offer()->isPlanRunning());

    // The purchase only marks the plan for cancelling. Ending it takes both a later day and a
    // restart, which runs the daily reset.
    qc::SingletonT<PlayerClassify>::getInstance()->StartCheckEventByType(ClassifyEventPaySuccess, 6);
    EXPECT_TRUE(store()->getBoolForKey("S_MAKESURECANCELPLAN", false));
    EXPECT_TRUE(offer()->isPlanRunning()); // runs on until the next day's reset
    advance(86400);
    restart();
    EXPECT_FALSE(store()->getBoolForKey("S_PopSDGFormPlan", true));
    EXPECT_FALSE(store()->getBoolForKey("S_MAKESURECANCELPLAN", true));
    EXPECT_EQ(store()->getIntegerForKey("S_SDGBTNSTARTTIMESTAMP", 0), -1);
}

namespace {

class Debris : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // The tables must be in place before restart(), so that the managers come up with these
        // rewards.
        GameDataFile file = chapterTables({20, 30, 40}, 40);
        file.table(22, {1, 1, 1, 1, 1, 1, 1});
        file.row(22, {0, 0, 100, 1, 2, 0, 0}); // set 1: 100 coins and two single hammers
        file.row(22, {1, 0, 300, 0, 0, 0, 0}); // set 2: 300 coins
        useGameData(file);
        restart();
    }
};

} // namespace

TEST_F(Debris, CompletedSetShowsOnceAndRewardsOnce) {
    auto* data = qc::SingletonT<NewGameData>::getInstance();
    for (int i = 0; i < 4; ++i)
        data->addNewDebris();
    EXPECT_FALSE(DebrisCollection::takeCompletionShow(1));
    EXPECT_TRUE(DebrisCollection::grantSetReward(1).empty());
    // Taking the hints also clears them. Four pieces collected together give the single hint 0,
    // and the piece that completes the set gives 1.
    EXPECT_EQ(DebrisCollection::takeDebrisHints(), (std::vector<int>{0}));

    data->addNewDebris();
    EXPECT_EQ(DebrisCollection::takeDebrisHints(), (std::vector<int>{1}));
    EXPECT_TRUE(DebrisCollection::takeDebrisHints().empty());
    EXPECT_TRUE(DebrisCollection::takeCompletionShow(1));
    EXPECT_FALSE(DebrisCollection::takeCompletionShow(1));
    EXPECT_TRUE(store()->getBoolForKey("DebrisCompleteType1", false));

    // The reward is separate from the completion show, so it can still be granted after the show
    // was taken. Item 0 is coins, and item 1 lands in prop 0, one number lower.
    const auto granted = DebrisCollection::grantSetReward(1);
    EXPECT_EQ(granted, (std::vector<std::pair<int, int>>{{0, 100}, {1, 2}}));
    EXPECT_EQ(GameData::getInstance()->getGold(), 100);
    EXPECT_EQ(GameData::getInstance()->getProp(static_cast<GamePropsType>(0)), 2);
    EXPECT_TRUE(DebrisCollection::grantSetReward(1).empty());
    EXPECT_TRUE(DebrisCollection::grantSetReward(2).empty());

    // A tip that cannot open grants nothing and leaves the set to be rewarded later.
    for (int i = 0; i < 5; ++i)
        data->addNewDebris();
    // A hook returning false stands for a tip that did not open; the reward flag must then stay
    // unset, so the grant after the hook is removed still pays out.
    ProgressHooks::rewardTip() = [](int, int) { return false; };
    EXPECT_TRUE(DebrisCollection::grantSetReward(2).empty());
    EXPECT_FALSE(data->isGetAllDebris_2Reward());
    ProgressHooks::rewardTip() = nullptr;
    EXPECT_EQ(DebrisCollection::grantSetReward(2), (std::vector<std::pair<int, int>>{{0, 300}}));
    restart();
    // 100 coins from set 1 and 300 from set 2, read after a restart to show that both grants were
    // stored.
    EXPECT_EQ(store()->getIntegerForKey("Gold", 0), 400);
    EXPECT_TRUE(qc::SingletonT<NewGameData>::getInstance()->isGetAllDebris_2Reward());
}

TEST_F(RulesTest, SignInGrantsTheStepsRewards) {
    GameDataFile file;
    file.table(7, {1, 1, 1, 1, 1, 1});
    file.row(7, {0, 50, 1, 0, 2, 1}); // step 0: 50 coins, (no single hammer), one cross hammer
    // The second row differs from the first, so paying out the wrong step would show up as 80
    // coins instead of 50.
    file.row(7, {0, 80, 0, 0, 0, 0});
    useGameData(file);
    restart();
    // On an empty store load() settles on step 0, which selects the first row for the reward
    // below.
    ASSERT_TRUE(signIn()->load());
    std::vector<std::pair<int, int>> tips;
    ProgressHooks::rewardTip() = [&tips](int item, int count) {
        tips.emplace_back(item, count);
        return true;
    };
    // The row is read as pairs of item and count: (0, 50), (1, 0) and (2, 1). The pair with count
    // 0 appears neither in the result nor among the tips.
    EXPECT_EQ(signIn()->getSignInReward(), (std::vector<std::pair<int, int>>{{0, 50}, {2, 1}}));
    EXPECT_EQ(tips, (std::vector<std::pair<int, int>>{{0, 50}, {2, 1}}));
    EXPECT_EQ(store()->getIntegerForKey("Gold", 0), 50);
    EXPECT_EQ(GameData::getInstance()->getProp(PropCrossHammer), 1);
}
