// Board: removing one piece (the cover hit, the set-off of a special, the stored score, the
// optional flight to a cell) and the after-win set-off of every special.

#include "board/grid/Board.h"

#include "board/grid/LevelControl.h"
#include "board/specials/SpecialItemLogic.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/ColorBoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/base/RefPtr.h"

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

bool isSpecialKind(int kind) { return CandyKind::isLineOrBomb(kind) || kind == FIVE; }

bool isCoverThatShields(int topId) { return topId == MASK || CandyKind::isTBox(topId); }

} // namespace

void Board::deleteBoxSprite(BoxSprite* p, int score, bool triggerSpecial, int targetIndex, bool effectFlag,
                            bool doDelete) {
    // A piece already destroyed is off the board: deleting it again would set a special off twice
    // (a timed deletion can find its piece taken by an effect meanwhile).
    if (!p || p->destroyed || p->moveState == 5) return;
    p->showEffects = effectFlag;
    p->moveState = 3;

    CellInfo* cell = getCellInfo(p->row, p->col);
    if (cell && isCoverThatShields(cell->topId)) {
        BoxSprite* cover = getTop(p->row, p->col);
        if (cover && !cover->destroyed) {
            cover->destroy();
            p->moveState = 0;
            return;
        }
        // The cell names a cover that has no sprite: nothing shields the piece, which is removed
        // as on an open cell (otherwise a line under it would be found again on every pass).
        cell->topId = 0;
    }
    if (!doDelete) {
        p->moveState = 0;
        return;
    }

    engine::RefPtr<BoxSprite> hold(p); // setting off a special may remove it from the board
    if (triggerSpecial) doSpecialItemLogic(p);
    if (score == -1) {
        score = _levelControl ? _levelControl->getPieceScore() : p->scoreValue;
    }
    p->scoreValue = score;
    if (targetIndex == -1) {
        p->destroy();
        return;
    }
    if (targetIndex < 0 || targetIndex >= kCellCount) {
        p->destroy();
        return;
    }
    if (auto* coloured = dynamic_cast<ColorBoxSprite*>(p)) {
        coloured->destroy(targetIndex);
        return;
    }
    p->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, BoxSprite::cellCenter(targetIndex / kCols, targetIndex % kCols)),
        engine::CallFunc::create([hold] { hold->destroy(); })));
}

void Board::doSpecialItemLogic(BoxSprite* p) {
    if (!p) return;
    const int kind = p->kind;
    if (kind == FIVE) SpecialItemLogic::doFiveItemLogic(this, p->row, p->col, RANDOM_COLOR);
    else if (CandyKind::isVertical(kind)) SpecialItemLogic::doVerticalLineLogic(this, p->row, p->col, false);
    else if (CandyKind::isHorizontal(kind)) SpecialItemLogic::doHorizontalLineLogic(this, p->row, p->col, false);
    else if (CandyKind::isBomb(kind)) SpecialItemLogic::doBombLogic(this, p->row, p->col, 1);
}

void Board::processAfterWin() {
    for (int i = 0; i < kCellCount; ++i) {
        BoxSprite* p = getCandy(i / kCols, i % kCols);
        if (p && isSpecialKind(p->kind)) deleteBoxSprite(p, -1, true, -1, true, true);
    }
}
