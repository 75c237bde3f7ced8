// PathPos: one step of a piece's walk along refill paths and through links between boards.
// Ten 32-bit words in a fixed order (the refill builds them word by word). No dependencies.
#pragma once

#include <cstdint>

struct PathPos {
    int32_t entryRow = 0;  // crossing step: row at which the piece appears on the new board
    int32_t entryCol = 0;  // crossing step: column at which it appears
    int32_t entrySlot = 0; // crossing step: slot of the new board in the level's board list
    int32_t row = 0;       // cell to walk to
    int32_t col = 0;
    int32_t slot = 0;      // board slot of that cell
    int32_t reserved[3] = {0, 0, 0};
    int32_t crossesBoard = 0; // only the low byte counts: non-zero = moves to another board

    bool isCrossing() const { return (crossesBoard & 0xff) != 0; }

    // Entry words and the reserved words take no part: a step is its destination and its kind.
    bool sameStep(const PathPos& o) const {
        return row == o.row && col == o.col && slot == o.slot && isCrossing() == o.isCrossing();
    }
    bool operator==(const PathPos& o) const { return sameStep(o); }
    bool operator!=(const PathPos& o) const { return !sameStep(o); }

    static PathPos to(int row, int col, int slot) {
        PathPos p;
        p.row = row;
        p.col = col;
        p.slot = slot;
        return p;
    }
};

static_assert(sizeof(PathPos) == 40, "a path step is ten 32-bit words");
