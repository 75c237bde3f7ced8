// BoardBoxSprite: a hit takes one layer and writes the lower kind into the cell's floor.

#include "board/pieces/BoardBoxSprite.h"

#include "board/grid/Board.h"
#include "board/pieces/PieceArt.h"

BoardBoxSprite* BoardBoxSprite::create() { return makePiece<BoardBoxSprite>(); }

bool BoardBoxSprite::isMovable() { return false; }
bool BoardBoxSprite::isBreakable() { return false; }
bool BoardBoxSprite::isDropable() { return true; }
bool BoardBoxSprite::isDestroyable() { return true; }

bool BoardBoxSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void BoardBoxSprite::destroy() {
    if (destroyed) return;
    PieceArt::playSound("music/SOUND_BREAK_SLATE.mp3");
    CellInfo* cell = board ? board->getCellInfo(row, col) : nullptr;
    if (kind > BOARD_BOX_1 && kind <= BOARD_BOX_3) {
        // Board::isNoTarget() reads bottomId, not this piece, so the floor must follow every
        // layer. It is written before initWithType() is given the lower kind, while `kind` still
        // holds the old one.
        if (cell) cell->bottomId = kind - 1;
        showDeadEffect();
        initWithType(static_cast<CandyAndTargetID>(kind - 1));
        return;
    }
    // Last layer: zero takes the box off the floor record. Without a board or cell the piece still
    // breaks.
    if (cell) cell->bottomId = 0;
    BoxSprite::destroy();
}
