// ObstacleMoveScenario: the board the obstacle and conveyor scenarios share, and a player's move
// played out to the next rest through the simulator's path (SimGame::swap = Board::trySwapItem).
//
// The board is the line-free, swap-free pattern with no drop entrances (cleared cells are
// refilled only by what falls from above, so nothing random arrives), changed in two cells so
// that exactly two swaps make a line:
//   kFirstSwap  (0,2)-(0,3) lines up the 1s in (0,0), (0,1), (0,2);
//   kSpareSwap  (2,5)-(2,6) lines up the 3s in (2,3), (2,4), (2,5).
// The spare one keeps the board from being dead after the first move, which would reshuffle it.
#pragma once

#include <string>

#include "support/PlayScenario.h"
#include "SimGame.h"
#include "support/LevelBuilder.h"

class Board;

namespace playtest {

constexpr sim::SwapRequest kFirstSwap{0, 2, 0, 3};
constexpr sim::SwapRequest kSpareSwap{2, 5, 2, 6};

// The pattern board with the two swaps, one goal of `goalId` (file id) needing `goalCount`, 20
// moves. A level needs an open goal: with every goal met the controller shows the win and never
// reaches the per-move step.
LevelBuilder obstacleLevel(int goalId, int goalCount);

// Loads and starts the level as laid out; false (with a test failure) when it does not.
bool startLaidOut(PlayScenario& scenario, const LevelBuilder& builder, long seed = 1);

// The player's swap, then frames until the board is at rest again with every timed consequence
// of the move done (belts and infection flights included). False when the swap was refused or
// the board never came to rest.
bool playMove(PlayScenario& scenario, const sim::SwapRequest& swap);

// How many pieces of `kind` stand on the board (middle layer).
int countPieces(Board& board, int kind);
// The board as text, for failure messages.
std::string boardText(PlayScenario& scenario);

} // namespace playtest
