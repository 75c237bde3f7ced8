// IConvoyer: answers, the kind table and the conveyor's (empty) destruction.

#include "board/pieces/IConvoyer.h"

namespace {

struct ConveyorShape {
    int kind;
    int rowStep;
    int colStep;
    int wave;   // animation number in "hailang"
    bool corner;
    bool start;
};

const ConveyorShape kShapes[] = {
    {CONVOYER_CR, 0, 1, 8, true, false},
    {CONVOYER_R, 0, 1, 0, false, false},
    {CONVOYER_CD, -1, 0, 10, true, false},
    {CONVOYER_D, -1, 0, 1, false, false},
    {CONVOYER_CL, 0, -1, 11, true, false},
    {CONVOYER_L, 0, -1, 3, false, false},
    {CONVOYER_CU, 1, 0, 9, true, false},
    {CONVOYER_U, 1, 0, 2, false, false},
    {CONVOYER_AGAINST_D, -1, 0, 6, true, false},
    {CONVOYER_AGAINST_R, 0, 1, 4, true, false},
    {CONVOYER_AGAINST_U, 1, 0, 5, true, false},
    {CONVOYER_AGAINST_L, 0, -1, 7, true, false},
    {CONVOYER_START_U, 1, 0, 2, false, true},
    {CONVOYER_START_D, -1, 0, 1, false, true},
    {CONVOYER_START_L, 0, -1, 3, false, true},
    {CONVOYER_START_R, 0, 1, 0, false, true},
};

const ConveyorShape* shapeOf(int kind) {
    for (const ConveyorShape& s : kShapes)
        if (s.kind == kind) return &s;
    return nullptr;
}

} // namespace

bool IConvoyer::isMovable() { return false; }
bool IConvoyer::isBreakable() { return false; }
bool IConvoyer::isDropable() { return true; }
bool IConvoyer::isDestroyable() { return false; }

void IConvoyer::destroy() {}

bool IConvoyer::initWithType(CandyAndTargetID kind, bool fromBoard) {
    (void)fromBoard;
    return BoxSprite::initWithType(kind);
}

void IConvoyer::run() {
    // FIXME: carry carriedPiece, carriedCover and the boat to (nextRow, nextCol) with the belt's
    // timing, and the refresh (disposeData), the boat and the travelling wave that feed it.
}

bool IConvoyer::stepOfKind(int kind, int* rowStep, int* colStep) {
    const ConveyorShape* s = shapeOf(kind);
    if (!s) return false;
    if (rowStep) *rowStep = s->rowStep;
    if (colStep) *colStep = s->colStep;
    return true;
}

int IConvoyer::waveAnimationOfKind(int kind) {
    const ConveyorShape* s = shapeOf(kind);
    return s ? s->wave : -1;
}

bool IConvoyer::isCornerKind(int kind) {
    const ConveyorShape* s = shapeOf(kind);
    return s && s->corner;
}

bool IConvoyer::isStartKind(int kind) {
    const ConveyorShape* s = shapeOf(kind);
    return s && s->start;
}
