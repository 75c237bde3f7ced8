/*
 * Turns a LevelBuilder into a running game: load parses the built bytes into a Level and has the
 * game adopt it, start or startOnly begins play, and step then runs the world's frames. The
 * controller and board are reached through the game without a null check, so load a level before
 * asking for them.
 */
#include "support/PlayScenario.h"

#include "engine/AudioEngine.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "play/LevelController.h"

namespace playtest {

// Row 0 runs 1, 3, 5, 1, 3, 5 and column 0 runs 1 to 6, so equal colours never touch along a row
// or column.
int patternColor(int row, int col) { return (row + 2 * col) % 6 + 1; }

void fillPattern(LevelBoard& board) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) board.cell(r, c).piece = patternColor(r, c);
}

PlayScenario::PlayScenario()
    : _world(std::make_unique<sim::SimWorld>(LANTERNFALL_RESOURCES)), _game(std::make_unique<sim::SimGame>(*_world)) {
    engine::AudioEngine::setRecording(true);  // scenarios check what was heard; the simulator's world records nothing
}

PlayScenario::~PlayScenario() {
    _game.reset();
    _world.reset();
}

bool PlayScenario::load(const LevelBuilder& builder, long seed) {
    // Seeded before parsing, so drand48-family draws from loading onwards repeat for the same
    // seed.
    srand48(seed);
    Level* level = new Level();
    qc::InputStream stream = builder.stream();
    if (!level->initWithLevelNumber(1, stream)) {
        ADD_FAILURE() << "level refused: " << level->getRefusal();
        // A refused level never reaches the game, so it is freed here.
        delete level;
        return false;
    }
    std::string error;
    const bool ok = _game->adopt(level, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

bool PlayScenario::startOnly(bool openingFill) {
    return openingFill ? controller().startLevel() : controller().startLevelAsLaidOut();
}

bool PlayScenario::start(bool openingFill) {
    std::string error;
    const bool ok = _game->start(&error, openingFill);
    EXPECT_TRUE(ok) << error;
    return ok;
}

void PlayScenario::step(int frames) {
    for (int i = 0; i < frames; ++i) _world->step();
}

LevelController& PlayScenario::controller() { return *_game->controller(); }

Board& PlayScenario::board(int slot) { return *controller().level->getBoard(slot); }

} // namespace playtest
