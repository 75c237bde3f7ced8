// Belts and treasures as the player meets them: after a move the belt carries its loads one cell
// on, covers included, and a treasure is collected only where it stands on an exit, whether it
// fell there or the belt brought it.

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "support/ObstacleMoveScenario.h"
#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using namespace playtest;

namespace {

using Cell = std::pair<int, int>; // (row, column)

// A clockwise ring of eight cells round (4,4), away from both swaps' lines; in this order each
// cell passes its load to the next. With the pattern's colours, one turn of the ring makes no line.
const std::vector<std::pair<Cell, int>> kRing = {
    {{5, 3}, CONVOYER_CR}, {{5, 4}, CONVOYER_START_R}, {{5, 5}, CONVOYER_CD}, {{4, 5}, CONVOYER_D},
    {{3, 5}, CONVOYER_CL}, {{3, 4}, CONVOYER_L},       {{3, 3}, CONVOYER_CU}, {{4, 3}, CONVOYER_U},
};

Cell nextOnRing(const Cell& cell) {
    for (size_t i = 0; i < kRing.size(); ++i)
        if (kRing[i].first == cell) return kRing[(i + 1) % kRing.size()].first;
    return cell;
}

LevelBuilder ringLevel(int goalId, int goalCount) {
    LevelBuilder b = obstacleLevel(goalId, goalCount);
    for (const auto& [cell, kind] : kRing) b.boards[0]->cell(cell.first, cell.second).bottom = kind;
    return b;
}

int progressOf(PlayScenario& s) { return s.controller().targets.at(0).progress; }

class BeltLoads : public ::testing::TestWithParam<std::vector<Cell>> {};

TEST_P(BeltLoads, EveryLoadMovesOneCellAndNoCellHoldsTwo) {
    LevelBuilder b = ringLevel(COLOR_6, 99);
    for (const Cell& c : GetParam()) b.boards[0]->cell(c.first, c.second).top = MASK;
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, b));
    Board& board = s.board();
    std::map<Cell, BoxSprite*> pieces, covers;
    for (const auto& [cell, kind] : kRing) {
        pieces[cell] = board.getCandy(cell.first, cell.second);
        covers[cell] = board.getTop(cell.first, cell.second);
        ASSERT_NE(pieces[cell], nullptr);
    }

    ASSERT_TRUE(playMove(s, kFirstSwap));
    for (const auto& [cell, kind] : kRing) {
        const Cell to = nextOnRing(cell);
        EXPECT_EQ(board.getCandy(to.first, to.second), pieces[cell])
            << "piece from (" << cell.first << "," << cell.second << ")\n" << boardText(s);
        EXPECT_EQ(board.getTop(to.first, to.second), covers[cell]);
        EXPECT_EQ(board.getCellInfo(to.first, to.second)->topId, covers[cell] ? MASK : 0)
            << "top value of (" << to.first << "," << to.second << ")";
    }
    std::map<Cell, int> perCell;
    for (const auto& p : board.getPieces()) ++perCell[{p->row, p->col}];
    for (const auto& [cell, n] : perCell) EXPECT_EQ(n, 1) << "(" << cell.first << "," << cell.second << ")";
}

INSTANTIATE_TEST_SUITE_P(Table, BeltLoads,
                         ::testing::Values(std::vector<Cell>{},                 // pieces only
                                           std::vector<Cell>{{5, 3}},           // a mask rides
                                           std::vector<Cell>{{5, 3}, {5, 4}},   // one follows another
                                           std::vector<Cell>{{4, 3}, {3, 4}})); // apart on the ring

struct FallCase {
    Cell exit;
    bool collected;
};

class TreasureFall : public ::testing::TestWithParam<FallCase> {};

TEST_P(TreasureFall, CollectedOnlyWhereItLandsOnAnExit) {
    // The treasure over (0,1) falls into it when the first swap's line clears.
    const FallCase& c = GetParam();
    LevelBuilder b = obstacleLevel(TREASURE, 2);
    b.boards[0]->cell(1, 1).piece = TREASURE;
    b.boards[0]->exit(c.exit.second, c.exit.first);
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, b));
    Board& board = s.board();
    BoxSprite* treasure = board.getCandy(1, 1);

    ASSERT_TRUE(playMove(s, kFirstSwap));
    EXPECT_EQ(countPieces(board, TREASURE), c.collected ? 0 : 1) << boardText(s);
    EXPECT_EQ(progressOf(s), c.collected ? 1 : 0);
    if (!c.collected) {
        EXPECT_EQ(board.getCandy(0, 1), treasure);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TreasureFall,
                         ::testing::Values(FallCase{{0, 1}, true}, FallCase{{0, 8}, false}));

TEST(BeltTreasure, CarriedOntoAnExitIsCollected) {
    // The exit is the next belt cell; the first cell is an ordinary one on the ring.
    LevelBuilder b = ringLevel(TREASURE, 2);
    b.boards[0]->cell(5, 3).piece = TREASURE;
    b.boards[0]->exit(4, 5);
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, b));
    Board& board = s.board();
    BoxSprite* treasure = board.getCandy(5, 3);
    ASSERT_NE(treasure, nullptr);
    ASSERT_EQ(treasure->kind, TREASURE);

    ASSERT_TRUE(playMove(s, kFirstSwap));
    EXPECT_TRUE(treasure->destroyed) << boardText(s);
    EXPECT_EQ(countPieces(board, TREASURE), 0);
    EXPECT_EQ(progressOf(s), 1);
}

} // namespace
