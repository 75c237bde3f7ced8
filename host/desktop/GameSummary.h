// GameSummary: what a run ended with, for people and for tests that compare two runs of the same
// recording (window and headless must agree to the bit). The hash covers score, moves, goal
// progress, every board's pieces (kind and position to 1/64 unit, cell by cell, all three
// layers) and the controller's flags. Depends on: LevelController, Level, Board, BoxSprite.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class LevelController;

namespace GameSummary {

uint64_t stateHash(LevelController* controller);
// "final frames=N level=L score=S moves=M over=0|1 won=0|1 hash=0123456789abcdef"
std::string finalLine(LevelController* controller, int level, unsigned int frames);
// One line per cell of the board in play, rows bottom first:
// "cell ROW COL WORLD_X WORLD_Y KIND" (KIND 0 = empty, -1 = void cell)
void printBoard(LevelController* controller, std::FILE* out);

} // namespace GameSummary
