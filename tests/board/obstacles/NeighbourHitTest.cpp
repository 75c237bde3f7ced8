// What a player's line does to the obstacles beside it: blocks and boxes lose one layer in place,
// rocks, add-moves pieces, shells and infected pieces break, crowns and treasures are untouched.

#include <gtest/gtest.h>

#include "support/ObstacleMoveScenario.h"
#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "board/pieces/BoxSprite.h"
#include "engine/base/RefPtr.h"
#include "play/LevelController.h"

using namespace playtest;

namespace {

// (1,1) stands right above the middle of the first swap's line of three. A treasure there falls
// into the line's gap, the others stay.
struct HitCase {
    const char* name;
    int piece, top;       // laid at (1,1)
    int goal;             // a goal of this kind, needing 5
    int pieceAfter;       // kind left at (1,1); -1 = the obstacle is gone from the board
    int topIdAfter;       // (1,1)'s cover value afterwards
    int goalProgress;
    int movesLeft;
};

class NeighbourHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(NeighbourHit, OneLayerPerLine) {
    const HitCase& c = GetParam();
    LevelBuilder b = obstacleLevel(c.goal, 5);
    b.boards[0]->cell(1, 1).piece = c.piece;
    b.boards[0]->cell(1, 1).top = c.top;
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, b, 2));
    Board& board = s.board();
    engine::RefPtr<BoxSprite> before(board.getCandy(1, 1)); // a broken piece leaves the scene
    ASSERT_NE(before.get(), nullptr);

    ASSERT_TRUE(playMove(s, kFirstSwap));
    if (c.pieceAfter < 0) {
        EXPECT_TRUE(before->destroyed) << boardText(s);
        EXPECT_EQ(countPieces(board, c.piece), 0) << boardText(s);
    } else {
        EXPECT_FALSE(before->destroyed) << boardText(s);
        EXPECT_TRUE(board.containsSprite(before.get()));
        EXPECT_EQ(before->kind, c.pieceAfter);
    }
    EXPECT_EQ(board.getCellInfo(1, 1)->topId, c.topIdAfter);
    EXPECT_EQ(s.controller().targets.at(0).progress, c.goalProgress);
    EXPECT_EQ(s.controller().movesLeft, c.movesLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NeighbourHit,
    ::testing::Values(HitCase{"block", BLOCK_4, 0, 2, BLOCK_3, 0, 0, 19},
                      HitCase{"rock", ROCK, 0, ROCK, -1, 0, 1, 19},
                      HitCase{"addMoves", ADD_MOVES, 0, 2, -1, 0, 0, 22},
                      HitCase{"shell", SHELL, 0, SHELL, -1, 0, 1, 19},
                      HitCase{"infected", INFECTION_SON, 0, 2, -1, 0, 0, 19},
                      HitCase{"crown", CROWN, 0, CROWN, CROWN, 0, 0, 19},
                      HitCase{"treasure", TREASURE, 0, TREASURE, TREASURE, 0, 0, 19},
                      HitCase{"box", 4, TBOX_2, 2, 4, TBOX_1, 0, 19},
                      HitCase{"lastBox", 4, TBOX_1, 2, 4, 0, 0, 19},
                      HitCase{"mask", 4, MASK, 2, 4, MASK, 0, 19}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

} // namespace
