/*
 * Checks how lives refill over time, how the unlimited period and the free video spacing end, and
 * what is kept across a restart. Tests that need a particular starting state store it before
 * load(), then move the test clock with advance() and call tickLives(), since time is only turned
 * into lives on a tick. Expected values sit right at the boundaries, one second before and exactly
 * on them. Outcomes are read from the manager and from the settings keys.
 */
#include "RulesFixture.h"

#include "engine/Settings.h"
#include "progress/LifeManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"

#include <string>
#include <vector>

namespace {

LifeManager* lives() {
    return qc::SingletonT<LifeManager>::getInstance();
}
engine::Settings* store() {
    return engine::Settings::getInstance();
}

struct RefillCase {
    const char* name;
    int lives;
    // Seconds between the stored refill start and the current test time.
    int refillAgo;
    int expectLives;
    int expectRefillShift;  // how far the refill start moved; -1 = cleared to 0
    const char* expectText; // null: not checked (the granting tick shows the old elapsed time)
};

// Combines the shared fixture with the parameter access that GetParam() needs.
class LivesRefill : public RulesTest, public ::testing::WithParamInterface<RefillCase> {};

} // namespace

TEST_P(LivesRefill, FirstTickGrantsWhatTimeEarned) {
    const RefillCase& c = GetParam();
    const int start = now() - c.refillAgo;
    // Both keys must be in the store before load() reads them.
    store()->setIntegerForKey("NLife", c.lives);
    store()->setIntegerForKey("RefreshLifeTimeStamp", start);
    lives()->load();
    tickLives();

    EXPECT_EQ(lives()->getLifeNum(), c.expectLives);
    const int expectStart = c.expectRefillShift < 0 ? 0 : start + c.expectRefillShift;
    // No case expects -7, so a missing key fails the check instead of passing as a cleared 0.
    EXPECT_EQ(store()->getIntegerForKey("RefreshLifeTimeStamp", -7), expectStart);
    EXPECT_EQ(store()->getIntegerForKey("NLife", -7), c.expectLives);
    if (c.expectText) {
        EXPECT_EQ(lives()->getTimeStr(), c.expectText);
    }
}

// One life takes 1800 s, so 5400 s from zero gives three. FullAtOnce earns five on top of one but
// stops at 5 and clears the start in the same tick. HalfHour also reaches 5, yet its start moves
// by 1800 and is not cleared on that tick. Seven bought lives are kept, not cut down to five.
INSTANTIATE_TEST_SUITE_P(Cases, LivesRefill,
                         ::testing::Values(RefillCase{"OneSecondShort", 4, 1799, 4, 0, "00:01"},
                                           RefillCase{"HalfHour", 4, 1800, 5, 1800, "00:00"},
                                           RefillCase{"ThreeLives", 0, 5400, 3, 5400, nullptr},
                                           RefillCase{"FullAtOnce", 1, 9000, 5, -1, nullptr},
                                           RefillCase{"OverFiveAfterPurchase", 7, 600, 7, -1, "FULL"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesTest, LivesHalfHourThenFull) {
    store()->setIntegerForKey("NLife", 4);
    store()->setIntegerForKey("RefreshLifeTimeStamp", now() - 1799);
    lives()->load();
    tickLives();
    EXPECT_EQ(lives()->getLifeNum(), 4);
    EXPECT_EQ(lives()->getTimeStr(), "00:01");
    advance(1);
    tickLives();
    EXPECT_EQ(lives()->getLifeNum(), 5);
    // The granting tick does not yet show the full state. This second tick brings the "FULL" text
    // and clears the refill start.
    tickLives();
    EXPECT_EQ(lives()->getTimeStr(), "FULL");
    EXPECT_EQ(store()->getIntegerForKey("RefreshLifeTimeStamp", -7), 0);
}

TEST_F(RulesTest, LivesUnlimitedPeriodEndsAt7199) {
    store()->setIntegerForKey("NLife", 2);
    lives()->load();
    const int bought = now();
    lives()->setUnlimitLifeType(true);
    // At 7198 s the period still runs, so minusLife() takes nothing and 2 lives remain. One second
    // later the tick ends it and the next minusLife() counts.
    advance(7198);
    tickLives();
    lives()->minusLife(1);
    EXPECT_TRUE(lives()->isUnLimitLifeType());
    EXPECT_EQ(lives()->getLifeNum(), 2);

    advance(1);
    tickLives();
    EXPECT_FALSE(lives()->isUnLimitLifeType());
    EXPECT_FALSE(store()->getBoolForKey("IsUnlimitedLifeType", true));
    // Ending the period clears the flag but keeps the purchase time in the store.
    EXPECT_EQ(store()->getIntegerForKey("RefreshLifeTimeUnlimitedStamp", 0), bought);
    lives()->minusLife(1);
    EXPECT_EQ(lives()->getLifeNum(), 1);
}

TEST_F(RulesTest, LivesFreeVideoSpacingAndGrantsAboveFive) {
    lives()->load();
    EXPECT_TRUE(lives()->isEnableReplyLifeByFreeAD());
    lives()->rewardLifeByVideo();
    // Without stored lives load() starts at 5, and the video reward goes on top, so the refill
    // limit of five does not apply here.
    EXPECT_EQ(lives()->getLifeNum(), 6);
    // The spacing is 43200 s, twelve hours: refused one second before and allowed exactly on it.
    advance(43199);
    EXPECT_FALSE(lives()->isEnableReplyLifeByFreeAD());
    advance(1);
    EXPECT_TRUE(lives()->isEnableReplyLifeByFreeAD());
    lives()->minusLife(7); // more than held: ignored
    EXPECT_EQ(lives()->getLifeNum(), 6);
}

TEST_F(RulesTest, LivesSurviveRestart) {
    lives()->load();
    lives()->minusLife(2);
    tickLives(); // starts the refill
    const int refillStart = now();
    // Marks the free video as just used, so the refusal after the restart shows that this time was
    // stored.
    lives()->refreshReplyLifeByFreeAdTimeStamp();
    restart();
    EXPECT_EQ(lives()->getLifeNum(), 3);
    EXPECT_EQ(lives()->getRefreshLifeTimeStamp(LifeReplyNormal), refillStart);
    EXPECT_FALSE(lives()->isEnableReplyLifeByFreeAD());
}

TEST_F(RulesTest, LivesRefreshEventsInOrder) {
    std::vector<std::string> raised;
    auto* ui = qc::UIManager::getInstance();
    // The event name is captured by value because the loop variable changes, while the list is
    // captured by reference so all four callbacks append to it. Registering before load() means
    // the expected order covers events from both calls below.
    for (const char* event :
         {"UpdateLifeMainFormUI", "UpdateLifeShopFormUI", "UpdateStandyFormUI", "UpdateMinusLifrTipFormUI"})
        ui->registerUIRefreshFunctionWithName(event, this, [&raised, event] { raised.push_back(event); });
    lives()->load();
    lives()->minusLife(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"UpdateLifeMainFormUI", "UpdateLifeShopFormUI",
                                                "UpdateStandyFormUI", "UpdateMinusLifrTipFormUI"}));
}
