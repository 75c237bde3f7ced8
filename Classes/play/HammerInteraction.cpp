/*
 * Makes the touched piece the stored target if it passes acceptsTarget; useProp later works on
 * that stored piece.
 */
#include "play/HammerInteraction.h"

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"

HammerInteraction::HammerInteraction(LevelController* levelController, InteractionController* controller)
    : BaseInteraction(levelController, controller), state(kWaitingState) {}

bool HammerInteraction::acceptsTarget(BoxSprite* piece) {
    return piece->isDestroyable() && currentBoard()->canUseHammer(piece);
}

void HammerInteraction::handleTouchBegin(const engine::Vec2& point) {
    if (isInputLocked() || state != waitingState) return;
    BoxSprite* piece = pieceAt(point);
    if (!piece || !acceptsTarget(piece)) return;
    firstPiece = piece;
    // A one-target prop has no second piece, so the slot is cleared before the choice is
    // completed.
    secondPiece = nullptr;
    handleComplete();
}

void HammerInteraction::useProp() {
    Board* board = currentBoard();
    // Without an earlier accepted touch nothing is used and no sound plays.
    if (!board || !firstPiece) return;
    board->usePropAfterAni(propType(), firstPiece.get());
    PieceArt::playSound(useSound());
}
