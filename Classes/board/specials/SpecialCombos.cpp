// SpecialItemLogic: the swap combinations of two specials — two lines, a line and a bomb, two
// bombs, two fives — with their charge animations, busy board, shakes and timings.

#include "board/specials/SpecialItemLogic.h"

#include "board/grid/Board.h"
#include "board/effects/PlayEffectLogic.h"
#include "board/pieces/BoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "quillCore/Math.h"

#include <cstdlib>
#include <functional>
#include <memory>

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

constexpr float kWaveShake = 0.3f; // seconds, each wave of the line and bomb, and the bomb pair
constexpr int kBombPairRadius = 2;

bool isLineSpecial(int kind) { return CandyKind::isVertical(kind) || CandyKind::isHorizontal(kind); }

void after(Board* board, float seconds, const std::function<void()>& then) {
    board->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(then)));
}

// Colour index of the effect shown on a line of the line-and-bomb waves: the piece in the line's
// cell when it is a plain colour, else a random one.
int waveColour(Board* board, int row, int col) {
    BoxSprite* piece = board->getCandy(row, col);
    if (piece && !piece->destroyed && CandyKind::isNormalColor(piece->kind)) return piece->kind - COLOR_1;
    return Math::random(0, 6);
}

// Three parallel lines through (row, col) and its two neighbours across them.
void wave(Board* board, int row, int col, bool horizontal) {
    SpecialItemLogic::shakeScene(kWaveShake);
    for (int d = -1; d <= 1; ++d) {
        const int r = horizontal ? row + d : row;
        const int c = horizontal ? col : col + d;
        if (!Board::inBoard(r, c)) continue;
        PlayEffectLogic::playLineEffect(board, r, c, horizontal, waveColour(board, r, c));
        if (horizontal)
            SpecialItemLogic::doHorizontalLineLogic(board, r, c, false);
        else
            SpecialItemLogic::doVerticalLineLogic(board, r, c, false);
    }
}

} // namespace

void SpecialItemLogic::doLineAndLineLogicWithEffect(Board* board, int row, int col, int firstEffect, int secondEffect) {
    if (!board || !Board::inBoard(row, col)) return;
    PlayEffectLogic::playLinePair(board, row, col, firstEffect, secondEffect);
    doVerticalLineLogic(board, row, col, false);
    doHorizontalLineLogic(board, row, col, false);
}

// The busy flag is cleared when the line piece's charge animation ends, as the animation tells,
// but never before the second wave has gone off: with the animation missing (its stand-in ends
// after half a second) or shorter than the waves, the board would otherwise refill the pair's
// empty cells between the waves. So the waves run on the board's own timer and the flag goes
// when both the animation and the timer are done.
void SpecialItemLogic::doLineAndBombLogicWithEffect(Board* board, BoxSprite* first, BoxSprite* second, int row,
                                                    int col) {
    if (!board || !Board::inBoard(row, col) || !first || !second) return;
    BoxSprite* linePiece = isLineSpecial(first->kind) ? first : (isLineSpecial(second->kind) ? second : nullptr);
    if (!linePiece) return;
    const int colour = PlayEffectLogic::checkEffectColor(linePiece);
    if (colour < 0) return;
    const bool rowsFirst = CandyKind::isHorizontal(linePiece->kind);

    struct Charge {
        bool animationDone = false;
        bool wavesDone = false;
    };
    auto charge = std::make_shared<Charge>();
    auto release = [board, charge] {
        if (charge->animationDone && charge->wavesDone) board->isBusy = false;
    };
    board->isBusy = true;
    PlayEffectLogic::playLineAndBombCharge(board, row, col, colour, [charge, release] {
        charge->animationDone = true;
        release();
    });
    after(board, kLineBombFirstWave, [board, row, col, rowsFirst] { wave(board, row, col, rowsFirst); });
    after(board, kLineBombFirstWave + kLineBombSecondWave, [board, row, col, rowsFirst, charge, release] {
        wave(board, row, col, !rowsFirst);
        charge->wavesDone = true;
        release();
    });
}

void SpecialItemLogic::doBombAndBombLogicWithEffect(Board* board, BoxSprite* bomb) {
    if (!board || !bomb) return;
    const int colour = PlayEffectLogic::checkEffectColor(bomb);
    if (colour < 0 || !CandyKind::isBomb(bomb->kind)) return;
    const int row = bomb->row, col = bomb->col;
    if (!Board::inBoard(row, col)) return;
    board->isBusy = true;
    // A missing charge animation still reports its end (PlayEffectLogic's stand-in), so the
    // blast always comes and the flag always goes.
    PlayEffectLogic::playBombPairCharge(board, row, col, colour, [board, row, col] {
        board->isBusy = false;
        shakeScene(kWaveShake);
        doBombLogic(board, row, col, kBombPairRadius);
        PlayEffectLogic::playBombPairBlast(board, row, col);
    });
}

// The 4 s wait runs on the board's own timer whatever the five-pair animation does: with the
// animation missing or cut short the sweep still comes on time and the board never stays busy.
void SpecialItemLogic::doFiveAndFiveLogic(Board* board, int row, int col) {
    if (!board || !Board::inBoard(row, col)) return;
    board->isBusy = true;
    shakeScene(kFivePairCharge);
    PlayEffectLogic::playFivePair(board, row, col, nullptr);
    after(board, kFivePairCharge, [board, row, col] {
        board->isBusy = false;
        bool golden = hasGoldenFloor(board, row, col);
        for (int i = 0; i < kCellCount; ++i) {
            const int r = i / kCols, c = i % kCols;
            BoxSprite* piece = board->getCandy(r, c);
            // Other fives are left standing at rest.
            if (isHittable(board, piece) && piece->kind != FIVE) {
                const float delay = static_cast<float>(std::abs(r - row) + std::abs(c - col) + 1) * kLineStep;
                hitPiece(board, piece, delay, golden);
            }
            if (hasGoldenFloor(board, r, c)) golden = true;
        }
        PlayEffectLogic::playSpecialFlash(board, row, col, PlayEffectLogic::LogicType_FivePair);
    });
}
