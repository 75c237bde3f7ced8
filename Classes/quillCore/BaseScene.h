// qc::BaseScene: what every scene of the game is. Creating one starts the scene's forms afresh:
// the form framework's per-scene state (pop-up stack, refresh registrations, per-scene form
// tables) is reset, the scene becomes the root of the form system, and its form (when it names
// one) runs on base layer 0. A subclass then adds its own set-up in initScene().
// Depends on: engine (Scene), qc::UIManager.
#pragma once

#include <string>

#include "engine/Scene.h"

namespace qc {

class BaseScene : public engine::Scene {
public:
    // The form run on base layer 0 ("" for none).
    const std::string& getSceneFormName() const { return _formName; }

protected:
    BaseScene() = default;
    // Resets the forms, roots them here, runs `formName`, then initScene(). False when the scene's
    // own set-up fails (the scene is then not shown).
    bool initWithFormName(const std::string& formName);
    virtual bool initScene() { return true; }

private:
    std::string _formName;
};

} // namespace qc
