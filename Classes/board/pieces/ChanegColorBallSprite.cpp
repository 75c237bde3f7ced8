// ChanegColorBallSprite: a coloured piece in every respect; the board changes its colour.

#include "board/pieces/ChanegColorBallSprite.h"

ChanegColorBallSprite* ChanegColorBallSprite::create() { return makePiece<ChanegColorBallSprite>(); }

bool ChanegColorBallSprite::initWithType(CandyAndTargetID newKind) { return ColorBoxSprite::initWithType(newKind); }

void ChanegColorBallSprite::destroy() { ColorBoxSprite::destroy(); }
