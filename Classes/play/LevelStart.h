// LevelStart: how a level begins on a play layer, the one way the game scene, the desktop app and
// the simulator start a level: the layer makes the level's controller (from the level number
// through the level progress, or from a level already read), then the controller starts it (the
// opening fill, or the board as laid out). Keeping this in one place means what the simulator
// reports is what the game scene would show.
// Depends on: GamePlayLayer, LevelController.
#pragma once

#include <string>

class GamePlayLayer;
class Level;
class LevelController;

namespace LevelStart {

// The controller of the level on the layer, or null with the reason (the level cannot be read).
LevelController* createController(GamePlayLayer* layer, int levelNumber, std::string* error);
LevelController* createController(GamePlayLayer* layer, Level* level, std::string* error);
// Starts the level; false with the reason when the opening fill finds no board.
bool begin(LevelController* controller, bool openingFill, std::string* error);
// Both steps for a level number.
LevelController* startLevel(GamePlayLayer* layer, int levelNumber, std::string* error);

} // namespace LevelStart
