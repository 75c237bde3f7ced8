// GoldenFloorBoxSprite: never removed; it keeps the base destruction nobody calls.

#include "board/pieces/GoldenFloorBoxSprite.h"

#include "engine/IntervalActions.h"

// Floor piece with fixed answers, neither movable nor breakable, that adds a short opening growth
// and leaves set-up and destruction to BoxSprite.
GoldenFloorBoxSprite* GoldenFloorBoxSprite::create() { return makePiece<GoldenFloorBoxSprite>(); }

bool GoldenFloorBoxSprite::isMovable() { return false; }
bool GoldenFloorBoxSprite::isBreakable() { return false; }
bool GoldenFloorBoxSprite::isDropable() { return true; }
bool GoldenFloorBoxSprite::isDestroyable() { return true; }

bool GoldenFloorBoxSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void GoldenFloorBoxSprite::playOpenEffect() {
    // The scale action grows from the current scale, so this must be set before it starts.
    setScale(0.5f);
    runAction(engine::ScaleTo::create(0.2f, PIECE_SCALE));
}
