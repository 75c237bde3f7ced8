// Board: does this board still serve any goal of the level, and the one-by-one clearing of its
// leftover covers and blocks before the view moves on to the next board.

#include "board/grid/Board.h"

#include "board/grid/LevelControl.h"
#include "board/pieces/BoxSprite.h"

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

bool isColourGoal(int goal) {
    return CandyKind::isNormalColor(goal) || (goal >= VERTICAL_1 && goal <= BOMB_6) || CandyKind::isChangeColor(goal);
}

} // namespace

bool Board::isNoTarget() {
    LevelControl* control = _levelControl;
    if (!control) return true;
    const int count = control->getTargetCount();
    for (int t = 0; t < count; ++t) {
        const int goal = control->getTargetId(t);
        if (isColourGoal(goal)) continue;
        for (int i = 0; i < kCellCount; ++i) {
            const int row = i / kCols, col = i % kCols;
            const CellInfo& cell = cells[row][col];
            if (goal == GOLDEN_FLOOR) {
                // Holes never take gold; counting them would hold a board with holes for ever.
                if (!cell.isVoid && cell.bottomId != GOLDEN_FLOOR) return false;
                continue;
            }
            if (CandyKind::isBoardBox(goal) && CandyKind::isBoardBox(cell.bottomId)) return false;
            if (goal == ICE && cell.bottomId == ICE) return false;
            if (goal == ROCK && cell.topId == ROCK) return false;
            BoxSprite* piece = getCandy(row, col);
            if (piece && piece->kind == goal) return false;
        }
    }
    return true;
}

bool Board::processNoTarget() {
    for (int i = 0; i < kCellCount; ++i) {
        const int row = i / kCols, col = i % kCols;
        const CellInfo& cell = cells[row][col];
        BoxSprite* piece = getCandy(row, col);
        const bool cover = cell.topId > 0 && cell.topId < STICK_FIRST;
        const bool block = piece && CandyKind::isBlock(piece->kind);
        if (!cover && !block) continue;
        if (cover) {
            BoxSprite* top = getTop(row, col);
            if (!top || top->destroyed) return false;
            top->destroy();
            return true;
        }
        if (piece->destroyed || piece->moveState == 5) return false;
        deleteBoxSprite(piece, -1, true, -1, true, true);
        return true;
    }
    return false;
}
