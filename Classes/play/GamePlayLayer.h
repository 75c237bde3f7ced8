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
#include "progress/GamePropsType.h"

class Level;
class LevelController;
namespace engine {
class EventListener;
}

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

    // --- props: the path from a prop button to the prop's mode (GamePlayLayerProps.cpp) ---
    // Stock or a time-limited copy of the prop.
    bool hasProp(GamePropsType type);
    // A prop button: 0 (refused, nothing done) while pieces move or once the goals are reached;
    // the prop shop for a prop the player has none of (1); else the prop's mode and its panel
    // with a first target marked (1), or 0 when the panel cannot open (the mode stays).
    int onClickPropsBtn(GamePropsType type);
    void displayUsePropRect();
    // Cancel, use or an exchange made: back to the normal swap, marks removed, panel closed,
    // "ClosePopUpForm" raised.
    void closeUsePropRect();
    // The panel's use button ("bt2"); its cancel buttons ("bt1", "bt3") call closeUsePropRect.
    void onUsePropBtn();
    bool isUsePropPanelOpen() const { return _usePropPanelOpen; }
    // The engine's whole touch dispatch on or off.
    void setAllTouchEnable(bool enable);
    bool isAllTouchEnabled() const;

protected:
    GamePlayLayer() = default;
    // The forms behind the prop path, opened by name through the form manager. Without form data
    // (headless) the panel "itemuse_1" has no view: it answers that it opened and its logic
    // (buttons, touch listener, marks) runs without one; the prop shop "itemshop_1" does not open.
    virtual bool openUsePropForm(GamePropsType type);
    virtual void closeUsePropForm();
    virtual bool openPropShopForm(GamePropsType type);

private:
    std::unique_ptr<LevelController> _controller;
    engine::Node* _battleForm = nullptr; // child of this layer
    engine::EventListener* _usePropListener = nullptr; // the open panel's own touch listener, retained
    bool _usePropPanelOpen = false;
    engine::Node* _usePropForm = nullptr; // the open panel's form (a pop-up of the form manager)
};
