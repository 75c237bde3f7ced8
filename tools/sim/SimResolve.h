// SimResolve: lays a given position on a plain 9 x 9 board (drop entrances along the top row, six
// colours of equal weight, no goals) and lets the real turn processing and refill run, frame by
// frame and without a swap, until the board is at rest with no line. Depends on: SimGame,
// LevelBuilder.
#pragma once

#include <string>

#include "SimGame.h"

namespace sim {

// 81 digits 0-5, row 0 first and column 0 first within a row; digit d is colour d + 1. False when
// the line is not exactly that (surrounding blanks and a trailing carriage return are ignored).
bool parseBoardLine(const std::string& line, int colours[81]);

struct ResolveResult {
    int waves = 0;        // calls of processBoard that removed something
    bool timedOut = false;
};

bool resolveBoard(SimWorld& world, const int colours[81], ResolveResult* result, std::string* error);

} // namespace sim
