// MaskBoxSprite: breaking it clears the cell's cover value.

#include "board/pieces/MaskBoxSprite.h"

#include "board/grid/Board.h"

// Removes a cover by setting the cell's topId to 0 before the base teardown; once destroyed is
// set, further calls change nothing.
MaskBoxSprite* MaskBoxSprite::create() { return makePiece<MaskBoxSprite>(); }

bool MaskBoxSprite::isMovable() { return false; }
bool MaskBoxSprite::isBreakable() { return false; }
bool MaskBoxSprite::isDropable() { return true; }
bool MaskBoxSprite::isDestroyable() { return true; }

bool MaskBoxSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void MaskBoxSprite::destroy() {
    if (destroyed) return;
    // Without a board there is no cell record to clear.
    if (board)
        if (CellInfo* cell = board->getCellInfo(row, col)) cell->topId = 0;
    BoxSprite::destroy();
}
