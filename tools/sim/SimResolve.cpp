// SimResolve: positions through the turn processing, on a board of their own or one reused board.

#include "SimResolve.h"

#include <cctype>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "engine/Scene.h"
#include "engine/base/Assert.h"
#include "play/LevelController.h"
#include "support/LevelBuilder.h"

namespace sim {

namespace {

// The plain board every position is laid on, with the position's pieces (null: no pieces).
LevelBuilder plainLevel(const int colours[81]) {
    LevelBuilder builder;
    builder.setMoves(1000);
    for (int c = 1; c <= 6; ++c) builder.addColor(c, 20);
    LevelBoard& board = builder.addBoard(0, 0);
    board.entrancesAlongTop();
    if (colours)
        for (int i = 0; i < 81; ++i) board.cell(i / 9, i % 9).piece = colours[i];
    return builder;
}

// Reads the plain level; null with the reason when refused.
Level* readPlainLevel(const int colours[81], std::string* error) {
    LevelBuilder builder = plainLevel(colours);
    Level* level = new Level();
    qc::InputStream stream = builder.stream();
    if (!level->initWithLevelNumber(0, stream)) {
        *error = "the laid-out board was refused: " + level->getRefusal();
        delete level;
        return nullptr;
    }
    return level;
}

// The start-up runs the turn processing until the board first settles: that is the answer.
bool playLaidOut(SimGame& game, ResolveResult* result, std::string* error) {
    const bool started = game.start(error, false);
    result->timedOut = game.timedOut();
    if (!started && !result->timedOut) return false;
    // No swap is made, so the piece score starts at 0 and every wave raises it by 5.
    result->waves = game.controller()->pieceScore / 5;
    return true;
}

} // namespace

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
    Level* level = readPlainLevel(colours, error);
    if (!level) return false;
    SimGame game(world);
    if (!game.adopt(level, error)) return false;
    return playLaidOut(game, result, error);
}

// --- Resolver ---

Resolver::Resolver(SimWorld& world) : _world(world) {}

Resolver::~Resolver() {
    // The controller goes before the level it borrowed, and the board leaves the scene with it.
    _game.reset();
    if (_parking) _parking->removeFromParent();
}

bool Resolver::makeLevel(std::string* error) {
    _level.reset(readPlainLevel(nullptr, error));
    if (!_level) return false;
    const Board* board = _level->getBoard(0);
    for (int i = 0; i < 81; ++i) _readCells[static_cast<size_t>(i)] = board->cells[i / 9][i % 9];
    return true;
}

void Resolver::endLastGame() {
    if (!_game) return;
    Board* board = _level->getBoard(0);
    // Before the controller goes (no frame runs in between), so that its end does not walk the
    // cell drawing the board keeps. The board waits in the scene for the next controller: leaving
    // it and entering it again would walk the drawing twice for nothing.
    if (!_parking) {
        _parking = engine::Node::create();
        _world.scene()->addChild(_parking.get());
    }
    _parking->adoptChild(board, 0);
    board->clearForReuse();
    _game.reset();
    // Play may have changed the cells' layers; the next position starts from the file's.
    for (int i = 0; i < 81; ++i) board->cells[i / 9][i % 9] = _readCells[static_cast<size_t>(i)];
}

bool Resolver::resolve(const int colours[81], ResolveResult* result, std::string* error) {
    endLastGame();
    if (!_level && !makeLevel(error)) return false;
    Board* board = _level->getBoard(0);
    // Clearing checked itself (Board::clearForReuse); a board straight from the reader is fresh.
    ENGINE_ASSERT(board, "the plain level has a board in slot 0");
    for (int i = 0; i < 81; ++i) board->cells[i / 9][i % 9].pieceId = colours[i];
    _game = std::make_unique<SimGame>(_world);
    if (!_game->adopt(_level.get(), error)) return false;
    _game->controller()->leaveLevelToCaller();
    return playLaidOut(*_game, result, error);
}

} // namespace sim
