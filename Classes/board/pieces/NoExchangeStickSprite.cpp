// NoExchangeStickSprite: walls are never removed.

#include "board/pieces/NoExchangeStickSprite.h"

// Gives walls a piece class whose destroy is empty, so a caller that goes by isDestroyable, which
// answers true, still leaves the wall and its cell unchanged.
NoExchangeStickSprite* NoExchangeStickSprite::create() { return makePiece<NoExchangeStickSprite>(); }

bool NoExchangeStickSprite::isMovable() { return false; }
bool NoExchangeStickSprite::isBreakable() { return false; }
bool NoExchangeStickSprite::isDropable() { return true; }
bool NoExchangeStickSprite::isDestroyable() { return true; }

bool NoExchangeStickSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void NoExchangeStickSprite::destroy() {}
