// BoardPrinter: a board as text, rows top first, one token per cell, for test expectations and
// failure messages. Depends on: Board, BoxSprite, LevelBuilder (the cell token codec).
//
//   pieces(board): "." void, "_" no piece, else the kind of the piece standing there.
//   cells(board):  the level-file view of every cell, in levelc's cell tokens.
//   full(board):   the live layers: piece kind ("_" none) / floor kind / cover kind, and the flow
//                  mark, in levelc's token shape ("." void).
#pragma once

#include <string>

class Board;

class BoardPrinter {
public:
    static std::string pieces(Board& board);
    static std::string cells(const Board& board);
    static std::string full(Board& board);
};
