// GamePlayLayer: the play layer's state side — the controller it owns and the state changes of
// win, after-win clearing, bonus and out of moves.

#include "play/GamePlayLayer.h"

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Scheduler.h"
#include "play/LevelController.h"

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
    // FIXME: the HUD form; until it exists a bare node stands in for "battleui_1" so that goal
    // credit (which needs the panel) works.
    _battleForm = engine::Node::create();
    _battleForm->setName("battleui_1");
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
    _controller.reset();
}

engine::Node* GamePlayLayer::getBattleForm() { return _battleForm; }

engine::Node* GamePlayLayer::getTargetItemImage(int) { return nullptr; }

void GamePlayLayer::showLowMovesWarning() {
    if (!_battleForm) return;
    // FIXME: the element's enter animation once the form framework runs it.
    if (engine::Node* warning = _battleForm->getChildByName("or20")) warning->setVisible(true);
}

void GamePlayLayer::playComboAnimation(int count) {
    if (!_controller || _controller->levelOver || count < 3) return;
    _controller->comboCount = 0;
    // FIXME: the combo record's sound and animation from the run-data combo table.
}

void GamePlayLayer::showWin() {
    if (!_controller) return;
    _controller->levelOver = true;
    // FIXME: music, the win banner; the banner's end starts the after-win clearing 0.5 s later.
    engine::Director::getInstance()->getScheduler()->scheduleOnce([this](float) { processAfterWin(); }, this, 0.5f,
                                                                  "GamePlayLayer::winBanner");
}

void GamePlayLayer::processAfterWin() {
    if (!_controller) return;
    if (Board* board = _controller->getCurrentBoard()) board->processAfterWin();
    _controller->afterWinStarted = true;
}

void GamePlayLayer::processSuperTime() {
    if (!_controller) return;
    // FIXME: the end-of-level bonus (moves left into line specials); until then the win is
    // processed at once.
    _controller->winProcessed = true;
}

void GamePlayLayer::showMoreForm() {
    if (!_controller) return;
    _controller->levelOver = true;
    _controller->setBoardTouchEnable(false);
    // FIXME: the more-moves offer forms, 1 s later.
}
