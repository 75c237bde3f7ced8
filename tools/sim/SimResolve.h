// SimResolve: lays a given position on a plain 9 x 9 board (drop entrances along the top row, six
// colours of equal weight, no goals) and lets the real turn processing and refill run, frame by
// frame and without a swap, until the board is at rest with no line. Depends on: SimGame,
// LevelBuilder, Level, Board (its clearing for reuse).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "SimGame.h"
#include "board/grid/CellInfo.h"
#include "engine/Node.h"
#include "engine/base/RefPtr.h"

namespace sim {

// 81 digits 0-5, row 0 first and column 0 first within a row; digit d is colour d + 1. False when
// the line is not exactly that (surrounding blanks and a trailing carriage return are ignored).
bool parseBoardLine(const std::string& line, int colours[81]);

struct ResolveResult {
    int waves = 0;        // calls of processBoard that removed something
    bool timedOut = false;
};

// Resolves positions one after the other on one level and board: each position is laid on the
// board the last one left, cleared for reuse (Board::clearForReuse), with the cells as the level
// reader made them, under a fresh level controller and play layer. The level file, the cell
// drawing and the board object are made once. What a position gives is what resolveBoard gives it
// on a board of its own: nothing draws a random number in the set-up either way, and clearing
// leaves nothing of the last position behind. The random sequence runs on from one position to
// the next, as it does for resolveBoard; neither seeds it.
class Resolver {
public:
    explicit Resolver(SimWorld& world);
    ~Resolver();
    Resolver(const Resolver&) = delete;
    Resolver& operator=(const Resolver&) = delete;

    bool resolve(const int colours[81], ResolveResult* result, std::string* error);
    // The game of the last position, as it ended (until the next resolve), for the checks.
    const SimGame* lastGame() const { return _game.get(); }

private:
    bool makeLevel(std::string* error);
    void endLastGame();

    SimWorld& _world;
    std::unique_ptr<Level> _level;       // lent to each position's controller
    std::unique_ptr<SimGame> _game;      // the last position's
    std::array<CellInfo, 81> _readCells; // board 0's cells as the level reader made them
    engine::RefPtr<engine::Node> _parking; // in the scene: holds the board between two positions
};

// One position on a board of its own (the level read, the board drawn and torn down).
bool resolveBoard(SimWorld& world, const int colours[81], ResolveResult* result, std::string* error);

} // namespace sim
