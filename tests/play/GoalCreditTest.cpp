// Goal credit as a player's line earns it: every piece the line destroys credits each goal it
// serves once, whatever else the goal list holds (a score goal, a second goal of the same colour,
// a specials goal beside the colour goal).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "play/LevelController.h"
#include "support/BoardPrinter.h"

using playtest::PlayScenario;

namespace {

// The swap-free pattern without entrances, so nothing random drops in: (0,2)-(0,3) lines up three
// colour-1 pieces in row 0, columns 0-2; (2,5)-(2,6) is a spare swap so the board is not dead
// after the first (a reshuffle could line pieces up and credit them too). `column0Special`
// puts a vertical-line special of colour 1 at (0,0) with nothing above it, so that the special
// clears only itself when it goes off.
LevelBuilder lineOfThree(const std::vector<std::pair<int, int>>& goals, bool column0Special) {
    LevelBuilder b = LevelBuilder::plain();
    LevelBoard& board = *b.boards[0];
    board.entrances.clear();
    playtest::fillPattern(board);
    board.cell(0, 1).piece = 1;
    board.cell(2, 4).piece = 3;
    if (column0Special) {
        board.cell(0, 0).piece = VERTICAL_1;
        for (int r = 1; r < 9; ++r) board.cell(r, 0) = LevelCell::voidCell();
    }
    b.goals = goals;
    return b;
}

struct CreditCase {
    const char* name;
    std::vector<std::pair<int, int>> goals; // file ids: 10 score, 50 vertical specials
    bool column0Special;
    std::vector<int> progress; // per goal once the board is at rest; -1: not checked (score)
};

void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.name; }

class GoalCredit : public ::testing::TestWithParam<CreditCase> {};

TEST_P(GoalCredit, EachDestroyedPieceCreditsEachGoalOnce) {
    const CreditCase& cc = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(lineOfThree(cc.goals, cc.column0Special)));
    ASSERT_TRUE(s.start(false));
    const sim::SwapOutcome swap = s.game().swap({0, 2, 0, 3});
    ASSERT_TRUE(swap.accepted) << "code " << swap.code << "\n" << BoardPrinter::pieces(s.board());
    ASSERT_TRUE(s.game().waitAtRest());
    LevelController& c = s.controller();
    ASSERT_EQ(c.targets.size(), cc.progress.size());
    for (size_t i = 0; i < cc.progress.size(); ++i) {
        if (cc.progress[i] < 0) continue;
        EXPECT_EQ(c.targets[i].progress, cc.progress[i]) << "goal " << i << " (" << c.targets[i].targetId << ")";
    }
    if (c.targets.front().targetId == TARGET_SCORE) {
        EXPECT_EQ(c.targets.front().progress, c.score);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoalCredit,
    ::testing::Values(
        CreditCase{"colourBesideScore", {{10, 100000}, {1, 20}}, false, {-1, 3}},
        CreditCase{"scoreAfterColour", {{1, 20}, {10, 100000}}, false, {3, -1}},
        CreditCase{"twoGoalsOfOneColour", {{1, 20}, {1, 20}}, false, {3, 3}},
        // The special counts once for its colour and once for the specials goal.
        CreditCase{"specialForColourAndSpecials", {{1, 20}, {50, 5}}, true, {3, 1}},
        CreditCase{"specialWithScoreGoal", {{10, 100000}, {50, 5}, {1, 20}}, true, {-1, 1, 3}}),
    [](const ::testing::TestParamInfo<CreditCase>& info) { return std::string(info.param.name); });

} // namespace
