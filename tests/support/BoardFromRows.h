// BoardFromRows: the one way tests lay out a single board from rows of cell tokens (levelc's
// tokens, see LevelBuilder.h) and put it into play on a running scene.
//
// The rows given are the lowest ones, top one first; each is filled up to nine cells with `pad`
// and the rows above are made of `pad` cells ("0": an empty real cell, which gets no piece without
// the opening fill; ".": a void cell). The level has no drop entrances unless some are given.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/LevelBuilder.h"

class Board;
class Level;
class LevelControl;
namespace engine {
class Node;
}

namespace lftest {

struct BoardRows {
    std::vector<std::string> lowRows;
    std::string pad = "0";
    std::vector<std::pair<int, int>> exits;      // (row, col)
    std::vector<std::pair<int, int>> entrances;  // (row, col)
    std::vector<int> colours;                    // the level's pool, equal weights; empty: all six
};

// A row of tokens filled up with `pad` to nine, single spaces between.
std::string padRow(const std::string& tokens, const std::string& pad);

// The level file of those rows (LevelBuilder::plain otherwise). False with the reason on a bad token.
bool buildRowsLevel(const BoardRows& rows, LevelBuilder* out, std::string* error);

// Reads the rows' level into `level`, puts its board on `parent` and sets it up with `control`
// (initBoard); the recorded audio calls are cleared. Null with the reason when the level is refused.
Board* startRowsBoard(const BoardRows& rows, std::unique_ptr<Level>* level, engine::Node* parent,
                      LevelControl* control, std::string* error);

} // namespace lftest
