// PlayScenario: a level built in memory and played headless through the simulator's own path
// (SimWorld + SimGame), with the level controller, the board and the recorded play-layer outcomes
// at hand. Also the board layouts the scenarios share.
#pragma once

#include <memory>
#include <string>

#include "SimGame.h"
#include "support/LevelBuilder.h"

class Board;
class BoxSprite;
class LevelController;

namespace playtest {

// A line-free, swap-free colour for every cell: rows step by one colour, columns by two.
int patternColor(int row, int col);
// Every cell of the board gets its pattern colour.
void fillPattern(LevelBoard& board);

class PlayScenario {
public:
    PlayScenario();
    ~PlayScenario();

    // Reads the built level (srand48(seed) first) and hands it to a fresh controller. The level
    // must load; the test fails otherwise.
    bool load(const LevelBuilder& builder, long seed = 1);
    // startLevel (openingFill) or the laid-out start, without running any frame.
    bool startOnly(bool openingFill);
    // The start with its frames until settled (SimGame::start).
    bool start(bool openingFill);

    void step(int frames = 1);
    bool waitSettled() { return _game->waitSettled(); }

    sim::SimWorld& world() { return *_world; }
    sim::SimGame& game() { return *_game; }
    LevelController& controller();
    Board& board(int slot = 0);

private:
    std::unique_ptr<sim::SimWorld> _world;
    std::unique_ptr<sim::SimGame> _game;
};

} // namespace playtest
