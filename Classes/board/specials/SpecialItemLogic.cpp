// SpecialItemLogic: the hit rule every effect shares (claim now, delete later with a rising piece
// score), the golden marks effects carry, the scene shake of a given length, and the line and
// bomb effects.

#include "board/specials/SpecialItemLogic.h"

#include "board/grid/Board.h"
#include "board/grid/LevelControl.h"
#include "board/effects/PlayEffectLogic.h"
#include "board/pieces/BombBoxSprite.h"
#include "board/pieces/BoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/base/RefPtr.h"

namespace {

// The bomb piece's shake lasts this long after its last start.
constexpr float kBombShakeLength = 0.3f;

struct LongShake {
    engine::Scene* scene = nullptr; // compared only; the director owns the scene
    float remaining = 0.f;          // seconds the bomb's shake must still be restarted for
};

LongShake& longShake() {
    static LongShake shake;
    return shake;
}

// One arm of a line: k counts every cell passed, hittable or not; walls, holes and covers do not
// stop it. The golden mark starts as the source cell's and, once the arm has passed a golden
// cell, stays on for every later hit.
void lineArm(Board* board, int row, int col, int dRow, int dCol, bool golden) {
    int k = 1;
    for (int r = row + dRow, c = col + dCol; Board::inBoard(r, c); r += dRow, c += dCol, ++k) {
        BoxSprite* piece = board->getCandy(r, c);
        if (SpecialItemLogic::isHittable(board, piece))
            SpecialItemLogic::hitPiece(board, piece, k * SpecialItemLogic::kLineStep, golden);
        if (SpecialItemLogic::hasGoldenFloor(board, r, c)) golden = true;
    }
}

void line(Board* board, int row, int col, bool vertical) {
    const bool golden = SpecialItemLogic::hasGoldenFloor(board, row, col);
    if (vertical) {
        lineArm(board, row, col, -1, 0, golden);
        lineArm(board, row, col, 1, 0, golden);
        PlayEffectLogic::playSpecialFlash(board, row, col, PlayEffectLogic::LogicType_Vertical);
    } else {
        lineArm(board, row, col, 0, -1, golden);
        lineArm(board, row, col, 0, 1, golden);
        PlayEffectLogic::playSpecialFlash(board, row, col, PlayEffectLogic::LogicType_Horizontal);
    }
}

} // namespace

bool SpecialItemLogic::isHittable(Board* board, BoxSprite* piece) {
    return board && piece && !piece->destroyed && board->getCellInfo(piece->row, piece->col) && piece->isBreakable() &&
           piece->moveState == 0;
}

bool SpecialItemLogic::hasGoldenFloor(Board* board, int row, int col) {
    const CellInfo* cell = board ? board->getCellInfo(row, col) : nullptr;
    return cell && cell->hasGoldenFloor();
}

// Belts keep their floor id, as they do for the match rule: the id is what makes the cell a belt.
void SpecialItemLogic::markGolden(Board* board, int row, int col) {
    CellInfo* cell = board ? board->getCellInfo(row, col) : nullptr;
    if (!cell || cell->isVoid || cell->hasGoldenFloor() || cell->hasConveyor()) return;
    cell->bottomId = GOLDEN_FLOOR_PENDING;
}

void SpecialItemLogic::hitPiece(Board* board, BoxSprite* piece, float delay, bool golden) {
    if (!board || !piece) return;
    if (golden) markGolden(board, piece->row, piece->col);
    piece->hideDelay = 0.3f;
    piece->moveState = 3;
    engine::RefPtr<BoxSprite> hold(piece);
    // The action runs on the board, so the board outlives it.
    Board* home = board;
    board->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([home, hold] {
                                                  int score = -1;
                                                  if (LevelControl* control = home->getLevelControl()) {
                                                      control->setPieceScore(control->getPieceScore() + 5);
                                                      score = control->getPieceScore();
                                                  }
                                                  home->deleteBoxSprite(hold.get(), score, true, -1, true, true);
                                              })));
}

// A longer shake is the bomb's own shake restarted every frame until the last 0.3 s: one shake
// state, so whichever ends last puts the scene back where it was before any of them began.
void SpecialItemLogic::shakeScene(float seconds) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || seconds <= 0.f) return;
    BombBoxSprite::shakeScene();
    LongShake& shake = longShake();
    const float hold = seconds - kBombShakeLength;
    if (hold <= 0.f) return;
    if (shake.scene == scene && scene->isScheduled("updateShakeHold")) {
        if (hold > shake.remaining) shake.remaining = hold;
        return;
    }
    shake.scene = scene;
    shake.remaining = hold;
    scene->schedule(
        [scene](float dt) {
            LongShake& s = longShake();
            s.remaining -= dt;
            BombBoxSprite::shakeScene();
            if (s.remaining <= 0.f) {
                s.scene = nullptr;
                scene->unschedule("updateShakeHold");
            }
        },
        "updateShakeHold");
}

void SpecialItemLogic::doVerticalLineLogic(Board* board, int row, int col, bool) {
    if (!board || !Board::inBoard(row, col)) return;
    line(board, row, col, true);
}

void SpecialItemLogic::doHorizontalLineLogic(Board* board, int row, int col, bool) {
    if (!board || !Board::inBoard(row, col)) return;
    line(board, row, col, false);
}

void SpecialItemLogic::doBombLogic(Board* board, int row, int col, int radius) {
    if (!board || !Board::inBoard(row, col) || radius < 0) return;
    const bool golden = hasGoldenFloor(board, row, col);
    // One row at a time: first the row's cells from the column leftward, then rightward.
    auto blastRow = [&](int r, float delay) {
        if (r < 0 || r >= BoardGrid::kRows) return;
        for (int c = col; c >= col - radius; --c)
            if (Board::inBoard(r, c)) {
                BoxSprite* piece = board->getCandy(r, c);
                if (isHittable(board, piece)) hitPiece(board, piece, delay, golden);
            }
        for (int c = col + 1; c <= col + radius; ++c)
            if (Board::inBoard(r, c)) {
                BoxSprite* piece = board->getCandy(r, c);
                if (isHittable(board, piece)) hitPiece(board, piece, delay, golden);
            }
    };
    // Downward from the centre row, then upward; the delay starts again at one step for the row
    // just above the centre.
    for (int r = row, step = 1; r >= row - radius; --r, ++step) blastRow(r, step * kBombStep);
    for (int r = row + 1, step = 1; r <= row + radius; ++r, ++step) blastRow(r, step * kBombStep);
    PlayEffectLogic::playSpecialFlash(board, row, col, PlayEffectLogic::LogicType_Bomb, radius);
}
