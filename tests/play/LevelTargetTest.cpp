/*
 * Checks how a goal's progress reacts to one offered id, and how a score goal follows a score kept
 * outside it. A table row gives the goal, the id and the expected progress, and the test builds a
 * fresh target of 10 for it. The score test hands the target the address of its own int and
 * changes that int between offers.
 */
#include <gtest/gtest.h>

#include "play/LevelTarget.h"

namespace {

struct AcceptCase {
    int targetId;
    int offered;
    int counted; // progress after one offer
};

class LevelTargetAccept : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(LevelTargetAccept, CountsByTheGoalTable) {
    const AcceptCase& c = GetParam();
    int score = 0;
    LevelTarget target(c.targetId, 10, &score);
    target.accept(static_cast<CandyAndTargetID>(c.offered));
    EXPECT_EQ(target.progress, c.counted) << "goal " << c.targetId << " offered " << c.offered;
}

INSTANTIATE_TEST_SUITE_P(Table, LevelTargetAccept,
                         ::testing::Values(AcceptCase{3, 3, 1}, AcceptCase{3, 4, 0}, AcceptCase{3, 52, 1},
                                           AcceptCase{3, 62, 1}, AcceptCase{3, 72, 1}, AcceptCase{3, 192, 1},
                                           AcceptCase{3, 80, 0}, AcceptCase{6, 55, 1}, AcceptCase{20, 20, 1},
                                           AcceptCase{20, 21, 0}, AcceptCase{90, 90, 1}, AcceptCase{130, 130, 1},
                                           AcceptCase{410, 410, 1}, AcceptCase{80, 80, 1}, AcceptCase{132, 53, 1},
                                           AcceptCase{132, 63, 0}, AcceptCase{133, 60, 1}, AcceptCase{134, 75, 1},
                                           AcceptCase{134, 55, 0}, AcceptCase{999, 999, 0}, AcceptCase{21, 21, 0}));

TEST(LevelTarget, ScoreGoalTakesTheCurrentScore) {
    int score = 730;
    LevelTarget target(131, 1000, &score);
    target.accept(COLOR_1);
    EXPECT_EQ(target.progress, 730);
    score = 1200;
    // Progress is replaced, not added to: after 730 the second offer gives 1200, not 1930, and
    // 1200 reaches the 1000 asked for.
    target.accept(ROCK);
    EXPECT_EQ(target.progress, 1200);
    EXPECT_TRUE(target.isComplete());
}

} // namespace
