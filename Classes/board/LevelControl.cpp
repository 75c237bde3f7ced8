// LevelControl: the current-controller slot.

#include "board/LevelControl.h"

namespace {
LevelControl* s_current = nullptr;
}

LevelControl::~LevelControl() {
    // Only the registered controller clears the slot; destroying one already replaced leaves its
    // successor current.
    if (s_current == this) s_current = nullptr;
}

LevelControl* LevelControl::getCurrent() { return s_current; }

void LevelControl::setCurrent(LevelControl* control) { s_current = control; }
