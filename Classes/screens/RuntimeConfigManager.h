// quill::RuntimeConfigManager: the start-up's registrations and the switch behind the loading
// scene.
//   registerScenes: 2 cover, 5 game, 3 main, 6 loading, 8 levels map, in that order.
//   registerUI: the form classes of this build, each under its form name as form and element name.
//   registerTeachType: tutorial kind 0 opens its teaching form as a pop-up, for the guide.
//   enterToNextScene: to the loading scene, which calls the continuation 1.0 s after it appears.
// Depends on: qc (GameStateManager, UIManager, TeachDataManager), the scenes and form classes.
#pragma once

#include <functional>

namespace quill {

class RuntimeConfigManager {
public:
    static RuntimeConfigManager* getInstance();
    static void destroyInstance(); // test hook

    void registerScenes();
    void registerUI();
    void registerTeachType();
    // False when the loading scene could not be made (nothing changes then).
    bool enterToNextScene(std::function<void()> continuation);

    RuntimeConfigManager() = default;
};

} // namespace quill
