// GamePlayLayer: the layer a level is played on. It owns the level controller, keeps the in-level
// panel "battleui_1" up to date (moves, score, goals, the three-star score bar) and runs the
// sequences around play: the goal introduction "goal_1", the delivery of pre-level props, the
// combo celebration, the win banner, the end-of-level bonus that turns the moves left into line
// specials, the result forms and the out-of-moves offer, all opened by name. Pieces reach the goal
// panel through it. There is one play layer at a time, reachable as GamePlayLayer::_instance.
//
// Every look-up of the panel or one of its nodes may find nothing (headless, no form data): that
// update is skipped and the rules go on, so goals count and a level ends the same with or without
// the panel. HeadlessPlayLayer records what it is told, for the simulator and the tests.
//
// Files: GamePlayLayer.cpp (ownership, set-up, goal introduction), GamePlayLayerHud.cpp (labels,
// goal panel, score bar), GamePlayLayerWin.cpp (combo, win, bonus, results, out of moves),
// GamePlayLayerFrontProps.cpp (pre-level props), GamePlayLayerProps.cpp (the in-level prop path).
//
// Depends on: engine (Layer, scheduler, actions), LevelController, qc forms and score bar.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/pieces/CandyAndTargetID.h"
#include "engine/Layer.h"
#include "engine/base/RefPtr.h"
#include "progress/GamePropsType.h"
#include "quillCore/IProgress.h"

class BoxSprite;
class Level;
class LevelController;
namespace engine {
class EventListener;
}
namespace qc {
class UIBase;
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

    static constexpr const char* kBattleForm = "battleui_1";
    static constexpr const char* kGoalForm = "goal_1";
    static constexpr float kGoalFormDelay = 1.0f;   // seconds from the set-up to the goal introduction
    static constexpr float kMoreFormDelay = 1.0f;   // seconds from out of moves to the offer
    static constexpr float kBonusStep = 0.2f;       // seconds between two moves turned into specials

    // What the scene around the layer knows and the play layer may not reach itself (the screen
    // shape, the host's video placements, the pre-level form's choice).
    struct ScreenSetup {
        bool tallScreen = false;                         // resolution type 2: the longer goal banner
        std::function<bool()> rewardVideoReady;          // "freevideo" can play now; empty: never
        std::vector<CandyAndTargetID> preLevelProps;     // chosen before the level, delivered at start
    };
    void setScreenSetup(ScreenSetup setup) { _setup = std::move(setup); }

    // The play screen's set-up once the level has started: the panel filled (score bar, moves,
    // score, goals, "updatePropsUI"), all touches off, the per-level markers reset, and the goal
    // introduction kGoalFormDelay later.
    void initPlayScreen();
    void initBattleuiForm();
    void initScoreProgressBar();
    void initGoalForm();
    // The goal introduction's end: touches on, goals into the panel, then pre-level props or the
    // tutorial.
    void onGoalFormClosed();
    // The one place the tutorial of a level starts (after the goal introduction, or after the
    // pre-level props have landed).
    virtual void initTeach();
    // Pre-level props (and the more-moves forms' bought props with atStart false): each flies from
    // the screen centre onto a piece of its colour (or the moves label) and becomes that kind.
    void useProps(std::vector<CandyAndTargetID> props, bool atStart);

    // The panel form (the HUD) when it is open, else null.
    qc::UIBase* getHudForm() const;

    // --- told by the level controller ---
    virtual void updateScoreUI();
    virtual void updateMoveCountUI();
    virtual void updateTargetInfo();
    // Played once per level when the sixth-last move is made.
    virtual void showLowMovesWarning();
    virtual void playComboAnimation(int count);
    virtual void showWin();
    virtual void processAfterWin();
    virtual void processSuperTime();
    virtual void showWinLayer();
    virtual void showMoreForm();
    bool isVideoMoreFormOffered() const { return _videoMoreFormOffered; }

    // Where goal flights and score numbers go: the panel "battleui_1", or without it a bare node of
    // this layer, so that the pieces' effects (and the random draws of their flights) are the same
    // with or without the panel. Goal `index`'s icon on the panel (null: the copy just goes).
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
    std::vector<qc::UIBase*> getTargetItemForms(float scale);
    void displayTargetByTopRight();
    void showWinBanner();
    // The score bar's manager still starts at this layer's first segment.
    bool ownsScoreBar() const;
    void convertBonusPiece(BoxSprite* piece, int g, int n);
    engine::Node* createFrontPropSprite(CandyAndTargetID kind, bool atStart);
    void propGoTarget(engine::Node* picture, engine::Node* target);
    void propFly(engine::Node* picture, engine::Node* target);

    std::unique_ptr<LevelController> _controller;
    ScreenSetup _setup;
    bool _videoMoreFormOffered = false;
    bool _winLayerShown = false;
    int _propsInFlight = 0;       // pre-level props on their way; the tutorial waits for the last
    bool _bonusStarted = false;   // the frame update asks for the bonus on every rest until it ends
    bool _scoreBarBuilt = false;  // this layer's segments are the score bar's chain
    std::vector<engine::RefPtr<qc::IProgress>> _scoreBar; // its segments, kept for the layer's life
    engine::Node* _battleForm = nullptr; // child of this layer: the stand-in without the panel
    engine::EventListener* _usePropListener = nullptr; // the open panel's own touch listener, retained
    bool _usePropPanelOpen = false;
    engine::Node* _usePropForm = nullptr; // the open panel's form (a pop-up of the form manager)
};
