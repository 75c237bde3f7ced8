// IceBoxSprite: broken by the coloured piece on it; spreads after a move.

#include "board/pieces/IceBoxSprite.h"

#include "board/Board.h"
#include "board/pieces/PieceArt.h"
#include "engine/IntervalActions.h"

IceBoxSprite* IceBoxSprite::create() { return makePiece<IceBoxSprite>(); }

bool IceBoxSprite::isMovable() { return false; }
bool IceBoxSprite::isBreakable() { return false; }
bool IceBoxSprite::isDropable() { return true; }
bool IceBoxSprite::isDestroyable() { return true; }

bool IceBoxSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void IceBoxSprite::destroy() {
    if (destroyed) return;
    PieceArt::playSound("music/SOUND_GLASS_CAP_BREAK.mp3");
    if (board) {
        if (CellInfo* cell = board->getCellInfo(row, col)) cell->bottomId = 0;
        board->iceBroken = true;
    }
    BoxSprite::destroy();
}

void IceBoxSprite::playOpenEffect() {
    setScale(0.5f);
    runAction(engine::ScaleTo::create(0.2f, PIECE_SCALE));
}

bool IceBoxSprite::makeIceNeighbour() {
    // FIXME: the spread to the first eligible neighbour and the ice goal's step back.
    return false;
}
