// CrownBoxSprite: removed by effects or by the box over it breaking, never by neighbours.

#include "board/pieces/CrownBoxSprite.h"

#include "board/pieces/PieceArt.h"

CrownBoxSprite* CrownBoxSprite::create() { return makePiece<CrownBoxSprite>(); }

bool CrownBoxSprite::isMovable() { return false; }
bool CrownBoxSprite::isBreakable() { return true; }
bool CrownBoxSprite::isDropable() { return true; }
bool CrownBoxSprite::isDestroyable() { return true; }

bool CrownBoxSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void CrownBoxSprite::destroy() {
    if (destroyed) return;
    PieceArt::playSound("music/sound_crown_col.mp3");
    BoxSprite::destroy();
}
