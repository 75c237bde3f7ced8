// VerticalBoxSprite: the line special's own sound before the coloured destruction.

#include "board/pieces/VerticalBoxSprite.h"

#include "board/pieces/PieceArt.h"

VerticalBoxSprite* VerticalBoxSprite::create() { return makePiece<VerticalBoxSprite>(); }

bool VerticalBoxSprite::initWithType(CandyAndTargetID newKind) { return ColorBoxSprite::initWithType(newKind); }

void VerticalBoxSprite::destroy() {
    if (destroyed) return;
    PieceArt::playSound("music/SOUND_BLOCK_EXPLOSION_LINE.mp3");
    randomDeathVariant = false;
    ColorBoxSprite::destroy();
}
