// GamePlayLayer: the controller it owns, the play screen's set-up and the goal introduction.

#include "play/GamePlayLayer.h"

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "effects/GameFunction.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "play/LevelController.h"
#include "progress/GameData.h"
#include "progress/GuideManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "quillCore/ActionCreater.h"
#include "quillCore/ProgressManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"

namespace {

constexpr int kGoalActionNormal = 83;
constexpr int kGoalActionTall = 107;
// Without its action the banner still leaves after about as long as the action holds it.
constexpr float kGoalFormFallbackClose = 2.4f;
constexpr float kGoalItemSpacing = 150.f; // design units between goals on the banner
constexpr float kTwoGoalsSpread = 60.f;   // each of exactly two goals moves this far out

} // namespace

GamePlayLayer* GamePlayLayer::_instance = nullptr;

GamePlayLayer* GamePlayLayer::create() {
    auto* layer = new GamePlayLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GamePlayLayer::init() {
    if (!engine::Layer::init()) return false;
    _instance = this;
    _battleForm = engine::Node::create();
    _battleForm->setName(kBattleForm);
    addChild(_battleForm, 100);
    return true;
}

GamePlayLayer::~GamePlayLayer() {
    if (engine::Director* director = engine::Director::peekInstance())
        director->getScheduler()->unscheduleAllForTarget(this);
    if (_usePropListener) {
        if (engine::Director* director = engine::Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(_usePropListener);
        _usePropListener->release();
        _usePropListener = nullptr;
    }
    // The score bar goes with the layer. The manager is not told here: this may run while the
    // process exits, after the singleton has gone; it only ever runs the chain of the layer that
    // built it last (updateScoreUI checks), and leaving a level clears it (deleteLevelController).
    _scoreBar.clear();
    _controller.reset();
    if (_instance == this) _instance = nullptr;
}

LevelController* GamePlayLayer::createLevelController(int levelNumber) {
    _controller.reset();
    auto controller = std::make_unique<LevelController>(levelNumber, this);
    if (!controller->isLoaded()) return nullptr;
    _controller = std::move(controller);
    return _controller.get();
}

LevelController* GamePlayLayer::createLevelController(Level* level) {
    _controller.reset();
    if (!level) return nullptr;
    _controller = std::make_unique<LevelController>(level, this);
    return _controller.get();
}

void GamePlayLayer::deleteLevelController() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    stopAllActions();
    if (ownsScoreBar()) ProgressManager::getInstance()->setStartProgress(nullptr);
    _scoreBarBuilt = false;
    _scoreBar.clear();
    _controller.reset();
}

bool GamePlayLayer::ownsScoreBar() const {
    return _scoreBarBuilt && !_scoreBar.empty() &&
           ProgressManager::getInstance()->getStartProgress() == static_cast<qc::IProgress*>(_scoreBar.front().get());
}

qc::UIBase* GamePlayLayer::getHudForm() const {
    return qc::UIManager::getInstance()->getBaseLayerForm(kBattleForm);
}

engine::Node* GamePlayLayer::getBattleForm() {
    if (qc::UIBase* hud = getHudForm()) return hud;
    return _battleForm;
}

// --- set-up ---

void GamePlayLayer::initPlayScreen() {
    _instance = this;
    initBattleuiForm();
    setAllTouchEnable(false);
    // The per-level markers: the map opens without its entering leaf, the level is not yet
    // counted as played, the coin offer of more moves and the lose-a-life tip are there once.
    GameFunction::setPlayEnterSceneLeafAnimationEnable(false);
    qc::SingletonT<LifeManager>::getInstance()->setLevelPlayed(false);
    GameData::getInstance()->setCoinMoreMovesEnable(true);
    NewGameData::getInstance()->setMinusLifeTipPending(true);
    _videoMoreFormOffered = false;
    _winLayerShown = false;
    _bonusStarted = false;
    scheduleOnce([this](float) { initGoalForm(); }, kGoalFormDelay, "GamePlayLayer::goalForm");
}

void GamePlayLayer::initBattleuiForm() {
    initScoreProgressBar();
    updateMoveCountUI();
    updateScoreUI();
    updateTargetInfo();
    qc::UIManager::getInstance()->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::UpdateProps);
}

void GamePlayLayer::initGoalForm() {
    qc::UIManager* ui = qc::UIManager::getInstance();
    qc::UIBase* form = ui->getFormData(kGoalForm) ? ui->popUpFormByName(kGoalForm) : nullptr;
    qc::UIBase* banner = form ? form->findElement("tb1") : nullptr;
    if (!banner) {
        // Nothing to show (headless, or the form is missing): the level goes on as if the
        // banner had left.
        if (form) ui->removePopUpFormByName(kGoalForm);
        onGoalFormClosed();
        return;
    }
    GamePlayLayer* self = this;
    form->setCloseCallback([self] {
        // The form may close while its scene is torn down, after this layer has gone.
        if (_instance == self) self->onGoalFormClosed();
    });

    std::vector<qc::UIBase*> items = getTargetItemForms(1.f);
    const float n = static_cast<float>(items.size());
    const engine::Size box = banner->getContentSize();
    for (size_t i = 0; i < items.size(); ++i) {
        float x = box.width * 0.5f + (static_cast<float>(i) - (n - 1.f) * 0.5f) * kGoalItemSpacing;
        if (items.size() == 2) x = box.width * 0.5f + (i == 0 ? -kTwoGoalsSpread : kTwoGoalsSpread);
        items[i]->setPosition(x, box.height * 0.45f);
        items[i]->setScale(0.f);
        banner->addChild(items[i], 100);
        items[i]->runAction(engine::ScaleTo::create(0.3f, 1.f));
    }
    if (qc::UIBase* twoMark = form->findElement(items.size() == 2 ? "or4" : "or3")) twoMark->setVisible(true);

    const int action = _setup.tallScreen ? kGoalActionTall : kGoalActionNormal;
    if (!qc::ActionCreater::getInstance()->runGameAction(banner, action)) {
        engine::log("GamePlayLayer: goal banner action %d missing; the banner leaves after %.1f s", action,
                    kGoalFormFallbackClose);
        form->runAction(engine::Sequence::create(engine::DelayTime::create(kGoalFormFallbackClose),
                                                 engine::CallFunc::create([] {
                                                     qc::UIManager::getInstance()->removePopUpFormByName(kGoalForm);
                                                 })));
    }
}

void GamePlayLayer::onGoalFormClosed() {
    setAllTouchEnable(true);
    displayTargetByTopRight();
    // Our levels are all main levels (no event or tower levels are made): chosen pre-level props
    // first, whose landing starts the tutorial, else the tutorial at once.
    if (!_setup.preLevelProps.empty()) {
        std::vector<CandyAndTargetID> props;
        props.swap(_setup.preLevelProps);
        useProps(std::move(props), true);
    } else {
        initTeach();
    }
}

void GamePlayLayer::initTeach() {
    // The one point after the level's start-up where the board is the player's: the tutorial
    // steps of the level open from here.
    if (_controller && _controller->level) GuideManager::getInstance()->doGuide(_controller->level->levelNumber);
}
