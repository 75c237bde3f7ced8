// Moving on to the next board: when a board still serves a goal, the one-by-one clearing of its
// leftover covers and blocks, and the frame on which the view starts to move.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/HeadlessPlayLayer.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

using Layout = std::function<void(LevelBoard&)>;

// Board 0 (pattern, no entrances, no swap that lines up) and board 1 behind it.
LevelBuilder twoBoards(int goal, const Layout& layout) {
    LevelBuilder b;
    b.setMoves(20).addGoal(goal, 3);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    LevelBoard& first = b.addBoard(0, 0);
    playtest::fillPattern(first);
    layout(first);
    playtest::fillPattern(b.addBoard(1, 1));
    return b;
}

struct HoldCase {
    const char* name;
    int goal; // as written in the file
    Layout layout;
    bool noTarget;
};

class HoldsBoardBack : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldsBoardBack, OnlyWhileTheBoardCanServeAGoal) {
    const HoldCase& c = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(twoBoards(c.goal, c.layout)));
    ASSERT_TRUE(s.startOnly(false));
    EXPECT_EQ(s.board(0).isNoTarget(), c.noTarget) << c.name;
}

void allGold(LevelBoard& b) {
    for (int r = 0; r < 9; ++r)
        for (int k = 0; k < 9; ++k) b.cell(r, k).bottom = 130;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HoldsBoardBack,
    ::testing::Values(
        HoldCase{"colour goal, colour everywhere", 1, [](LevelBoard&) {}, true},
        HoldCase{"colour-special goal", 52, [](LevelBoard& b) { b.cell(3, 3).piece = 72; }, true},
        HoldCase{"board box goal, a box of another strength", 20, [](LevelBoard& b) { b.cell(3, 3).bottom = 22; },
                 false},
        HoldCase{"ice goal, ice", 40, [](LevelBoard& b) { b.cell(3, 3).bottom = 40; }, false},
        HoldCase{"ice goal, only a board box", 40, [](LevelBoard& b) { b.cell(3, 3).bottom = 20; }, true},
        HoldCase{"treasure goal, a treasure", 30, [](LevelBoard& b) { b.cell(3, 3).piece = TREASURE; }, false},
        HoldCase{"crown goal, a crown", 100, [](LevelBoard& b) { b.cell(3, 3).piece = CROWN; }, false},
        HoldCase{"crown goal, none", 100, [](LevelBoard&) {}, true},
        HoldCase{"rock goal, a rock piece", 90, [](LevelBoard& b) { b.cell(3, 3).piece = ROCK; }, false},
        HoldCase{"golden floor goal, one cell not gilded",
                 130,
                 [](LevelBoard& b) {
                     allGold(b);
                     b.cell(8, 8).bottom = 0;
                 },
                 false},
        HoldCase{"golden floor goal, all gilded", 130, allGold, true},
        // Holes never take gold: a board with holes is still done once its real cells are gilded.
        HoldCase{"golden floor goal, real cells gilded around a hole",
                 130,
                 [](LevelBoard& b) {
                     allGold(b);
                     b.cell(4, 4) = LevelCell::voidCell();
                 },
                 true},
        HoldCase{"score goal", 10, [](LevelBoard&) {}, true}));

// Leftovers: covers (not walls) and blocks, first in cell order, one hit per call.
TEST(Leftovers, ClearedOnePerCallInCellOrder) {
    PlayScenario s;
    ASSERT_TRUE(s.load(twoBoards(40, [](LevelBoard& b) {
        b.cell(0, 1).top = 200; // a wall is no leftover
        b.cell(0, 3).piece = BLOCK_2;
        b.cell(0, 5).top = 110; // a box over a colour
        b.cell(1, 0).piece = BLOCK_1;
        b.cell(1, 0).top = 120; // a mask over a block: the mask goes first
    })));
    ASSERT_TRUE(s.startOnly(false));
    Board& board = s.board(0);
    auto blockAt = [&](int row, int col) {
        BoxSprite* p = board.getCandy(row, col);
        return p && !p->destroyed && p->kind >= BLOCK_1 && p->kind <= BLOCK_4 ? p->kind : 0;
    };
    auto topAt = [&](int row, int col) { return board.getCellInfo(row, col)->topId; };
    struct State {
        int block03, top05, top10, block10;
    };
    const State after[] = {
        {BLOCK_1, 110, 120, BLOCK_1}, // the block at (0, 3) loses a layer
        {0, 110, 120, BLOCK_1},       // and then goes
        {0, 0, 120, BLOCK_1},
        {0, 0, 0, BLOCK_1},
        {0, 0, 0, 0},
    };
    for (const State& want : after) {
        ASSERT_TRUE(board.processNoTarget());
        s.step(1);
        EXPECT_EQ(blockAt(0, 3), want.block03);
        EXPECT_EQ(topAt(0, 5), want.top05);
        EXPECT_EQ(topAt(1, 0), want.top10);
        EXPECT_EQ(blockAt(1, 0), want.block10);
    }
    EXPECT_FALSE(board.processNoTarget());
    EXPECT_EQ(topAt(0, 1), 200) << "walls stay";
}

TEST(Leftovers, OnePerSettledFrameThenTheViewMoves) {
    // The ice goal lives on board 1 only; board 0 keeps two boxes and a block.
    LevelBuilder b = twoBoards(40, [](LevelBoard& first) {
        first.cell(2, 2).top = 110;
        first.cell(6, 6).top = 111;
        first.cell(7, 0).piece = BLOCK_1;
    });
    b.boards[1]->cell(0, 0).bottom = 40;
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.startOnly(false));
    LevelController& c = s.controller();
    Board& first = s.board(0);
    int frames = 0;
    while (!c.isStarted() && frames < 600) {
        s.step(1);
        ++frames;
    }
    ASSERT_TRUE(c.isStarted());
    // Each removal leaves an empty cell or a busy piece for a while, so the frames in between are
    // not settled; count the leftovers each time the board is settled again.
    std::vector<int> leftAtSettle;
    auto leftovers = [&] {
        int n = 0;
        for (int i = 0; i < 81; ++i) {
            const CellInfo* cell = first.getCellInfo(i / 9, i % 9);
            if (cell->topId > 0 && cell->topId < 200) ++n;
            BoxSprite* p = first.getCandy(i / 9, i % 9);
            if (p && p->kind >= BLOCK_1 && p->kind <= BLOCK_4) ++n;
        }
        return n;
    };
    for (frames = 0; c.currentBoardId == 0 && frames < 3000; ++frames) {
        const int before = leftovers();
        s.step(1);
        if (c.isSettled) leftAtSettle.push_back(before - leftovers());
    }
    ASSERT_EQ(c.currentBoardId, 1);
    for (int removed : leftAtSettle) EXPECT_LE(removed, 1) << "one leftover per settled frame";
    EXPECT_EQ(leftovers(), 0);
    EXPECT_TRUE(s.board(1).isBusy);
    s.step(71);
    EXPECT_TRUE(s.board(1).isBusy) << "the pan takes 1.2 s";
    s.step(1);
    EXPECT_FALSE(s.board(1).isBusy);
}

} // namespace
