// InfectionBlockBoxSprite: never breaks or moves; spreads infection after a move.

#include "board/pieces/InfectionBlockBoxSprite.h"

InfectionBlockBoxSprite* InfectionBlockBoxSprite::create() { return makePiece<InfectionBlockBoxSprite>(); }

bool InfectionBlockBoxSprite::isMovable() { return false; }
bool InfectionBlockBoxSprite::isBreakable() { return false; }
bool InfectionBlockBoxSprite::isDropable() { return false; }
bool InfectionBlockBoxSprite::isDestroyable() { return false; }

bool InfectionBlockBoxSprite::initWithType(CandyAndTargetID newKind, bool fromBoard) {
    (void)fromBoard;
    return BoxSprite::initWithType(newKind);
}

// The source is never removed.
void InfectionBlockBoxSprite::destroy() {}

void InfectionBlockBoxSprite::createSonBoxByNeighbour() {
    // FIXME: claim a random eligible coloured piece, the spit animation, the "duye" flight and
    // the infected piece that replaces the claimed one.
}
