/*
 * Weighs the orthogonal swaps on the board and keeps the heaviest. Both public functions go
 * through weightOf, so a chosen swap is checked later by the same rule that picked it, and a
 * weight of 0 means refused in both. Nothing is remembered between calls, so a result holds only
 * while the pieces stay as they are.
 */
#include "screens/TeachSwapChoice.h"

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"

namespace {

constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}; // above, below, right, left
constexpr int kCombinationWeight = 100; // above any line a swap can make on a 9 x 9 board

// 0 when the board refuses the swap; otherwise how much it shows.
int weightOf(Board* board, BoxSprite* a, BoxSprite* b) {
    if (!a || !b || a->moveState != 0 || b->moveState != 0) return 0;
    if (board->canBeSwaped(a, b) != 1) return 0;
    const int code = board->canSwapCandy(a, b);
    if (code >= 3) return kCombinationWeight + code;
    // The group is read straight after the test of this same pair, before testing another pair can
    // change it.
    if (code == 1 || code == 2) return static_cast<int>(board->workGroup.size());
    return 0;
}

} // namespace

namespace TeachSwapChoice {

std::optional<TeachSwap> choose(Board* board) {
    if (!board) return std::nullopt;
    std::optional<TeachSwap> best;
    int bestWeight = 0;
    for (int i = 0; i < BoardGrid::kCellCount; ++i) {
        const int row = i / BoardGrid::kCols, col = i % BoardGrid::kCols;
        BoxSprite* piece = board->getCandy(row, col);
        if (!piece) continue;
        for (const auto& n : kNeighbours) {
            const int weight = weightOf(board, piece, board->getCandy(row + n[0], col + n[1]));
            // With bestWeight starting at 0, a refused swap can never be chosen, and best stays
            // empty if all are refused.
            if (weight > bestWeight) {
                bestWeight = weight;
                best = TeachSwap{row, col, row + n[0], col + n[1]};
            }
        }
    }
    return best;
}

bool isAccepted(Board* board, const TeachSwap& swap) {
    if (!board) return false;
    return weightOf(board, board->getCandy(swap.row1, swap.col1), board->getCandy(swap.row2, swap.col2)) > 0;
}

} // namespace TeachSwapChoice
