/*
 * Looks up a scene's factory by number, builds the scene and hands it to the engine's director,
 * either as the first scene or as a replacement. Factories must be registered before the first
 * switch to their number. The current number changes after the director has taken the scene, so a
 * refused switch leaves the old one standing.
 */
#include "quillCore/GameStateManager.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/base/Log.h"
#include "quillCore/SingletonT.h"

namespace qc {

GameStateManager* GameStateManager::getInstance() { return SingletonT<GameStateManager>::getInstance(); }

void GameStateManager::destroyInstance() { SingletonT<GameStateManager>::destroyInstance(); }

void GameStateManager::regiterGameState(int number, SceneFactory factory) { _factories[number] = std::move(factory); }

bool GameStateManager::setGameState(int number, bool runFirst, const SceneWrapper& wrapper) {
    auto it = _factories.find(number);
    // An empty std::function can be registered and then counts as registered, but calling it would
    // throw, so it is refused here like an unknown number.
    if (it == _factories.end() || !it->second) {
        engine::log("GameStateManager: no scene registered as %d", number);
        return false;
    }
    engine::Scene* scene = it->second();
    if (!scene) {
        engine::log("GameStateManager: scene %d could not be created", number);
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    if (runFirst) {
        director->runWithScene(scene);
    } else {
        engine::Scene* shown = wrapper ? wrapper(scene) : scene;
        // A wrapper that drops the scene keeps the new one rather than leaving no scene at all.
        director->replaceScene(shown ? shown : scene);
    }
    _current = number;
    return true;
}

} // namespace qc
