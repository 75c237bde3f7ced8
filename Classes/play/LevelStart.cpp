/*
 * Creates a LevelController through the play layer and starts it, as two separate calls or chained
 * in startLevel; failures come back as text in the optional error string, which success leaves
 * untouched.
 */
#include "play/LevelStart.h"

#include "play/GamePlayLayer.h"
#include "play/LevelController.h"

namespace LevelStart {

LevelController* createController(GamePlayLayer* layer, int levelNumber, std::string* error) {
    LevelController* controller = layer ? layer->createLevelController(levelNumber) : nullptr;
    if (!controller && error)
        *error = "level " + std::to_string(levelNumber) + " cannot be loaded (missing, out of range or refused)";
    return controller;
}

LevelController* createController(GamePlayLayer* layer, Level* level, std::string* error) {
    LevelController* controller = layer && level ? layer->createLevelController(level) : nullptr;
    if (!controller && error) *error = "no controller";
    return controller;
}

// A repeated call on a started controller does not start it again: it returns true, or false if
// the first start was refused.
bool begin(LevelController* controller, bool openingFill, std::string* error) {
    if (!controller) {
        if (error) *error = "no level loaded";
        return false;
    }
    // Only startLevel runs the opening fill, which can refuse the level when its attempts run out.
    const bool started = openingFill ? controller->startLevel() : controller->startLevelAsLaidOut();
    if (!started && error) *error = "level not started: " + controller->getStartFailure();
    return started;
}

LevelController* startLevel(GamePlayLayer* layer, int levelNumber, std::string* error) {
    LevelController* controller = createController(layer, levelNumber, error);
    // Null can also mean that a controller was created but did not start; error then holds the
    // text from begin.
    if (!controller || !begin(controller, true, error)) return nullptr;
    return controller;
}

} // namespace LevelStart
