/*
 * Turns a drag into an exchange: a touch stores the first piece, each later sample looks for a
 * partner, and the first one found completes the pair through the controller.
 */
#include "play/ExchangeInteraction.h"

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "play/NormalSwapInteraction.h"
#include "progress/NewGameData.h"

void ExchangeInteraction::handleTouchBegin(const engine::Vec2& point) {
    // Stored even when the touch is refused, so the next segment starts at the real previous
    // sample.
    _lastPoint = point;
    if (isInputLocked()) return;
    BoxSprite* piece = pieceAt(point);
    if (!piece || !piece->isMovable()) return;
    firstPiece = piece;
    secondPiece = nullptr;
    currentBoard()->drawExchangeItem(piece);
}

void ExchangeInteraction::handleTouchMove(const engine::Vec2& point) {
    const engine::Vec2 from = _lastPoint;
    _lastPoint = point;
    if (!firstPiece || isInputLocked()) return;
    Board* board = currentBoard();
    // The same flick test as the normal swap: the segment between two samples counts.
    BoxSprite* target = NormalSwapInteraction::neighbourOnSegment(board, firstPiece.get(), from, point);
    // With no neighbour on the segment, the piece under the finger can still be the partner if the
    // board answers 1 or 2 for the pair; any other code leaves the drag open.
    if (!target) {
        BoxSprite* under = pieceAt(point);
            if (under && under != firstPiece.get() && under->isMovable() &&
            !(under->row == firstPiece->row && under->col == firstPiece->col)) {
            const int code = board->canBeSwaped(firstPiece.get(), under);
            if (code == 1 || code == 2) target = under;
        }
    }
    if (!target) return;
    secondPiece = target;
    handleComplete();
}

void ExchangeInteraction::handleComplete() {
    // The pair is handed over before the panel closes, because closing returns the board to the
    // normal swap.
    completeWithPieces();
    NewGameData::getInstance()->checkTask2ByItem(PropExchange);
    PieceArt::playSound("sounds/sound_item6.mp3");
    if (levelController && levelController->playLayer) levelController->playLayer->closeUsePropRect();
}
