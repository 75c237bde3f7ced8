// HorizontalBoxSprite: the line special's own sound before the coloured destruction.

#include "board/pieces/HorizontalBoxSprite.h"

#include "board/pieces/PieceArt.h"

// A coloured piece that adds a sound and clears randomDeathVariant before ColorBoxSprite handles
// score and hits.
HorizontalBoxSprite* HorizontalBoxSprite::create() { return makePiece<HorizontalBoxSprite>(); }

bool HorizontalBoxSprite::initWithType(CandyAndTargetID newKind) { return ColorBoxSprite::initWithType(newKind); }

void HorizontalBoxSprite::destroy() {
    // Checked here too, or a repeated call would replay the line sound.
    if (destroyed) return;
    PieceArt::playSound("music/SOUND_BLOCK_EXPLOSION_LINE.mp3");
    randomDeathVariant = false;
    ColorBoxSprite::destroy();
}
