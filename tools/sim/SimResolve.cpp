// SimResolve: one position through the turn processing.

#include "SimResolve.h"

#include <cctype>

#include "board/grid/Level.h"
#include "play/LevelController.h"
#include "support/LevelBuilder.h"

namespace sim {

bool parseBoardLine(const std::string& line, int colours[81]) {
    size_t begin = 0, end = line.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(line[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
    if (end - begin != 81) return false;
    for (size_t i = 0; i < 81; ++i) {
        const char ch = line[begin + i];
        if (ch < '0' || ch > '5') return false;
        colours[i] = ch - '0' + 1;
    }
    return true;
}

bool resolveBoard(SimWorld& world, const int colours[81], ResolveResult* result, std::string* error) {
    LevelBuilder builder;
    builder.setMoves(1000);
    for (int c = 1; c <= 6; ++c) builder.addColor(c, 20);
    LevelBoard& board = builder.addBoard(0, 0);
    board.entrancesAlongTop();
    for (int i = 0; i < 81; ++i) board.cell(i / 9, i % 9).piece = colours[i];

    Level* level = new Level();
    qc::InputStream stream = builder.stream();
    if (!level->initWithLevelNumber(0, stream)) {
        *error = "the laid-out board was refused: " + level->getRefusal();
        delete level;
        return false;
    }
    SimGame game(world);
    if (!game.adopt(level, error)) return false;
    // The start-up runs the turn processing until the board first settles: that is the answer.
    const bool started = game.start(error, false);
    result->timedOut = game.timedOut();
    if (!started && !result->timedOut) return false;
    // No swap is made, so the piece score starts at 0 and every wave raises it by 5.
    result->waves = game.controller()->pieceScore / 5;
    return true;
}

} // namespace sim
