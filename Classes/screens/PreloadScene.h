// PreloadScene: the first scene. It shows the loading picture on black, seeds the random
// generator, sets the sound manager up, and after 0.5 s reads every packed data file and
// restores the saved state, one step per frame so that the picture keeps drawing:
//
//   0  labels use the system font            6  statistics configuration (Network::initConfig)
//   1  editor data, particles, scene data,   7  action templates "gameaction.bin"
//      sound table, particle groups          8  the piece atlas "bubbles.plist"
//   2  run-data tables                       9  resource lists; GameData, GuideManager,
//   3  form and control data                    LevelManager
//   4  tutorial kinds, their registration   10  LifeManager, NewGameData, PlayerClassify
//   5  form classes, then the scenes        11  to the cover (scene 2)
//
// The counter goes on counting after step 11; nothing more is done. Nothing loads on a thread.
// Depends on: every loader above, RuntimeConfigManager, qc::GameStateManager.
#pragma once

#include <vector>

#include "quillCore/BaseScene.h"

class PreloadScene : public qc::BaseScene {
public:
    static constexpr int kStepCount = 12;
    static constexpr float kStartDelay = 0.5f; // seconds before step 0

    static PreloadScene* create();

    int getStepCounter() const { return _step; }
    // The director's frame number at which each step ran, in step order (tests and the log).
    const std::vector<unsigned int>& getStepFrames() const { return _stepFrames; }
    static void performStep(int step);

protected:
    bool initScene() override;

private:
    PreloadScene() = default;
    void update(float dt);

    int _step = 0;
    std::vector<unsigned int> _stepFrames;
};
