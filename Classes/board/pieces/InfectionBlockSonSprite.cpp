// InfectionBlockSonSprite: one hit; its breaking stops rock and infection growth for the move.

#include "board/pieces/InfectionBlockSonSprite.h"

#include "board/grid/Board.h"
#include "board/pieces/PieceArt.h"
#include "engine/IntervalActions.h"
#include "engine/base/RefPtr.h"

InfectionBlockSonSprite* InfectionBlockSonSprite::create() { return makePiece<InfectionBlockSonSprite>(); }

bool InfectionBlockSonSprite::isMovable() { return false; }
bool InfectionBlockSonSprite::isBreakable() { return true; }
bool InfectionBlockSonSprite::isDropable() { return true; }
bool InfectionBlockSonSprite::isDestroyable() { return true; }

bool InfectionBlockSonSprite::initWithType(CandyAndTargetID newKind, bool fromBoard) {
    (void)fromBoard;
    if (!BoxSprite::initWithType(newKind)) return false;
    // It appears with the element's appear animation and then shows its grown picture.
    engine::Node* appear = PieceArt::createAnimation(PieceArt::appearAnimation(element));
    if (!appear) return true;
    appear->setName("appear_ani");
    appear->setPosition(50.f, 50.f);
    addChild(appear, 10);
    // The player is this piece's child, so its end never outlives the piece; the hold keeps the
    // player alive while its own ending removes it.
    engine::RefPtr<engine::Node> hold(appear);
    PieceArt::playOnce(appear, [this, hold] {
        setSpriteFrame("bubbles/zombie_2.png");
        hold->removeFromParent();
    });
    return true;
}

void InfectionBlockSonSprite::destroy() {
    if (destroyed) return;
    if (board) board->markRockBroken();
    BoxSprite::destroy();
}

void InfectionBlockSonSprite::playOpenEffect() {
    setScale(0.5f);
    runAction(engine::ScaleTo::create(0.2f, PIECE_SCALE));
}
