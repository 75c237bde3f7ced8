// SpecialItemLogic: the hit rule shared by every effect and the effects themselves. The charge
// animations, golden-floor marks, background effects and screen shakes are not here yet.

#include "board/SpecialItemLogic.h"

#include "board/Board.h"
#include "board/Level.h"
#include "board/LevelControl.h"
#include "board/pieces/BoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "quillCore/Math.h"

#include <cstdlib>
#include <vector>

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

constexpr float kLineStep = 0.06f; // seconds per cell along a line
constexpr float kBombStep = 0.03f; // seconds per row away from a bomb's centre

bool isHittable(Board* board, BoxSprite* piece) {
    return piece && !piece->destroyed && board->getCellInfo(piece->row, piece->col) && piece->isBreakable() &&
           piece->moveState == 0;
}

// Claims the piece now and deletes it after `delay`, each deletion worth 5 more than the last.
void hit(Board* board, BoxSprite* piece, float delay) {
    piece->hideDelay = 0.3f;
    piece->moveState = 3;
    engine::RefPtr<BoxSprite> hold(piece);
    board->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([board, hold] {
                                                  int score = -1;
                                                  if (LevelControl* control = LevelControl::getCurrent()) {
                                                      control->setPieceScore(control->getPieceScore() + 5);
                                                      score = control->getPieceScore();
                                                  }
                                                  board->deleteBoxSprite(hold.get(), score, true, -1, true, true);
                                              })));
}

void hitCell(Board* board, int row, int col, float delay) {
    BoxSprite* piece = board->getCandy(row, col);
    if (isHittable(board, piece)) hit(board, piece, delay);
}

// One arm of a line: k counts every cell passed, hittable or not; walls, holes and covers do not
// stop it.
void lineArm(Board* board, int row, int col, int dRow, int dCol) {
    int k = 1;
    for (int r = row + dRow, c = col + dCol; Board::inBoard(r, c); r += dRow, c += dCol, ++k)
        hitCell(board, r, c, k * kLineStep);
}

void verticalLine(Board* board, int row, int col) {
    lineArm(board, row, col, -1, 0);
    lineArm(board, row, col, 1, 0);
}

void horizontalLine(Board* board, int row, int col) {
    lineArm(board, row, col, 0, -1);
    lineArm(board, row, col, 0, 1);
}

bool usable(Board* board, int row, int col) { return board && Board::inBoard(row, col); }

} // namespace

// FIXME: full effect with its timings comes with the specials (golden marks, background effect).
void SpecialItemLogic::doVerticalLineLogic(Board* board, int row, int col, bool) {
    if (!usable(board, row, col)) return;
    verticalLine(board, row, col);
}

// FIXME: full effect with its timings comes with the specials (golden marks, background effect).
void SpecialItemLogic::doHorizontalLineLogic(Board* board, int row, int col, bool) {
    if (!usable(board, row, col)) return;
    horizontalLine(board, row, col);
}

// FIXME: full effect with its timings comes with the specials (golden marks, background effect).
void SpecialItemLogic::doBombLogic(Board* board, int row, int col, int radius) {
    if (!usable(board, row, col) || radius < 0) return;
    // Rows downward from the centre, then upward; the delay restarts at one step for the row above.
    for (int r = row; r >= row - radius; --r)
        for (int c = col - radius; c <= col + radius; ++c)
            if (Board::inBoard(r, c)) hitCell(board, r, c, (row - r + 1) * kBombStep);
    for (int r = row + 1; r <= row + radius; ++r)
        for (int c = col - radius; c <= col + radius; ++c)
            if (Board::inBoard(r, c)) hitCell(board, r, c, (r - row) * kBombStep);
}

// FIXME: full effect with its timings comes with the specials (turning pieces into the swapped
// special, lightning, golden marks, the animation).
void SpecialItemLogic::doFiveItemLogic(Board* board, int row, int col, CandyAndTargetID kind) {
    if (!usable(board, row, col)) return;
    if (kind == RANDOM_COLOR)
        kind = board->level ? board->level->getRandNormalColorId() : static_cast<CandyAndTargetID>(Math::random(1, 7));
    const int color = CandyKind::colorOf(kind);
    if (color == 0) return;
    std::vector<engine::RefPtr<BoxSprite>> targets;
    for (int i = 0; i < kCellCount; ++i) {
        BoxSprite* piece = board->getCandy(i / kCols, i % kCols);
        const CellInfo* cell = board->getCellInfo(i / kCols, i % kCols);
        if (piece && !piece->destroyed && piece->moveState == 0 && CandyKind::colorOf(piece->kind) == color && cell &&
            cell->canPenetrate())
            targets.emplace_back(piece);
    }
    const int n = static_cast<int>(targets.size());
    for (int k = 0; k < n; ++k) {
        // Waiting to fire (5): no other removal takes the piece meanwhile.
        targets[k]->moveState = 5;
        engine::RefPtr<BoxSprite> hold = targets[k];
        const float delay = 1.f - static_cast<float>(k + 1) / n + 0.5f;
        board->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([board, hold] {
                                                      hold->hideDelay = 0.3f;
                                                      hold->moveState = 3;
                                                      board->deleteBoxSprite(hold.get(), 50, true, -1, true, true);
                                                  })));
    }
}

// FIXME: full effect with its timings comes with the specials (the line-pair animation).
void SpecialItemLogic::doLineAndLineLogicWithEffect(Board* board, int row, int col, int, int) {
    if (!usable(board, row, col)) return;
    verticalLine(board, row, col);
    horizontalLine(board, row, col);
}

// FIXME: full effect with its timings comes with the specials (charge animation, busy board,
// the two waves 0.8 s apart, shakes). For now the three rows and three columns go at once.
void SpecialItemLogic::doLineAndBombLogicWithEffect(Board* board, BoxSprite*, BoxSprite*, int row, int col) {
    if (!usable(board, row, col)) return;
    for (int d = -1; d <= 1; ++d) {
        if (Board::inBoard(row + d, col)) {
            if (d != 0) hitCell(board, row + d, col, kLineStep);
            horizontalLine(board, row + d, col);
        }
        if (Board::inBoard(row, col + d)) {
            if (d != 0) hitCell(board, row, col + d, kLineStep);
            verticalLine(board, row, col + d);
        }
    }
}

// FIXME: full effect with its timings comes with the specials (charge animation, busy board).
void SpecialItemLogic::doBombAndBombLogicWithEffect(Board* board, BoxSprite* bomb) {
    if (!board || !bomb || !CandyKind::isBomb(bomb->kind)) return;
    doBombLogic(board, bomb->row, bomb->col, 2);
}

// FIXME: full effect with its timings comes with the specials (the 4 s animation, busy board,
// golden marks). For now the sweep starts at once.
void SpecialItemLogic::doFiveAndFiveLogic(Board* board, int row, int col) {
    if (!usable(board, row, col)) return;
    for (int i = 0; i < kCellCount; ++i) {
        const int r = i / kCols, c = i % kCols;
        BoxSprite* piece = board->getCandy(r, c);
        if (!isHittable(board, piece) || piece->kind == FIVE) continue;
        hit(board, piece, (std::abs(r - row) + std::abs(c - col) + 1) * kLineStep);
    }
}
