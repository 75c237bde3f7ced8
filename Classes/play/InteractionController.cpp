/*
 * Passes board touches to one current mode and carries out what that mode reports back. A listener
 * on each board calls touchBegan, which checks that play is at rest, converts the point to board
 * space and hands it on; the mode answers through onInteractionComplete. That answer is acted on
 * by levelController->interactionMode, not by the current mode, and setInteraction changes only
 * the latter, so code that switches modes must keep the two in step.
 */
#include "play/InteractionController.h"

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "play/ColorInteraction.h"
#include "play/CrossInteraction.h"
#include "play/ExchangeInteraction.h"
#include "play/HammerInteraction.h"
#include "play/Interaction.h"
#include "play/LevelController.h"
#include "play/NormalSwapInteraction.h"
#include "play/PropStock.h"
#include "play/RefreshInteraction.h"

// The caller owns the result; LevelController deletes it in its destructor, before the boards go.
InteractionController* InteractionController::create(LevelController* levelController) {
    auto* controller = new InteractionController(levelController);
    controller->init();
    return controller;
}

InteractionController::InteractionController(LevelController* lc)
    : levelController(lc),
      _normal(std::make_unique<NormalSwapInteraction>(lc, this)),
      _hammer(std::make_unique<HammerInteraction>(lc, this)),
      _cross(std::make_unique<CrossInteraction>(lc, this)),
      _color(std::make_unique<ColorInteraction>(lc, this)),
      _refresh(std::make_unique<RefreshInteraction>(lc, this)),
      _exchange(std::make_unique<ExchangeInteraction>(lc, this)) {}

InteractionController::~InteractionController() {
    // The listener callbacks capture this controller, so they must leave the dispatcher before it
    // is gone. During engine teardown there may be no director left, and then only the references
    // are released.
    if (engine::Director* director = engine::Director::peekInstance()) {
        for (engine::EventListener* listener : _listeners) director->getEventDispatcher()->removeEventListener(listener);
    }
    for (engine::EventListener* listener : _listeners) listener->release();
    _listeners.clear();
}

void InteractionController::init() { setInteraction(_normal.get()); }

// The old mode leaves before the new one enters. Setting the mode that is already current runs
// both its onExit and onEnter, and null leaves no mode current.
void InteractionController::setInteraction(BaseInteraction* mode) {
    if (_current) _current->onExit();
    _current = mode;
    if (_current) _current->onEnter();
}

BaseInteraction* InteractionController::getInteraction(GamePropsType type) const {
    switch (type) {
    case PropSingleHammer: return _hammer.get();
    case PropCrossHammer: return _cross.get();
    case PropColorHammer: return _color.get();
    case PropRefresh: return _refresh.get();
    case PropExchange: return _exchange.get();
    case PropNone: return _normal.get();
    default: return nullptr;
    }
}

void InteractionController::setInteraction(GamePropsType type) {
    // A type without a mode keeps the current one, with no onExit call.
    if (BaseInteraction* mode = getInteraction(type)) setInteraction(mode);
}

void InteractionController::onInteractionComplete(const Interaction& interaction) {
    Board* board = currentBoard();
    if (!board) return;
    switch (levelController->interactionMode) {
    case PropSingleHammer: board->drawSingleHammer(interaction.first.get()); break;
    case PropCrossHammer: board->drawCrossHammer(interaction.first.get()); break;
    case PropColorHammer: board->drawOneColorHammer(interaction.first.get()); break;
    case PropExchange: board->useExchangeHammer(interaction.first.get(), interaction.second.get()); break;
    case PropNone:
        board->trySwapItem(interaction.first.get(), interaction.second.get());
        // Runs after every swap attempt, whatever its outcome, so the normal mode is left and
        // entered afresh.
        setInteraction(_normal.get());
        break;
    default: break;
    }
}

// Unlike setInteraction with null, this does not call onExit. The mode objects stay alive until
// the destructor, and later touches stop at the null checks.
void InteractionController::dispose() { _current = nullptr; }

Board* InteractionController::currentBoard() const {
    return levelController ? levelController->getCurrentBoard() : nullptr;
}

engine::Vec2 InteractionController::toBoard(const engine::Vec2& world) const {
    Board* board = currentBoard();
    return board ? board->convertToNodeSpace(world) : world;
}

void InteractionController::listenToBoards() {
    if (!levelController || !levelController->level) return;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (int slot = 0; slot < Level::kMaxBoards; ++slot) {
        Board* board = levelController->level->getBoard(slot);
        if (!board) continue;
        // Every board's consumption of props goes through the same stock.
        board->onPropEffect = [](int type) { PropStock::consumeForEffect(static_cast<GamePropsType>(type)); };
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Each callback keeps its own board, so touchBegan can turn down a touch on a board other
        // than the current one.
        listener->onTouchBegan = [this, board](engine::Touch* touch, engine::Event*) {
            return touchBegan(board, touch->getLocation());
        };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { touchMoved(touch->getLocation()); };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch->getLocation()); };
        // A cancelled touch is finished like a lifted one, so the mode still gets its end call.
        listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch->getLocation()); };
        // The list holds plain pointers; this reference keeps them valid until the destructor
        // releases it.
        listener->retain();
        _listeners.push_back(listener);
        dispatcher->addEventListenerWithSceneGraphPriority(listener, board);
    }
}

bool InteractionController::touchBegan(Board* board, const engine::Vec2& world) {
    // Only the board in play takes touches, and only at rest. The stand-in play layer does not
    // switch the dispatcher off at the win, so a level that is over takes none either.
    if (!_current || board != currentBoard() || !board->touchEnabled || !levelController->isSettled ||
        levelController->levelOver)
        return false;
    _current->handleTouchBegin(toBoard(world));
    // The touch is claimed even if the mode ignored it, for example on an unsuitable piece, and
    // being swallowed it goes no further.
    return true;
}

void InteractionController::touchMoved(const engine::Vec2& world) {
    if (_current) _current->handleTouchMove(toBoard(world));
}

void InteractionController::touchEnded(const engine::Vec2& world) {
    if (_current) _current->handleTouchEnd(toBoard(world));
}

void InteractionController::panelTouchBegan(const engine::Vec2& world) {
    if (_current) _current->handleTouchBegin(toBoard(world));
}
