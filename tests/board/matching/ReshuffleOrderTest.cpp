// The reshuffle's exchanges follow lrand48 exactly: the movable coloured cells in the order of the
// board's piece collection, shuffled from the second entry on with j = draw mod (i + 1), then
// paired off from the end of the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "support/SpecialsTestSupport.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

// Pieces in the cells whose row and column are both even, the rest void: no piece touches
// another, so the board stays dead whatever the shuffle does. `count` pieces, colours cycling.
LevelBuilder isolated(int count) {
    LevelBuilder b;
    b.setMoves(20).addGoal(6, 100);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    LevelBoard& board = b.addBoard(0, 0);
    int placed = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if (r % 2 || c % 2 || placed >= count) {
                board.cell(r, c) = LevelCell::voidCell();
                continue;
            }
            board.cell(r, c).piece = placed % 6 + 1;
            ++placed;
        }
    return b;
}

class ReshuffleOrder : public ::testing::TestWithParam<int> {};

TEST_P(ReshuffleOrder, ExchangesThePairsTheDrawsName) {
    PlayScenario s;
    ASSERT_TRUE(s.load(isolated(GetParam())));
    ASSERT_TRUE(s.startOnly(false));
    Board& b = s.board();
    std::vector<int> cells;
    std::map<int, BoxSprite*> at;
    for (const auto& p : b.getPieces()) {
        cells.push_back(p->row * 9 + p->col);
        at[p->row * 9 + p->col] = p.get();
    }
    const long seed = 4242 + GetParam();
    srand48(seed);
    for (size_t i = 1; i < cells.size(); ++i) std::swap(cells[i], cells[static_cast<size_t>(lrand48()) % (i + 1)]);
    std::map<BoxSprite*, int> expected;
    for (const auto& [cell, piece] : at) expected[piece] = cell;
    while (cells.size() >= 2) {
        const int a = cells.back();
        cells.pop_back();
        const int bCell = cells.back();
        cells.pop_back();
        expected[at[a]] = bCell;
        expected[at[bCell]] = a;
    }

    srand48(seed);
    b.processNoMatch();
    // 0.3 s to shrink, 0.3 s to grow back; the board is still dead, and the next reshuffle
    // moves nothing before its own halfway point.
    s.step(40);
    for (const auto& [piece, cell] : expected) EXPECT_EQ(piece->row * 9 + piece->col, cell);
}

INSTANTIATE_TEST_SUITE_P(Counts, ReshuffleOrder, ::testing::Values(2, 7, 12, 25));

} // namespace
