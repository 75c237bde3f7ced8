// SwapGrid: the swap rules of BoardSwap.cpp, read off a flat picture of the board.

#include "board/matching/SwapGrid.h"

#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "board/matching/LineFinder.h"
#include "board/pieces/BoxSprite.h"
#include "engine/base/Assert.h"

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

bool isLineSpecial(int kind) { return CandyKind::isVertical(kind) || CandyKind::isHorizontal(kind); }

} // namespace

SwapGrid::SwapGrid(Board& board) : _board(board), _version(0) { retake(); }

void SwapGrid::retake() {
    Board& board = _board;
    _version = board.getVersion();
    for (int row = 0, i = 0; row < BoardGrid::kRows; ++row)
        for (int col = 0; col < kCols; ++col, ++i) {
            BoxSprite* p = board.getCandy(row, col);
            const CellInfo& cell = board.cells[row][col];
            _piece[i] = p;
            uint8_t flags = 0;
            if (cell.isMovable()) flags |= kCellMovable;
            if (cell.isMatching()) flags |= kCellMatching;
            uint8_t walls = 0;
            if (CellInfo::isStickId(cell.topId))
                for (int side = 0; side < 4; ++side)
                    if (cell.isHaveStick(side)) walls |= static_cast<uint8_t>(1u << side);
            _walls[i] = walls;
            if (!p) {
                _kind[i] = 0;
                _color[padded(i)] = 0;
                _pieceColor[i] = 0;
                _flags[i] = flags;
                continue;
            }
            const int kind = p->kind;
            _kind[i] = kind;
            const bool resting = p->moveState == 0;
            // Board::lineColorOf in its two halves: the piece's (a colour kind at rest) and the
            // cell's (kCellMatching).
            _pieceColor[i] = static_cast<int8_t>(Board::isColorKind(kind) && resting ? CandyKind::colorOf(kind) : 0);
            _color[padded(i)] = (flags & kCellMatching) ? _pieceColor[i] : 0;
            if (p->isMovable()) flags |= kPieceMovable;
            if (resting) flags |= kPieceResting;
            if (board.standsAlone(row, col)) flags |= kAlone;
            _flags[i] = flags;
        }
}

bool SwapGrid::samePictureAs(const SwapGrid& other) const {
    for (int i = 0; i < kCellCount; ++i) {
        const int p = padded(i);
        if (_piece[i] != other._piece[i] || _kind[i] != other._kind[i] || _color[p] != other._color[p] ||
            _pieceColor[i] != other._pieceColor[i] || _flags[i] != other._flags[i] || _walls[i] != other._walls[i])
            return false;
    }
    return true;
}

void SwapGrid::exchangeUndone() { _version = _board.getVersion(); }

bool SwapGrid::wallBetweenSlow(int a, int b) const {
    // Board::isHaveNoExchangeStick: the direction from a to b (checkSlideDirection), then the side
    // of a's cell facing it or the side of b's cell facing back.
    const int ra = a / kCols, ca = a % kCols, rb = b / kCols, cb = b % kCols;
    int direction = -1;
    if (ra == rb) direction = ca < cb ? SLIDE_RIGHT : SLIDE_LEFT;
    else if (ca == cb) direction = ra < rb ? SLIDE_UP : SLIDE_DOWN;
    if (direction < 0) return false;
    return closed(a, direction) || closed(b, BoardGrid::oppositeSide(direction));
}

int SwapGrid::canBeSwaped(int a, int b) const {
    ENGINE_ASSERT(isCurrent(), "a swap picture asked after its board changed");
    BoxSprite* pa = _piece[a];
    BoxSprite* pb = _piece[b];
    if (!pa || !pb || pa == pb || !areNeighbours(a, b)) return 0;
    const uint8_t both = _flags[a] & _flags[b];
    if (!(both & kCellMovable)) return 0;
    if (!(both & kPieceMovable)) return 0;
    if (!(both & kPieceResting)) return 0;
    return wallBetween(a, b) ? 2 : 1;
}

int SwapGrid::canSwapCandy(int a, int b) {
    ENGINE_ASSERT(isCurrent(), "a swap picture asked after its board changed");
    BoxSprite* pa = _piece[a];
    BoxSprite* pb = _piece[b];
    if (!pa || !pb) return -1;
    if (!exchangesQuickly(a, b)) {
        // A crowded cell: the trial exchange re-files the pieces, and the board's own test answers.
        // It moves the version on and leaves the board as it was.
        const int code = _board.canSwapCandy(pa, pb);
        exchangeUndone();
        return code;
    }
    const uint8_t both = _flags[a] & _flags[b];
    if (!(both & kPieceMovable)) return -1;
    if (!(both & kCellMovable)) return -1;
    if (wallBetween(a, b)) return -2;

    const int ka = _kind[a], kb = _kind[b];
    if (ka == FIVE && Board::isColorKind(kb)) return 3;
    if (kb == FIVE && Board::isColorKind(ka)) return 4;
    if (isLineSpecial(ka) && isLineSpecial(kb)) return 5;
    if ((isLineSpecial(ka) && CandyKind::isBomb(kb)) || (CandyKind::isBomb(ka) && isLineSpecial(kb))) return 6;
    if (CandyKind::isBomb(ka) && CandyKind::isBomb(kb)) return 7;
    if (ka == FIVE && kb == FIVE) return 8;

    if (lineAfterSwapImpl(a, b) != 0) return 1;
    if (lineAfterSwapImpl(b, a) != 0) return 2;
    return 0;
}

int SwapGrid::lineAfterSwap(int from, int to, std::vector<int>* cells) {
    ENGINE_ASSERT(isCurrent(), "a swap picture asked after its board changed");
    ENGINE_ASSERT(_piece[from] && _piece[to] && exchangesQuickly(from, to),
                  "lineAfterSwap needs two pieces that exchange the quick way");
    const int code = lineAfterSwapImpl(from, to);
    if (cells && code != 0) {
        // Where the exchange puts each piece of the group: the pair trade cells, the rest stand.
        cells->clear();
        BoxSprite* mover = _piece[from];
        BoxSprite* other = _piece[to];
        for (const auto& p : _board.workGroup)
            cells->push_back(p.get() == mover   ? to
                             : p.get() == other ? from
                                                : BoardGrid::cellIndex(p->row, p->col));
    }
    return code;
}

int SwapGrid::groupAfterSwap(int from, int to) {
    // The board seen through the exchange: the two cells show each other's piece with the colour
    // it has in its new cell, put back before returning.
    struct Flat {
        const int8_t* colors;
        BoxSprite* const* pieces;
        BoxSprite* piece(int row, int col) const { return pieces[BoardGrid::cellIndex(row, col)]; }
        int color(int row, int col) const { return colors[(row + 2) * kPadWidth + col + 2]; }
    };
    const int padFrom = padded(from), padTo = padded(to);
    const int8_t keepFrom = _color[padFrom], keepTo = _color[padTo];
    BoxSprite* const mover = _piece[from];
    BoxSprite* const other = _piece[to];
    const int colorAtTo = _pieceColor[from]; // a line means `to` matches
    _color[padTo] = static_cast<int8_t>(colorAtTo);
    _color[padFrom] = static_cast<int8_t>((_flags[from] & kCellMatching) ? _pieceColor[to] : 0);
    _piece[to] = mover;
    _piece[from] = other;
    const int code =
        linefinder::findLine(Flat{_color, _piece}, to / kCols, to % kCols, mover, colorAtTo, &_board.workGroup);
    _color[padFrom] = keepFrom;
    _color[padTo] = keepTo;
    _piece[from] = mover;
    _piece[to] = other;
    ENGINE_ASSERT(code != 0, "the quick line test found a line the line finder does not");
    return code;
}
