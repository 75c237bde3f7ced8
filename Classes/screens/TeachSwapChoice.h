// TeachSwapChoice: the swap the tutorial points at. The level files leave the cells of their
// tutorial levels to the opening fill, so no swap can be named ahead: the choice is made on the
// board as the hint opens, among the swaps the board accepts right now, and made again whenever
// the pieces it named have changed.
// Depends on: Board (the swap test), BoxSprite.
#pragma once

#include <optional>

class Board;

struct TeachSwap {
    int row1 = -1, col1 = -1; // the piece the finger starts on
    int row2 = -1, col2 = -1; // its orthogonal neighbour
    bool operator==(const TeachSwap& o) const {
        return row1 == o.row1 && col1 == o.col1 && row2 == o.row2 && col2 == o.col2;
    }
};

namespace TeachSwapChoice {

// The swap that shows most: a pair of specials first, otherwise the longest line a swap makes;
// ties go to the earlier cell (cell order 0-80, neighbours above, below, right, left). None when
// the board is busy or has no accepted swap.
std::optional<TeachSwap> choose(Board* board);
// Whether the board accepts that swap now.
bool isAccepted(Board* board, const TeachSwap& swap);

} // namespace TeachSwapChoice
