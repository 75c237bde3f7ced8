// The one line finder (getCanBeBrokenCandys' rule) and what it reads of a board, shared by the
// line search (BoardMatching.cpp) and the swap test (SwapGrid.cpp). Internal to the matching
// files: the rest of the game asks the board.
//
// A Cells view answers piece(row, col), the piece the finder would see standing in a cell, and
// color(row, col), that piece's line colour (Board::lineColorOf, 0 for none or no piece).
//
// Depends on: Board (SpriteList), BoardTypes.
#pragma once

#include "board/grid/Board.h"
#include "board/grid/BoardTypes.h"

namespace linefinder {

// From (row, col), where p stands with line colour `color`, walk left, right, down, up while the
// next cell's colour is p's. Returns the partner code h + 10 * v (each part only when at least 2)
// and, when it is non-zero and workGroup is given, fills workGroup with p, its row partners and
// its column partners in the order found.
template <class Cells>
int findLine(const Cells& cells, int row, int col, BoxSprite* p, int color, Board::SpriteList* workGroup) {
    using BoardGrid::kCols;
    using BoardGrid::kRows;
    if (color == 0) return 0;
    int left = 0, right = 0, down = 0, up = 0;
    while (col - left - 1 >= 0 && cells.color(row, col - left - 1) == color) ++left;
    while (col + right + 1 < kCols && cells.color(row, col + right + 1) == color) ++right;
    while (row - down - 1 >= 0 && cells.color(row - down - 1, col) == color) ++down;
    while (row + up + 1 < kRows && cells.color(row + up + 1, col) == color) ++up;
    const int h = left + right, v = down + up;
    if (h < 2 && v < 2) return 0;
    if (workGroup) {
        workGroup->clear();
        workGroup->emplace_back(p);
        if (h >= 2) {
            for (int k = 1; k <= left; ++k) workGroup->emplace_back(cells.piece(row, col - k));
            for (int k = 1; k <= right; ++k) workGroup->emplace_back(cells.piece(row, col + k));
        }
        if (v >= 2) {
            for (int k = 1; k <= down; ++k) workGroup->emplace_back(cells.piece(row - k, col));
            for (int k = 1; k <= up; ++k) workGroup->emplace_back(cells.piece(row + k, col));
        }
    }
    return (h >= 2 ? h : 0) + 10 * (v >= 2 ? v : 0);
}

// The board as its lookups answer it, asked as the walk goes.
struct LiveCells {
    Board& board;
    BoxSprite* piece(int row, int col) const { return board.getCandy(row, col); }
    int color(int row, int col) const {
        const BoxSprite* q = board.getCandy(row, col);
        return q ? board.lineColorOf(q) : 0;
    }
};

} // namespace linefinder
