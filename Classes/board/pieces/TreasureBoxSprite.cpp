// TreasureBoxSprite: collected only when a walk ends on a treasure exit.

#include "board/pieces/TreasureBoxSprite.h"

#include "board/grid/Board.h"
#include "board/pieces/PieceArt.h"

TreasureBoxSprite* TreasureBoxSprite::create() { return makePiece<TreasureBoxSprite>(); }

bool TreasureBoxSprite::isMovable() { return true; }
bool TreasureBoxSprite::isBreakable() { return false; }
bool TreasureBoxSprite::isDropable() { return true; }
bool TreasureBoxSprite::isDestroyable() { return true; }

bool TreasureBoxSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

// Called at the end of every walk: anywhere but an exit the treasure stays.
void TreasureBoxSprite::destroy() {
    if (destroyed) return;
    const CellInfo* cell = board ? board->getCellInfo(row, col) : nullptr;
    if (!cell || !cell->isTreasureExit) return;
    PieceArt::playSound("music/sound_treasure_col.mp3");
    BoxSprite::destroy();
}
