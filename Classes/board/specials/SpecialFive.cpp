// SpecialItemLogic: the five. It collects every resting piece of its target colour, draws a
// lightning line to each (the last collected first), turns them into the special it was swapped
// with when there is one, and removes them for 50 points each.

#include "board/specials/SpecialItemLogic.h"

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/effects/PlayEffectLogic.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/ColorBoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "quillCore/Math.h"

#include <vector>

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

constexpr int kFiveTargetScore = 50;
constexpr int kLiftedPieceZ = 20; // a target above the other pieces while its lightning runs
constexpr int kLiftedCoverZ = 21;

bool isPlainOrBall(int kind) { return CandyKind::isNormalColor(kind) || CandyKind::isChangeColor(kind); }

// The kind a target turns into for a five swapped with `special`: a bomb stays that bomb, a line
// becomes a vertical or a horizontal line of the same colour with even chance.
CandyAndTargetID turnedKind(int special) {
    if (CandyKind::isBomb(special)) return static_cast<CandyAndTargetID>(special);
    const int colour = CandyKind::colorOf(special);
    return static_cast<CandyAndTargetID>(Math::random(0, 2) == 0 ? VERTICAL_1 + colour - 1 : HORIZONTAL_1 + colour - 1);
}

// Steps 1-6 for the k-th of n targets, when its turn comes.
void handleTarget(Board* board, BoxSprite* piece, int k, int n, int fiveRow, int fiveCol, CandyAndTargetID kind,
                  bool golden) {
    if (piece->destroyed || !board->containsSprite(piece)) return;
    const int row = piece->row, col = piece->col;
    if (golden) SpecialItemLogic::markGolden(board, row, col);
    BoxSprite* cover = board->getTop(row, col);
    if (row != fiveRow || col != fiveCol) {
        piece->setLocalZOrder(kLiftedPieceZ);
        if (cover) cover->setLocalZOrder(kLiftedCoverZ);
    }
    PlayEffectLogic::playFiveLine(board, fiveRow, fiveCol, row, col);

    BoxSprite* target = piece;
    if (CandyKind::isLineOrBomb(kind) && isPlainOrBall(piece->kind)) {
        if (auto* coloured = dynamic_cast<ColorBoxSprite*>(piece)) {
            // The base destruction: the old piece scores the 50 that changeBoxSprite stores and
            // counts for goals, but hits nothing around it; its successor does that when it goes.
            piece->moveState = 0;
            BoxSprite* made = coloured->changeBoxSprite(turnedKind(kind), false);
            if (!made) return;
            target = made;
        }
    }
    PlayEffectLogic::playFiveTargetEffect(board, row, col);

    target->moveState = 3;
    const float fn = static_cast<float>(n);
    const float extra = cover ? 0.f : static_cast<float>(k + 1) / fn + 0.5f;
    const float delay = extra + 0.5f * static_cast<float>(n - k) / fn + 0.5f;
    engine::RefPtr<BoxSprite> hold(target);
    board->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([board, hold] {
            board->deleteBoxSprite(hold.get(), kFiveTargetScore, true, -1, true, true);
        })));
}

} // namespace

void SpecialItemLogic::doFiveItemLogic(Board* board, int row, int col, CandyAndTargetID kind) {
    if (!board || !Board::inBoard(row, col)) return;
    if (kind == RANDOM_COLOR)
        kind = board->level ? board->level->getRandNormalColorId() : static_cast<CandyAndTargetID>(Math::random(1, 7));
    const int colour = CandyKind::colorOf(kind);
    if (colour == 0) return;

    std::vector<engine::RefPtr<BoxSprite>> targets;
    for (int i = 0; i < kCellCount; ++i) {
        const int r = i / kCols, c = i % kCols;
        BoxSprite* piece = board->getCandy(r, c);
        const CellInfo* cell = board->getCellInfo(r, c);
        if (piece && !piece->destroyed && piece->moveState == 0 && CandyKind::colorOf(piece->kind) == colour && cell &&
            cell->canPenetrate())
            targets.emplace_back(piece);
    }

    PlayEffectLogic::playFiveStart(board, row, col, [board] {
        for (const auto& piece : board->getPieces()) piece->setLocalZOrder(0);
        for (const auto& cover : board->getTops()) cover->setLocalZOrder(0);
    });

    const bool golden = hasGoldenFloor(board, row, col);
    const int n = static_cast<int>(targets.size());
    for (int k = 0; k < n; ++k) {
        // Waiting to fire: no other removal takes the piece meanwhile.
        targets[k]->moveState = 5;
        engine::RefPtr<BoxSprite> hold = targets[k];
        const float delay = 1.f - static_cast<float>(k + 1) / static_cast<float>(n);
        board->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::CallFunc::create([board, hold, k, n, row, col, kind, golden] {
                handleTarget(board, hold.get(), k, n, row, col, kind, golden);
            })));
    }
}
