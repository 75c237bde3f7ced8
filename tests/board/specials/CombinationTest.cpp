// Every swap of two specials resolves and leaves the board settled and not busy; the line and
// bomb waves come at their times.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/SpecialsTestSupport.h"
#include "play/LevelController.h"

using playtest::PlayScenario;
using spectest::DestroyWatch;

namespace {

// Swaps two pieces at (4,4) and (4,5) of a patterned level and steps frames until the board comes
// to rest. The table test puts each pair through the same checks: outcome code, one move spent,
// some score and an idle board. The two tests after it follow one pairing each with a
// DestroyWatch, made before the swap, which tells whether and at which frame a cell was destroyed.
// After the swap the first piece stands in (4,5), and distances are counted from there.
struct PairCase {
    const char* name;
    int first, second; // kinds at (4,4) and (4,5); the pattern has colours 1 and 3 there
    int code;
};

class Combination : public ::testing::TestWithParam<PairCase> {};

TEST_P(Combination, ResolvesAndLeavesTheBoardSettled) {
    const PairCase& c = GetParam();
    LevelBuilder level = spectest::patternLevel({{4, 4, c.first}, {4, 5, c.second}});
    level.boards[0]->entrancesAlongTop();
    PlayScenario s;
    ASSERT_TRUE(s.load(level));
    ASSERT_TRUE(s.start(false));
    LevelController& lc = s.controller();
    // Read before the swap, which spends the move.
    const int moves = lc.movesLeft;
    const sim::SwapOutcome swap = s.game().swap({4, 4, 4, 5});
    ASSERT_EQ(swap.code, c.code);
    ASSERT_TRUE(swap.accepted);
    ASSERT_TRUE(s.waitSettled());
    EXPECT_FALSE(s.board().isBusy);
    EXPECT_EQ(s.board().getBoardState(), 0);
    EXPECT_EQ(lc.movesLeft, moves - 1);
    EXPECT_GT(lc.score, 0);
}

// Order matters for a five and a line: five first gives 3, line first gives 4. A line and a bomb
// give 6 either way round. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, Combination,
                         ::testing::Values(PairCase{"FiveAndLine", 80, 52, 3}, PairCase{"LineAndFive", 50, 80, 4},
                                           PairCase{"FiveAndPlain", 80, 3, 3}, PairCase{"TwoLines", 50, 62, 5},
                                           PairCase{"HorizontalAndBomb", 60, 72, 6},
                                           PairCase{"BombAndVertical", 70, 52, 6}, PairCase{"TwoBombs", 70, 72, 7},
                                           PairCase{"TwoFives", 80, 80, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rounds to the nearest frame, because a product such as 1.9 x 60 can land just under 114 and
// would lose a frame if cut off.
int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

TEST(LineAndBomb, RowsAtOnePointSixSecondsThenColumnsAtTwoPointFour) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel({{4, 4, 60}, {4, 5, 72}})));
    ASSERT_TRUE(s.start(false));
    DestroyWatch watch(s.board());
    ASSERT_EQ(s.game().swap({4, 4, 4, 5}).code, 6);
    // The horizontal piece is now in (4,5): rows 3-5 through column 5 first.
    watch.stepFor(s, 12 + framesFor(2.0));
    EXPECT_TRUE(s.board().isBusy);
    watch.stepFor(s, framesFor(1.0));
    // 12 frames for the swap, then 0.06 s per cell of distance. Column 0 is five away from column
    // 5: 1.6 + 0.30 = 1.9 s, or 114 frames, which makes frame 126.
    EXPECT_NEAR(watch.frameOf(3, 0), 12 + framesFor(1.6 + 5 * 0.06), 1);
    EXPECT_NEAR(watch.frameOf(5, 8), 12 + framesFor(1.6 + 3 * 0.06), 1);
    EXPECT_NEAR(watch.frameOf(0, 6), 12 + framesFor(2.4 + 4 * 0.06), 1);
    EXPECT_NEAR(watch.frameOf(8, 4), 12 + framesFor(2.4 + 4 * 0.06), 1);
    // The corners lie outside rows 3-5 and columns 4-6, so neither wave may reach them.
    EXPECT_FALSE(watch.destroyed(0, 0));
    EXPECT_FALSE(watch.destroyed(8, 8));
    ASSERT_TRUE(s.waitSettled());
    EXPECT_FALSE(s.board().isBusy);
}

TEST(BombPair, ClearsTheFiveByFiveSquareAroundTheFirstPiece) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel({{4, 4, 70}, {4, 5, 72}})));
    ASSERT_TRUE(s.start(false));
    DestroyWatch watch(s.board());
    ASSERT_EQ(s.game().swap({4, 4, 4, 5}).code, 7);
    auto insideGone = [&] {
        for (int r = 2; r <= 6; ++r)
            for (int c = 3; c <= 7; ++c)
                if (!watch.destroyed(r, c)) return false;
        return true;
    };
    // Stops after 600 frames, so a blast that falls short fails the ASSERT below and doesn't loop
    // forever.
    for (int i = 0; i < 600 && !insideGone(); ++i) watch.step(s);
    ASSERT_TRUE(insideGone());
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            // Checked as soon as the square is gone, before waitSettled lets the board go on
            // changing.
            if (r < 2 || r > 6 || c < 3 || c > 7) EXPECT_FALSE(watch.destroyed(r, c)) << r << "," << c;
        }
    ASSERT_TRUE(s.waitSettled());
    EXPECT_FALSE(s.board().isBusy);
}

} // namespace
