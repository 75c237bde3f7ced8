// RockBoxSprite: one hit; grows after a move in which no rock broke.

#include "board/pieces/RockBoxSprite.h"

#include "board/Board.h"
#include "engine/IntervalActions.h"

RockBoxSprite* RockBoxSprite::create() { return makePiece<RockBoxSprite>(); }

bool RockBoxSprite::isMovable() { return false; }
bool RockBoxSprite::isBreakable() { return true; }
bool RockBoxSprite::isDropable() { return true; }
bool RockBoxSprite::isDestroyable() { return true; }

bool RockBoxSprite::initWithType(CandyAndTargetID newKind, bool fromBoard) {
    (void)fromBoard;
    return BoxSprite::initWithType(newKind);
}

void RockBoxSprite::destroy() {
    if (destroyed) return;
    if (board) board->rockBroken = true;
    BoxSprite::destroy();
}

void RockBoxSprite::playOpenEffect() {
    setScale(0.5f);
    runAction(engine::ScaleTo::create(0.2f, PIECE_SCALE));
}

bool RockBoxSprite::makeRockNeighbour() {
    // FIXME: the growth over the first neighbour with a colour and the rock goal's step back.
    return false;
}
