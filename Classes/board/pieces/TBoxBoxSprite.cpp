// TBoxBoxSprite: a hit takes one layer; the last one frees (and collects) a crown under it.

#include "board/pieces/TBoxBoxSprite.h"

#include "board/grid/Board.h"

// Takes one layer per destroy call by stepping the piece's kind and the cell's topId down
// together. Kind 113 becomes 112, 111 and 110 in three calls; the fourth destroys a crown
// underneath, sets topId to 0 and runs the base teardown.
TBoxBoxSprite* TBoxBoxSprite::create() { return makePiece<TBoxBoxSprite>(); }

bool TBoxBoxSprite::isMovable() { return false; }
bool TBoxBoxSprite::isBreakable() { return false; }
bool TBoxBoxSprite::isDropable() { return true; }
bool TBoxBoxSprite::isDestroyable() { return true; }

bool TBoxBoxSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void TBoxBoxSprite::destroy() {
    if (destroyed) return;
    CellInfo* cell = board ? board->getCellInfo(row, col) : nullptr;
    if (kind > TBOX_1 && kind <= TBOX_4) {
        showDeadEffect();
        if (cell) cell->topId = kind - 1;
        initWithType(static_cast<CandyAndTargetID>(kind - 1));
        // Leaving before the base destroy keeps this same sprite for the next hit.
        return;
    }
    if (board) {
        BoxSprite* under = board->getCandy(row, col);
        if (under && under->kind == CROWN) under->destroy();
    }
    if (cell) cell->topId = 0;
    BoxSprite::destroy();
}
