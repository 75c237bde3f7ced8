// GamePlayLayer: the layer a level is played on, as the level controller sees it. The controller
// reports every outcome here (score, moves and goals changed, the five-moves warning, the combo
// celebration, win, out of moves, the end-of-level bonus and the result) and pieces reach the
// goal panel through it. There is one play layer at a time, reachable as GamePlayLayer::_instance.
//
// The bodies here do only the state changes the rules need (levelOver, afterWinStarted,
// winProcessed, touch); the HUD form, banner, bonus and result forms are drawn by the full play
// screen. HeadlessPlayLayer records what it is told, for the simulator and the tests.
//
// Depends on: engine (Layer, scheduler), LevelController.
#pragma once

#include <memory>

#include "engine/Layer.h"

class Level;
class LevelController;

class GamePlayLayer : public engine::Layer {
public:
    static GamePlayLayer* create();
    bool init() override;
    ~GamePlayLayer() override;

    // The play layer that was set up last; null once it is gone.
    static GamePlayLayer* _instance;

    // Creates (and owns) the controller of a level: by number through the level progress, or from
    // a level already read (taken over). Null when the level cannot be loaded; no controller is
    // then made. Any previous controller is deleted first.
    LevelController* createLevelController(int levelNumber);
    LevelController* createLevelController(Level* level);
    LevelController* getLevelController() const { return _controller.get(); }
    // Leaving the level: the controller (and with it the level and its boards) goes.
    void deleteLevelController();

    // --- told by the level controller ---
    virtual void updateScoreUI() {}
    virtual void updateMoveCountUI() {}
    virtual void updateTargetInfo() {}
    // Played once per level when the sixth-last move is made.
    virtual void showLowMovesWarning();
    virtual void playComboAnimation(int count);
    virtual void showWin();
    virtual void processAfterWin();
    virtual void processSuperTime();
    virtual void showWinLayer() {}
    virtual void showMoreForm();

    // The in-level panel "battleui_1" that goal flights go to, and goal `index`'s icon on it
    // (null: the copy just goes).
    virtual engine::Node* getBattleForm();
    virtual engine::Node* getTargetItemImage(int index);

protected:
    GamePlayLayer() = default;

private:
    std::unique_ptr<LevelController> _controller;
    engine::Node* _battleForm = nullptr; // child of this layer
};
