// LevelControl: the current-controller slot and the neutral defaults of the turn state.

#include "board/grid/LevelControl.h"

namespace {
LevelControl* s_current = nullptr;
}

LevelControl::~LevelControl() {
    if (s_current == this) s_current = nullptr;
}

LevelControl* LevelControl::getCurrent() { return s_current; }

void LevelControl::setCurrent(LevelControl* control) { s_current = control; }

int LevelControl::getPieceScore() { return 10; }
void LevelControl::setPieceScore(int) {}
void LevelControl::addCombo() {}
void LevelControl::reduceCombo() {}
int LevelControl::getComboCount() { return 0; }
bool LevelControl::isAfterWinStarted() { return false; }
void LevelControl::reduceMoveCount() {}
void LevelControl::onLevelPlayed() {}

void LevelControl::lowerTarget(CandyAndTargetID) {}
