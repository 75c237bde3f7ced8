// The simulator's wait after a swap, as its run command uses it: what the move set off at its
// rest (a belt carrying its loads, an infection on its way) belongs to the move, so the reported
// board must show it done.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/ObstacleMoveScenario.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using namespace playtest;

namespace {

using Cell = std::pair<int, int>; // (row, column)

// A clockwise ring round (4,4), each cell passing its load to the next in this order.
const std::vector<std::pair<Cell, int>> kRing = {
    {{5, 3}, CONVOYER_CR}, {{5, 4}, CONVOYER_START_R}, {{5, 5}, CONVOYER_CD}, {{4, 5}, CONVOYER_D},
    {{3, 5}, CONVOYER_CL}, {{3, 4}, CONVOYER_L},       {{3, 3}, CONVOYER_CU}, {{4, 3}, CONVOYER_U},
};

// The run command: a swap, then one wait for the controller to settle, then the report.
bool swapAsTheRunCommand(PlayScenario& s, const sim::SwapRequest& swap) {
    if (!s.game().waitAtRest()) return false;
    if (!s.game().swap(swap).accepted) return false;
    return s.game().waitAtRest();
}

TEST(SimRest, TheMoveThatEndsTheRunIsReportedWithItsBeltAndInfectionDone) {
    LevelBuilder b = obstacleLevel(2, 50);
    for (const auto& [cell, kind] : kRing) b.boards[0]->cell(cell.first, cell.second).bottom = kind;
    b.boards[0]->cell(8, 8).piece = INFECTION_BLOCK;
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, b));
    Board& board = s.board();
    std::vector<BoxSprite*> before;
    for (const auto& entry : kRing) before.push_back(board.getCandy(entry.first.first, entry.first.second));

    ASSERT_TRUE(swapAsTheRunCommand(s, kFirstSwap));
    for (size_t i = 0; i < kRing.size(); ++i) {
        const Cell to = kRing[(i + 1) % kRing.size()].first;
        EXPECT_EQ(board.getCandy(to.first, to.second), before[i])
            << "load of (" << kRing[i].first.first << "," << kRing[i].first.second << ")\n"
            << boardText(s);
    }
    EXPECT_EQ(countPieces(board, INFECTION_SON), 1) << boardText(s);
    EXPECT_EQ(board.getBoardState(), 0);
}

} // namespace
