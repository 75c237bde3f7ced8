// A swap played through the simulator's path on a laid-out board without entrances, until the
// board is at rest again: what the player's line leaves (the special and its cell), the score of
// every wave and the piece score the turn ends with.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"
#include "support/BoardPrinter.h"

using playtest::PlayScenario;

namespace {

// The lowest rows of a board (top one first), each padded to nine cells with empty ones; the rows
// above stay empty. No entrances: nothing new drops in.
LevelBuilder laidOut(std::vector<std::string> low) {
    LevelBuilder b;
    b.setMoves(20).addGoal(6, 100);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    std::vector<std::string> rows;
    for (int r = 0; r < 9 - static_cast<int>(low.size()); ++r) rows.push_back("0 0 0 0 0 0 0 0 0");
    for (std::string& line : low) {
        std::istringstream in(line);
        std::string token, out;
        int n = 0;
        while (in >> token) out += (n++ ? " " : "") + token;
        for (; n < 9; ++n) out += (n ? " 0" : "0");
        rows.push_back(out);
    }
    std::string error;
    EXPECT_TRUE(b.addBoard(0, 0).setRows(rows, &error)) << error;
    return b;
}

struct TurnCase {
    const char* name;
    std::vector<std::string> low; // lowest rows, top one first
    int r1, c1, r2, c2;           // the piece at (r1,c1) is dragged onto (r2,c2)
    int score;                    // once the board is at rest again
    int pieceScore;               // 10 for the swap's own wave, +5 after every wave
    int specialRow, specialCol, specialKind; // -1: no special expected
};

class SwapTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(SwapTurn, WavesScoreAndPlaceTheirSpecial) {
    const TurnCase& tc = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(laidOut(tc.low)));
    ASSERT_TRUE(s.start(false));
    ASSERT_FALSE(s.board().hasMatch());
    const sim::SwapOutcome swap = s.game().swap({tc.r1, tc.c1, tc.r2, tc.c2});
    ASSERT_TRUE(swap.accepted) << "code " << swap.code;
    ASSERT_TRUE(s.waitSettled());
    LevelController& c = s.controller();
    EXPECT_EQ(c.score, tc.score) << BoardPrinter::pieces(s.board());
    EXPECT_EQ(c.pieceScore, tc.pieceScore);
    EXPECT_EQ(c.movesLeft, 19);
    if (tc.specialRow >= 0) {
        BoxSprite* special = s.board().getCandy(tc.specialRow, tc.specialCol);
        ASSERT_NE(special, nullptr) << BoardPrinter::pieces(s.board());
        EXPECT_EQ(special->kind, tc.specialKind) << BoardPrinter::pieces(s.board());
    }
    EXPECT_FALSE(s.board().hasMatch());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwapTurn,
    ::testing::Values(
        // Three in a row: the middle piece carries 2 x 10.
        TurnCase{"three", {"3 4 1 3 4 3 4 3 4", "1 1 2 5 6 5 6 5 6"}, 1, 2, 0, 2, 20, 15, -1, -1, 0},
        // The line's column drops a 3 next to two resting 3s: the next wave's middle is worth 2 x 15.
        TurnCase{"cascade", {"4 5 3 6 1 6 5 6 5", "3 3 1 1 2 5 6 5 6"}, 1, 4, 0, 4, 50, 20, -1, -1, 0},
        // Both dragged pieces make a line: two groups of the same wave, 2 x 10 each.
        TurnCase{"both", {"3 3 1 4 5 4 5 4 5", "1 1 3 5 6 5 6 5 6"}, 1, 2, 0, 2, 40, 15, -1, -1, 0},
        // The middle of the line is under a mask: the mask takes the hit, and the line's 2 x 10 with
        // it; only the mask's own 10 is scored, and the piece stays.
        TurnCase{"masked", {"3 4 1 3 4 3 4 3 4", "1 1/0/120 2 5 6 5 6 5 6"}, 1, 2, 0, 2, 10, 15, 0, 1, 1},
        // Four in a row: a vertical-line special where the dragged piece went, 4 x 10.
        TurnCase{"four", {"3 4 1 3 4 3 4 3 4", "1 1 2 1 5 6 5 6 5"}, 1, 2, 0, 2, 40, 15, 0, 2, 50},
        // Only the piece pushed aside makes the line (code 2): the special is left where it went.
        TurnCase{"pushed", {"2 2 1 2 5 6 5 6 5", "3 4 2 5 6 5 6 5 6"}, 1, 2, 0, 2, 40, 15, 1, 2, 51},
        // Five in a row: a five, 5 x 10.
        TurnCase{"five", {"3 4 1 3 4 3 4 3 4", "1 1 2 1 1 5 6 5 6"}, 1, 2, 0, 2, 50, 15, 0, 2, 80},
        // An L of five closed by a sideways drag: a bomb in the dragged piece's cell.
        TurnCase{"corner", {"4 5 1 5 4 5 4 5 4", "5 4 1 4 5 6 5 6 5", "1 1 3 1 6 5 6 5 6"}, 0, 3, 0, 2, 50, 15, 0, 2,
                 70},
        // The swap's column of three lets a 3 fall three cells beside three resting 3s: the row of
        // four (anchored at the corner, which did not move) leaves its special at the fallen piece.
        TurnCase{"fallen", {"0 3", "4 5 1 6 4 6 4 6 4", "5 1 6 5 6 5 6 5 6", "3 1 3 3 5 6 5 6 5"}, 2, 2, 2, 1, 80, 20, 0,
                 1, 52}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A destroyed piece credits each goal it serves once: a special beside a specials goal counts
// once for its colour goal (as its plain colour) and once for the specials goal.
TEST(GoalCredit, SpecialCountsOnceForEachGoal) {
    LevelBuilder b = laidOut({"4 5 3 6 4 6 4 6 4", "52 3 2 4 5 6 5 6 5"});
    b.goals = {{3, 50}, {50, 5}}; // colour 3; vertical-line specials (file id 50)
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.start(false));
    ASSERT_TRUE(s.game().swap({1, 2, 0, 2}).accepted);
    ASSERT_TRUE(s.waitSettled());
    const LevelController& c = s.controller();
    ASSERT_EQ(c.targets.size(), 2u);
    EXPECT_EQ(c.targets[0].progress, 3) << "two plain 3s and the special, once each";
    EXPECT_EQ(c.targets[1].targetId, TARGET_VERTICAL);
    EXPECT_EQ(c.targets[1].progress, 1);
}

} // namespace
