// Shared by the specials tests: one-board levels laid out on the line-free, swap-free pattern
// with chosen cells overridden, played through the level controller, and a watch that records
// the frame on which each tracked piece was destroyed.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "engine/base/RefPtr.h"

namespace spectest {

struct Put {
    int row, col, piece, bottom = 0, top = 0;
};

// The pattern board (no drop entrances) with the cells put over it; colours is the level pool.
LevelBuilder patternLevel(const std::vector<Put>& puts, const std::vector<int>& colours = {1, 2, 3, 4, 5, 6});

// Every piece on the board at the time of the call, and the frame each is seen destroyed.
class DestroyWatch {
public:
    explicit DestroyWatch(Board& board);
    // Steps one frame and notes the pieces destroyed in it.
    void step(playtest::PlayScenario& s);
    void stepFor(playtest::PlayScenario& s, int frames);
    // -1 while not destroyed.
    int frameOf(int row, int col) const;
    bool destroyed(int row, int col) const { return frameOf(row, col) >= 0; }
    BoxSprite* piece(int row, int col) const;
    int frame() const { return _frame; }

private:
    std::map<std::pair<int, int>, engine::RefPtr<BoxSprite>> _pieces;
    std::map<std::pair<int, int>, int> _frames;
    int _frame = 0;
};

} // namespace spectest
