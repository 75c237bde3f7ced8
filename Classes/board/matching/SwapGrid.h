// SwapGrid: a flat picture of one board for a run of swap tests while the board stands still (the
// dead-board test, the bot's look over every pair). Each cell's piece, its line colour, its kind
// and what the swap rules ask of it and of its cell are read once; a swap test then walks small
// arrays instead of asking the board's lookups, cells and pieces over and over.
//
// Every answer is the board's own for the pieces standing in the two cells: canBeSwaped,
// canSwapCandy (workGroup filled as that leaves it) and the line of one piece of the pair after
// the exchange (getCanBeBrokenCandys between the two exchangeForLineTest calls). Where a cell
// holds more than one sprite the make-believe exchange re-files, so the grid hands those pairs to
// the board itself.
//
// The picture is only good while the board's version stays where it was when it was taken (the
// answers assert it; Board::swapGrid takes it again once the version has moved). What it reads
// beyond the tracked fields cannot change meanwhile: a piece's isMovable is its class's constant
// answer, and a cell's void flag is the level file's.
//
// Depends on: Board, CellInfo, BoxSprite, LineFinder.
#pragma once

#include <cstdint>
#include <vector>

#include "board/grid/Board.h"
#include "board/grid/BoardTypes.h"

class BoxSprite;

class SwapGrid {
public:
    // Reads the board as it stands now.
    explicit SwapGrid(Board& board);
    // Reads the board again.
    void retake();
    // Both pictures show the same (the checks compare a kept picture with a fresh one).
    bool samePictureAs(const SwapGrid& other) const;

    Board& board() const { return _board; }
    // What getCandy answers for the cell (index row * 9 + column).
    BoxSprite* piece(int cell) const { return _piece[cell]; }
    // The piece getCandy answers for `cell` while the pieces of cells a and b are exchanged.
    BoxSprite* pieceWhileSwapped(int cell, int a, int b) const {
        return cell == a ? _piece[b] : cell == b ? _piece[a] : _piece[cell];
    }
    // Board::canBeSwaped of the pieces in cells a and b (both must hold one).
    int canBeSwaped(int a, int b) const;
    // Board::canSwapCandy of the pieces in cells a and b, workGroup included.
    int canSwapCandy(int a, int b);
    // Both cells hold their piece alone, so the trial exchange of the two only trades the cells'
    // lookups (exchangeForLineTest's quick way) and pieceWhileSwapped is what the lookups answer
    // meanwhile. lineAfterSwap is only asked of such a pair.
    bool exchangesQuickly(int a, int b) const { return a != b && (_flags[a] & _flags[b] & kAlone) != 0; }
    // The partner code of the piece in cell `from` once it stands in the neighbouring cell `to`
    // and the piece there in `from`, filling workGroup as getCanBeBrokenCandys does; `cells` (if
    // given and the code is non-zero) gets the cells of the group in workGroup's order.
    int lineAfterSwap(int from, int to, std::vector<int>* cells);

    // The board has not changed since the picture was taken.
    bool isCurrent() const;
    // The caller ran a trial exchange on the board itself and undid it: that moves the version on
    // and leaves the board as it was, so the picture still holds.
    void exchangeUndone();

private:
    // The swap rules' flags of a cell and its piece.
    enum : uint8_t {
        kCellMovable = 1,   // the cell exists and lets its piece move
        kCellMatching = 2,  // the cell exists and lets its piece take part in lines
        kPieceMovable = 4,  // the piece's own answer (BoxSprite::isMovable)
        kPieceResting = 8,  // moveState 0
        kAlone = 16,        // the piece is the one sprite filed in the cell
    };
    // A wall closes the side of `cell` in `direction` (SlideDirection, Location's sides).
    bool closed(int cell, int direction) const { return (_walls[cell] >> direction) & 1u; }
    bool wallBetween(int a, int b) const { return (_walls[a] | _walls[b]) != 0 && wallBetweenSlow(a, b); }
    bool wallBetweenSlow(int a, int b) const;
    static bool areNeighbours(int a, int b) {
        const int d = b - a;
        return d == BoardGrid::kCols || d == -BoardGrid::kCols ||
               ((d == 1 || d == -1) && a / BoardGrid::kCols == b / BoardGrid::kCols);
    }
    // Whether the piece in `from` standing in `to` makes a line (with the other piece in `from`).
    bool makesLine(int from, int to);
    // The line of the piece in `from` standing in `to`, through the board's one line finder; most
    // swaps make none, and only one that does asks the line finder for its group.
    int lineAfterSwapImpl(int from, int to) { return makesLine(from, to) ? groupAfterSwap(from, to) : 0; }
    int groupAfterSwap(int from, int to);

    Board& _board;
    unsigned long _version;
    BoxSprite* _piece[BoardGrid::kCellCount];
    int _kind[BoardGrid::kCellCount];
    // The line colour of each cell's piece where it stands (lineColorOf), on a grid with a border
    // two cells wide of colour 0, so that a swap test looks two cells each way without bounds.
    static constexpr int kPadWidth = BoardGrid::kCols + 4;
    // (row + 2) * kPadWidth + col + 2, with the row's width 9 grown to kPadWidth.
    static int padded(int cell) {
        return cell + (kPadWidth - BoardGrid::kCols) * (cell / BoardGrid::kCols) + 2 * kPadWidth + 2;
    }
    int8_t _color[kPadWidth * (BoardGrid::kRows + 4)] = {};
    // The colour the piece would take part in lines with standing in a matching cell (0: never).
    int8_t _pieceColor[BoardGrid::kCellCount];
    uint8_t _flags[BoardGrid::kCellCount];
    uint8_t _walls[BoardGrid::kCellCount]; // bit SlideDirection: the cell's cover closes that side
};

inline bool SwapGrid::isCurrent() const { return _board.getVersion() == _version; }

inline bool SwapGrid::makesLine(int from, int to) {
    const int c = (_flags[to] & kCellMatching) ? _pieceColor[from] : 0;
    if (c == 0) return false;
    // Read with the other piece in `from`, in the colour it has there.
    const int padFrom = padded(from);
    const int8_t keepFrom = _color[padFrom];
    _color[padFrom] = static_cast<int8_t>((_flags[from] & kCellMatching) ? _pieceColor[to] : 0);
    // The line finder answers non-zero exactly when two cells in a row on one side, or one on each
    // side, along the row or the column have the mover's colour.
    const int8_t* at = &_color[padded(to)];
    const bool left = at[-1] == c, right = at[1] == c;
    const bool down = at[-kPadWidth] == c, up = at[kPadWidth] == c;
    const bool line = (left && (at[-2] == c || right)) || (right && at[2] == c) ||
                      (down && (at[-2 * kPadWidth] == c || up)) || (up && at[2 * kPadWidth] == c);
    _color[padFrom] = keepFrom;
    return line;
}
