#include "support/ObstacleMoveScenario.h"

#include <gtest/gtest.h>

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"

namespace playtest {

namespace {
// Frames that cover a move's slowest consequences: the swap (0.2 s), the lines and falls, a belt
// move (0.9 s) and an infection's flight (0.6 s after the source's spitting animation).
constexpr int kMoveFrames = 240;
} // namespace

LevelBuilder obstacleLevel(int goalId, int goalCount) {
    LevelBuilder b = LevelBuilder::plain();
    b.setMoves(20);
    LevelBoard& board = *b.boards[0];
    board.entrances.clear();
    fillPattern(board);
    board.cell(0, 1).piece = 1;
    board.cell(2, 4).piece = 3;
    b.goals.clear();
    b.addGoal(goalId, goalCount);
    return b;
}

bool startLaidOut(PlayScenario& scenario, const LevelBuilder& builder, long seed) {
    return scenario.load(builder, seed) && scenario.start(false);
}

bool playMove(PlayScenario& scenario, const sim::SwapRequest& swap) {
    if (!scenario.waitSettled()) return false;
    const sim::SwapOutcome outcome = scenario.game().swap(swap);
    if (!outcome.accepted) {
        ADD_FAILURE() << "swap (" << swap.r1 << "," << swap.c1 << ")-(" << swap.r2 << "," << swap.c2
                      << ") refused, code " << outcome.code << "\n"
                      << boardText(scenario);
        return false;
    }
    scenario.step(kMoveFrames);
    return scenario.waitSettled();
}

int countPieces(Board& board, int kind) {
    int n = 0;
    for (const auto& p : board.getPieces()) n += p->kind == kind && !p->destroyed;
    return n;
}

std::string boardText(PlayScenario& scenario) { return sim::stateText(scenario.game()); }

} // namespace playtest
