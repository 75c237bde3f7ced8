// FiveBoxSprite: the colour bomb; its effect is the board's, its destruction the coloured one.

#include "board/pieces/FiveBoxSprite.h"

FiveBoxSprite* FiveBoxSprite::create() { return makePiece<FiveBoxSprite>(); }

bool FiveBoxSprite::initWithType(CandyAndTargetID newKind) {
    const bool ok = ColorBoxSprite::initWithType(newKind);
    bombFlag = 0;
    return ok;
}

void FiveBoxSprite::destroy() {
    if (destroyed) return;
    randomDeathVariant = false;
    ColorBoxSprite::destroy();
}
