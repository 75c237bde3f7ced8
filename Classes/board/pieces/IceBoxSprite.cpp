// IceBoxSprite: broken by the coloured piece on it; spreads after a move.

#include "board/pieces/IceBoxSprite.h"

#include "board/grid/Board.h"
#include "board/obstacles/ObstacleLogic.h"
#include "board/pieces/PieceArt.h"
#include "engine/IntervalActions.h"

// Keeps an ice floor in two records, the sprite and the cell's bottomId, and changes both
// together. Breaking sets bottomId to 0 and marks the break on the board before the base teardown.
// Spreading looks for a neighbour with a movable piece and no floor piece, and puts one new ice
// there.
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
        board->markIceBroken();
    }
    BoxSprite::destroy();
}

void IceBoxSprite::playOpenEffect() {
    setScale(0.5f);
    runAction(engine::ScaleTo::create(0.2f, PIECE_SCALE));
}

bool IceBoxSprite::makeIceNeighbour() {
    if (!board) return false;
    static const int kRows[4] = {1, -1, 0, 0};
    static const int kCols[4] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        const int r = row + kRows[i], c = col + kCols[i];
        CellInfo* cell = board->getCellInfo(r, c);
        // A cell with a floor piece is passed over, so ice is not laid on ice. From row 3, column
        // 4 the cells tried are (4,4), (2,4), (3,5) and (3,3).
        if (!cell || cell->isVoid || board->getBottom(r, c)) continue;
        BoxSprite* piece = board->getCandy(r, c);
        if (!piece || !piece->isMovable()) continue;
        if (BoxSprite* ice = board->createBottomSprite(ICE)) {
            ice->setPos(r, c);
            ice->playOpenEffect();
        }
        cell->bottomId = ICE;
        ObstacleLogic::lowerTargets(*board, ICE);
        // The first fitting neighbour ends the search, so one call adds at most one ice.
        return true;
    }
    return false;
}
