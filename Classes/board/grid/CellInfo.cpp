// CellInfo: cell predicates and the wall table.

#include "board/grid/CellInfo.h"

namespace {

// Wall pieces 200-214, one bit per Location that the piece closes (corners included).
constexpr unsigned bit(int location) { return 1u << location; }
// Indexed by wall id minus 200. A piece closing two adjoining sides also closes the corner between
// them; 212 and 213 close two opposite sides and no corner.
constexpr unsigned kStickSides[15] = {
    bit(Left),                                                               // 200
    bit(Up),                                                                 // 201
    bit(Right),                                                              // 202
    bit(Down),                                                               // 203
    bit(Down) | bit(Left) | bit(DownLeft),                                   // 204
    bit(Up) | bit(Left) | bit(UpLeft),                                       // 205
    bit(Up) | bit(Right) | bit(UpRight),                                     // 206
    bit(Down) | bit(Right) | bit(DownRight),                                 // 207
    bit(Up) | bit(Down) | bit(Left) | bit(UpLeft) | bit(DownLeft),           // 208
    bit(Up) | bit(Left) | bit(Right) | bit(UpLeft) | bit(UpRight),           // 209
    bit(Up) | bit(Down) | bit(Right) | bit(UpRight) | bit(DownRight),        // 210
    bit(Down) | bit(Left) | bit(Right) | bit(DownLeft) | bit(DownRight),     // 211
    bit(Left) | bit(Right),                                                  // 212
    bit(Up) | bit(Down),                                                     // 213
    0xffu,                                                                   // 214
};

} // namespace

void CellInfo::initCellInfo(int slot, int r, int c, bool isVoidCell, int bottom, int top, int flow, int piece) {
    boardSlot = slot;
    row = r;
    col = c;
    isVoid = isVoidCell;
    bottomId = bottom;
    topId = top;
    flowDirection = flow;
    pieceId = piece;
    // Level's reader fills a board's cells before it reads the entrance, exit and link records, so
    // these resets lose nothing there. Calling this again afterwards would wipe both flags and
    // linkFrom but keep linkTo, leaving a link with one end.
    isSpawner = false;
    isTreasureExit = false;
    linkFrom = nullptr;
}

bool CellInfo::hasConveyor() const {
    // Two separate runs of eight floor ids count, ends included: 297 and 2907 pass, 298 and 2908
    // do not.
    return (bottomId >= 290 && bottomId <= 297) || (bottomId >= 2900 && bottomId <= 2907);
}

bool CellInfo::stickClosesSide(int top, int location) {
    // Keeps both the table index and the shift in range, so a cell with no cover, or a side of -1,
    // simply reads as open.
    if (top < 200 || top > 214 || location < 0 || location > 7) return false;
    return (kStickSides[top - 200] & bit(location)) != 0;
}

bool CellInfo::isHaveStick(Location location) const { return stickClosesSide(topId, location); }

int CellInfo::sideFacing(const CellInfo& from, const CellInfo& to) {
    // Every board uses the same 0-8 coordinates, so cells of different boards could otherwise pass
    // for neighbours.
    if (from.boardSlot != to.boardSlot) return -1;
    const int dr = to.row - from.row;
    const int dc = to.col - from.col;
    if (dr == 1 && dc == 0) return Up;
    if (dr == -1 && dc == 0) return Down;
    if (dr == 0 && dc == -1) return Left;
    if (dr == 0 && dc == 1) return Right;
    return -1;
}

bool CellInfo::hasWallBetween(const CellInfo& a, const CellInfo& b) {
    const int side = sideFacing(a, b);
    if (side < 0) return false;
    // The wall may be filed in either cell, so both are asked. With a at row 2, column 3 and b at
    // row 2, column 4, side is Right: 202 in a or 200 in b closes the way.
    return a.isHaveStick(side) || b.isHaveStick(BoardGrid::oppositeSide(side));
}
