// LevelControl: the neutral defaults of the turn state.

#include "board/grid/LevelControl.h"

LevelControl::~LevelControl() = default;

int LevelControl::getPieceScore() { return 10; }
void LevelControl::setPieceScore(int) {}
void LevelControl::addCombo() {}
void LevelControl::reduceCombo() {}
// A constant zero also keeps removeGroup silent, since it plays its sound only for a non-zero
// count.
int LevelControl::getComboCount() { return 0; }
bool LevelControl::isAfterWinStarted() { return false; }
void LevelControl::reduceMoveCount() {}
void LevelControl::onLevelPlayed() {}

// The call lands in the derived class's onCandyAcquired, which must not call an inherited
// creditTarget back, or the two recurse without end.
void LevelControl::creditTarget(int, CandyAndTargetID kind) { onCandyAcquired(kind); }

void LevelControl::lowerTarget(CandyAndTargetID) {}
