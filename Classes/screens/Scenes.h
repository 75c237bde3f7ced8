// The scenes of the registry, each running its form on base layer 0:
//   2 CoverScene "cover_1", 3 MainScene "main_1" (back key), 5 GameScene (the game form name,
//   back key), 6 LoadingScene "loading_1", 8 LevelsMapScene "levels_1".
// create() makes a fresh, initialised, autoreleased scene, or null when its set-up fails.
// Depends on: qc::BaseScene, StartupConfig, BackKey; GameScene also the play layer and LevelStart.
#pragma once

#include <functional>
#include <string>

#include "quillCore/BaseScene.h"

class GamePlayLayer;

namespace quill {

class CoverScene : public qc::BaseScene {
public:
    static CoverScene* create();

private:
    CoverScene() = default;
};

class MainScene : public qc::BaseScene {
public:
    static MainScene* create();

protected:
    bool initScene() override;

private:
    MainScene() = default;
};

class LevelsMapScene : public qc::BaseScene {
public:
    static LevelsMapScene* create();

private:
    LevelsMapScene() = default;
};

// The level being played (LevelManager's current level) on the play layer, behind the in-level
// panel "battleui_1" (quill::UIFormGame). The board is centred in the space under the panel's top
// bar; the layer is told what only the scene knows (screen shape, video placements) and then runs
// its set-up. Set-up fails (no scene) when the level cannot start.
class GameScene : public qc::BaseScene {
public:
    static constexpr float kPanelHeight = 170.f; // design units along the top, kept free of the board

    static GameScene* create();
    GamePlayLayer* getPlayLayer() const { return _playLayer; }
    int getLevelNumber() const { return _level; }
    // Why the last game scene could not be made ("" when it could).
    static const std::string& lastStartError();

protected:
    bool initScene() override;

private:
    GameScene() = default;
    void placeBoardInView();
    GamePlayLayer* _playLayer = nullptr; // child
    int _level = 0;
};

// Sits between scenes: shows "loading_1" and, 1.0 s after it appears, calls its continuation
// (normally a switch to the real target). With no continuation it simply stays.
class LoadingScene : public qc::BaseScene {
public:
    static constexpr float kContinueDelay = 1.0f; // seconds

    static LoadingScene* create();
    void setContinuation(std::function<void()> continuation) { _continuation = std::move(continuation); }
    bool hasContinuation() const { return static_cast<bool>(_continuation); }

protected:
    bool initScene() override;

private:
    LoadingScene() = default;
    std::function<void()> _continuation;
};

} // namespace quill
