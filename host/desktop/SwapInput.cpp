/*
 * Turns a press and drag into a swap request to the board. attach() registers one touch listener
 * whose callbacks share a small state holding the picked piece: the press sets it, a move looks
 * for a partner under the finger, and release or cancel drops it. Press and move both ask for the
 * unlocked board again, so a board that locks in the middle of a drag takes no swap.
 */
#include "SwapInput.h"

#include <memory>

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/base/RefPtr.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"

namespace SwapInput {

namespace {
// Gives the current board only if every lock is open, else null. The layer must not be null.
Board* unlockedBoard(GamePlayLayer* layer) {
    LevelController* c = layer->getLevelController();
    if (!c || !c->isSettled || c->levelOver || c->afterWinStarted || c->isDelaying || c->interactionMode != PropNone)
        return nullptr;
    Board* board = c->getCurrentBoard();
    if (!board || !board->touchEnabled || board->getBoardState() != 0) return nullptr;
    return board;
}
} // namespace

BoxSprite* pieceAt(Board* board, const engine::Vec2& world) {
    if (!board) return nullptr;
    for (const auto& piece : board->getPieces()) {
        if (piece->board != board) return nullptr;
        engine::Node* parent = piece->getParent();
        if (!parent) continue;
        // A bounding box is in its parent's coordinates, so the world point is converted for each
        // piece's own parent. A piece without a parent has no such space and is skipped above.
        if (piece->getBoundingBox().containsPoint(parent->convertToNodeSpace(world))) return piece.get();
    }
    return nullptr;
}

void attach(GamePlayLayer* layer) {
    struct State {
        // The counted reference keeps the picked piece alive if the board drops it during the
        // drag.
        engine::RefPtr<BoxSprite> first;
    };
    // Each callback holds a copy of this pointer, so the state lives on after attach() returns.
    auto state = std::make_shared<State>();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [layer, state](engine::Touch* touch, engine::Event*) {
        state->first = nullptr;
        Board* board = unlockedBoard(layer);
        if (!board) return false;
        BoxSprite* piece = pieceAt(board, touch->getLocation());
        // A press on an empty cell or a fixed piece still claims the touch, but picks nothing, so
        // its moves do nothing.
        if (piece && piece->isMovable()) state->first = piece;
        return true;
    };
    listener->onTouchMoved = [layer, state](engine::Touch* touch, engine::Event*) {
        if (!state->first) return;
        Board* board = unlockedBoard(layer);
        if (!board) return;
        BoxSprite* first = state->first.get();
        BoxSprite* piece = pieceAt(board, touch->getLocation());
        if (!piece || piece == first || (piece->row == first->row && piece->col == first->col) || !piece->isMovable())
            return;
        int code = board->canBeSwaped(first, piece);
        // Any other code leaves the pick in place, so the same drag can still find another
        // partner.
        if (code != 1 && code != 2) return;
        // One swap per drag: the finger has to come up before it picks again.
        state->first = nullptr;
        board->trySwapItem(first, piece);
    };
    listener->onTouchEnded = [state](engine::Touch*, engine::Event*) { state->first = nullptr; };
    listener->onTouchCancelled = [state](engine::Touch*, engine::Event*) { state->first = nullptr; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

} // namespace SwapInput
