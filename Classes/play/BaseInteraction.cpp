/*
 * Shared steps of the input modes: each call looks the current board up afresh, so a missing
 * controller or board reads as locked input and as no piece under the point.
 */
#include "play/BaseInteraction.h"

#include "board/grid/Board.h"
#include "play/Interaction.h"
#include "play/InteractionController.h"
#include "play/LevelController.h"

Board* BaseInteraction::currentBoard() const { return levelController ? levelController->getCurrentBoard() : nullptr; }

bool BaseInteraction::isInputLocked() const {
    Board* board = currentBoard();
    // The board test comes first: once it passes, levelController is known to be set and its two
    // flags can be read.
    return !board || board->getBoardState() != 0 || levelController->afterWinStarted || levelController->isDelaying;
}

BoxSprite* BaseInteraction::pieceAt(const engine::Vec2& point) const {
    Board* board = currentBoard();
    return board ? board->getTouchBoxSprite(point) : nullptr;
}

void BaseInteraction::completeWithPieces() {
    Interaction made;
    made.first = firstPiece;
    made.second = secondPiece;
    interactionController->onInteractionComplete(made);
}
