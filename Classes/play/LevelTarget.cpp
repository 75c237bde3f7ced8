// LevelTarget: the goal counting table.

#include "play/LevelTarget.h"

LevelTarget::LevelTarget(int id, int count, const int* score) : targetId(id), required(count), _score(score) {}

void LevelTarget::accept(CandyAndTargetID id) {
    const int kind = static_cast<int>(id);
    bool counts = false;
    if (CandyKind::isNormalColor(targetId)) {
        // A colour goal takes the plain piece and every special or colour-changing ball of it.
        counts = CandyKind::colorOf(kind) == targetId;
    } else {
        switch (targetId) {
        case 20: case 30: case 40: case 80: case 90: case 100: case 130: case 410:
            counts = kind == targetId;
            break;
        case TARGET_SCORE:
            if (_score) progress = *_score;
            return;
        case TARGET_VERTICAL: counts = CandyKind::isVertical(kind); break;
        case TARGET_HORIZONTAL: counts = CandyKind::isHorizontal(kind); break;
        case TARGET_BOMB: counts = CandyKind::isBomb(kind); break;
        default: break;
        }
    }
    if (counts) ++progress;
}
