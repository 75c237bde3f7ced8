// qc::GameStateManager: the scene registry. Scenes are known by number; each number has a factory
// that makes a fresh, initialised, autoreleased scene (null when its set-up fails).
// setGameState switches to a scene by number:
//   - an unregistered number, or a factory that yields no scene: false, nothing changes;
//   - run-first: the scene becomes the engine's first scene (runWithScene);
//   - otherwise it replaces the running scene on the next frame, or what the wrapper makes of it
//     when one is given (a transition around it, or the scene itself after setting it up).
// Depends on: engine (Director, Scene), qc::SingletonT.
#pragma once

#include <functional>
#include <map>

namespace engine {
class Scene;
}

namespace qc {

class GameStateManager {
public:
    using SceneFactory = std::function<engine::Scene*()>;
    using SceneWrapper = std::function<engine::Scene*(engine::Scene*)>;

    static GameStateManager* getInstance();
    static void destroyInstance(); // test hook

    // Stores or replaces the factory of a scene number.
    void regiterGameState(int number, SceneFactory factory);
    bool isGameStateRegistered(int number) const { return _factories.count(number) != 0; }

    bool setGameState(int number, bool runFirst, const SceneWrapper& wrapper = nullptr);

    // The number of the last scene switched to; -1 before the first switch.
    int getCurrentGameState() const { return _current; }

private:
    std::map<int, SceneFactory> _factories;
    int _current = -1;
};

} // namespace qc
