// InfectionBlockSonSprite: one hit; its breaking stops rock and infection growth for the move.

#include "board/pieces/InfectionBlockSonSprite.h"

#include "board/Board.h"
#include "engine/IntervalActions.h"

InfectionBlockSonSprite* InfectionBlockSonSprite::create() { return makePiece<InfectionBlockSonSprite>(); }

bool InfectionBlockSonSprite::isMovable() { return false; }
bool InfectionBlockSonSprite::isBreakable() { return true; }
bool InfectionBlockSonSprite::isDropable() { return true; }
bool InfectionBlockSonSprite::isDestroyable() { return true; }

bool InfectionBlockSonSprite::initWithType(CandyAndTargetID newKind, bool fromBoard) {
    (void)fromBoard;
    // FIXME: the element's appear animation, then the picture "bubbles/zombie_2.png".
    return BoxSprite::initWithType(newKind);
}

void InfectionBlockSonSprite::destroy() {
    if (destroyed) return;
    if (board) board->rockBroken = true;
    BoxSprite::destroy();
}

void InfectionBlockSonSprite::playOpenEffect() {
    setScale(0.5f);
    runAction(engine::ScaleTo::create(0.2f, PIECE_SCALE));
}
