// Falling and refill through the level controller: passage between cells, drop entrances, the
// straight and side feeds, a column filling from its entrance and a piece crossing boards.
#include <gtest/gtest.h>

#include <functional>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

using Layout = std::function<void(LevelBoard&)>;

// Builds the one-board fixture of the tables below. The layout runs after the pattern has been
// written, so whatever it sets on a cell wins. A piece of 0 leaves the cell empty, which is how
// the feed and fill tests make their gaps.
LevelBuilder patternLevel(const Layout& layout) {
    LevelBuilder b;
    b.setMoves(20);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    LevelBoard& board = b.addBoard(0, 0);
    playtest::fillPattern(board);
    layout(board);
    return b;
}

// --- c1CanToC2 ---

struct PassCase {
    const char* name;
    Layout layout;
    // Rows count upwards, so a fall goes from row 5 to row 4. All four numbers are row before
    // column.
    int fromRow, fromCol, toRow, toCol;
    bool allowed;
};

class PassBetweenCells : public ::testing::TestWithParam<PassCase> {};

// Asks the controller about two cells of a level that is loaded but not started, so no frame has
// run and the answer rests on the layout alone.
TEST_P(PassBetweenCells, FollowsWallsOnBothWays) {
    const PassCase& c = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(patternLevel(c.layout)));
    Board& board = s.board();
    EXPECT_EQ(s.controller().c1CanToC2(board.getCellInfo(c.fromRow, c.fromCol), board.getCellInfo(c.toRow, c.toCol)),
              c.allowed)
        << c.name;
}

// A diagonal from (5,3) to (4,4) has two ways round: V goes down to (4,3) and then right, H goes
// right to (5,4) and then down. One open way is enough, so 203 at the source closes V and still
// passes, while 207 there closes both. A wall counts from either side of the border: 203 on the
// upper cell and 201 on the lower one both stop the same fall.
INSTANTIATE_TEST_SUITE_P(
    Table, PassBetweenCells,
    ::testing::Values(
        PassCase{"down, open", [](LevelBoard&) {}, 5, 4, 4, 4, true},
        PassCase{"down, wall under from", [](LevelBoard& b) { b.cell(5, 4).top = 203; }, 5, 4, 4, 4, false},
        PassCase{"down, wall over to", [](LevelBoard& b) { b.cell(4, 4).top = 201; }, 5, 4, 4, 4, false},
        PassCase{"right, wall left of to", [](LevelBoard& b) { b.cell(5, 5).top = 200; }, 5, 4, 5, 5, false},
        PassCase{"down, the all-sides wall (the highest id) at to", [](LevelBoard& b) { b.cell(4, 4).top = 214; }, 5, 4,
                 4, 4, false},
        PassCase{"down, a cover just past the wall ids", [](LevelBoard& b) { b.cell(4, 4).top = 215; }, 5, 4, 4, 4,
                 true},
        PassCase{"diagonal, open", [](LevelBoard&) {}, 5, 3, 4, 4, true},
        PassCase{"diagonal, V way walled, H open", [](LevelBoard& b) { b.cell(5, 3).top = 203; }, 5, 3, 4, 4, true},
        PassCase{"diagonal, both ways walled at from", [](LevelBoard& b) { b.cell(5, 3).top = 207; }, 5, 3, 4, 4,
                 false},
        PassCase{"diagonal, both ways walled at the middles",
                 [](LevelBoard& b) {
                     // Closes V halfway: the piece could drop to (4,3) but not go right from
                     // there.
                     b.cell(4, 3).top = 202;
                     // Closes H halfway: (5,4) can be reached from the left, but its lower side is
                     // walled.
                     b.cell(5, 4).top = 203;
                 },
                 5, 3, 4, 4, false},
        PassCase{"into a void cell", [](LevelBoard& b) { b.cell(4, 4) = LevelCell::voidCell(); }, 5, 4, 4, 4, false},
        PassCase{"out of a boxed cell", [](LevelBoard& b) { b.cell(5, 4).top = 110; }, 5, 4, 4, 4, false},
        PassCase{"not neighbours", [](LevelBoard&) {}, 6, 4, 4, 4, false}));

// --- the drop entrance ---

struct EntranceCase {
    // The flow is the direction in which pieces travel through the cell, and the new piece has to
    // start on the side it comes from.
    int row, col, flow;
    int startRow, startCol; // where the new piece is put before it moves in
};

class DropEntrance : public ::testing::TestWithParam<EntranceCase> {};

TEST_P(DropEntrance, NewPieceStartsOneCellUpstream) {
    const EntranceCase& c = GetParam();
    PlayScenario s;
    // The entrance cell must be empty for a piece to be due there. Note that entrance() takes the
    // column first, unlike cell().
    ASSERT_TRUE(s.load(patternLevel([&](LevelBoard& b) {
        b.cell(c.row, c.col).piece = 0;
        b.cell(c.row, c.col).flow = c.flow;
        b.entrance(c.col, c.row);
    })));
    // Passing false leaves the emptied cell empty; an opening fill would put a piece there before
    // the question is asked.
    ASSERT_TRUE(s.startOnly(false));
    // Called directly, with no frame stepped, so the new piece is seen where it was created,
    // before any movement.
    BoxSprite* piece = s.controller().getCanFillCandy(0, c.row, c.col);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->row, c.startRow);
    EXPECT_EQ(piece->col, c.startCol);
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(c.startRow, c.startCol));
    EXPECT_TRUE(CandyKind::isNormalColor(piece->kind));
    EXPECT_EQ(piece->moveState, 0);
}

// With flow 204 (down) the entrance at (8,4) starts its piece at (9,4), one row above the nine-row
// board, so a start cell need not exist. Flows 201, 202 and 203 start it to the right, to the left
// and below. Flow 0 has no upstream side, and the piece starts in the entrance cell itself.
INSTANTIATE_TEST_SUITE_P(Table, DropEntrance,
                         ::testing::Values(EntranceCase{8, 4, 204, 9, 4}, EntranceCase{4, 4, 204, 5, 4},
                                           EntranceCase{4, 4, 201, 4, 5}, EntranceCase{4, 4, 202, 4, 3},
                                           EntranceCase{4, 4, 203, 3, 4}, EntranceCase{4, 4, 0, 4, 4}));

// --- which piece feeds an empty cell ---

struct FeedCase {
    const char* name;
    Layout layout;
    // The cell whose piece must be chosen for (4,4).
    int fromRow, fromCol; // -1: nothing comes
};

class FeedEmptyCell : public ::testing::TestWithParam<FeedCase> {};

TEST_P(FeedEmptyCell, PicksThePieceTheRulesName) {
    const FeedCase& c = GetParam();
    PlayScenario s;
    // The target is emptied before the case's layout runs, so a layout sees the gap and may still
    // change the cells around it.
    ASSERT_TRUE(s.load(patternLevel([&](LevelBoard& b) {
        b.cell(4, 4).piece = 0; // the empty target
        c.layout(b);
    })));
    ASSERT_TRUE(s.startOnly(false));
    Board& board = s.board();
    ASSERT_EQ(board.getCandy(4, 4), nullptr);
    // Looked up before the call, so the comparison is with the very piece that stood in the named
    // cell, wherever the call may put it.
    BoxSprite* expected = c.fromRow >= 0 ? board.getCandy(c.fromRow, c.fromCol) : nullptr;
    if (c.fromRow >= 0) {
        // Without this check a wrong fixture with no piece in the named cell would compare null
        // with null and pass.
        ASSERT_NE(expected, nullptr) << c.name;
    }
    EXPECT_EQ(s.controller().getCanFillCandy(0, 4, 4), expected) << c.name;
}

void rockAbove(LevelBoard& b) { b.cell(5, 4).piece = ROCK; }
// Together with the empty target this leaves rows 4 to 8 of column 4 without a piece, so nothing
// in the column can fall.
void emptyRunToTop(LevelBoard& b) {
    for (int r = 5; r <= 8; ++r) b.cell(r, 4).piece = 0;
}

// The piece straight above comes first, then up-left, then up-right. The side pieces get their
// turn when the cell above is blocked by a rock or a wall. When it is merely empty they do not, so
// both empty runs expect null although (5,3) and (5,5) hold pieces.
INSTANTIATE_TEST_SUITE_P(
    Table, FeedEmptyCell,
    ::testing::Values(
        FeedCase{"straight from above", [](LevelBoard&) {}, 5, 4},
        FeedCase{"under a rock: up-left, beside it occupied", rockAbove, 5, 3},
        FeedCase{"under a rock: up-left, beside it void",
                 [](LevelBoard& b) {
                     rockAbove(b);
                     // A void cell beside the target needs no piece, so up-left still feeds;
                     // compare the case below where that cell is empty.
                     b.cell(4, 3) = LevelCell::voidCell();
                 },
                 5, 3},
        FeedCase{"under a rock: up-left cannot move, up-right",
                 [](LevelBoard& b) {
                     rockAbove(b);
                     b.cell(5, 3).piece = ROCK;
                 },
                 5, 5},
        FeedCase{"under a rock: beside up-left empty, up-right",
                 [](LevelBoard& b) {
                     rockAbove(b);
                     // Now (5,3) has an empty cell of its own straight below, and the target is
                     // fed from (5,5) instead.
                     b.cell(4, 3).piece = 0;
                 },
                 5, 5},
        FeedCase{"under a rock: V way walled, through H",
                 [](LevelBoard& b) {
                     rockAbove(b);
                     b.cell(5, 3).top = 203;
                 },
                 5, 3},
        FeedCase{"under a rock: both ways walled, up-right",
                 [](LevelBoard& b) {
                     rockAbove(b);
                     b.cell(5, 3).top = 207;
                 },
                 5, 5},
        FeedCase{"wall above: jammed, from the side", [](LevelBoard& b) { b.cell(5, 4).top = 203; }, 5, 3},
        FeedCase{"empty run up to an entrance: waits",
                 [](LevelBoard& b) {
                     emptyRunToTop(b);
                     b.entrance(4, 8);
                 },
                 -1, -1},
        FeedCase{"empty run up to the top edge: nothing", emptyRunToTop, -1, -1}));

// --- a column under an entrance fills from the top ---

TEST(ColumnFill, FillsFromTheEntranceCellByCell) {
    PlayScenario s;
    ASSERT_TRUE(s.load(patternLevel([](LevelBoard& b) {
        for (int r = 0; r < 9; ++r) b.cell(r, 4).piece = 0;
        b.entrance(4, 8);
    })));
    ASSERT_TRUE(s.startOnly(false));
    // Stops on the very frame play begins, so the next step is the first frame of play. The cap of
    // 600 frames keeps a level that never starts from hanging the test.
    for (int i = 0; i < 600 && !s.controller().isStarted(); ++i) s.step(1);
    ASSERT_TRUE(s.controller().isStarted());
    Board& board = s.board();
    // The first frame of play: one new piece, in the entrance cell, still above it on screen.
    s.step(1);
    for (int r = 0; r < 9; ++r) {
        BoxSprite* piece = board.getCandy(r, 4);
        EXPECT_EQ(piece != nullptr, r == 8) << "row " << r;
    }
    ASSERT_TRUE(s.waitSettled());
    for (int r = 0; r < 9; ++r) EXPECT_NE(board.getCandy(r, 4), nullptr) << "row " << r;
}

// A board holding as many pieces as cells is full only if no cell holds two: the fill must still
// find the cell left empty.
TEST(ColumnFill, EveryPieceOnTheBoardButOneCellDoubledStillFills) {
    PlayScenario s;
    ASSERT_TRUE(s.load(patternLevel([](LevelBoard&) {})));
    ASSERT_TRUE(s.startOnly(false));
    for (int i = 0; i < 600 && !s.controller().isStarted(); ++i) s.step(1);
    ASSERT_TRUE(s.controller().isStarted());
    ASSERT_TRUE(s.waitSettled());
    Board& board = s.board();
    ASSERT_EQ(board.getPieces().size(), 81u);
    // Taken before the gap is made: this is the piece directly over (2,2), the one that should
    // drop into it.
    BoxSprite* above = board.getCandy(3, 2);
    // Moves the piece to (2,3), which already holds one. The board still has 81 pieces for 81
    // cells, so a fill that trusted the count would stop here.
    board.getCandy(2, 2)->setPos(2, 3);
    ASSERT_EQ(board.getCandy(2, 2), nullptr);
    s.step(1);
    EXPECT_EQ(board.getCandy(2, 2), above);
    // The piece belongs to its new cell at once, while its moveState shows it is still under way;
    // at rest it is 0.
    EXPECT_EQ(above->moveState, 4);
}

// --- through a link onto another board ---

TEST(LinkFill, PieceChangesBoardAndEntersFromUpstream) {
    LevelBuilder b;
    b.setMoves(20);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    playtest::fillPattern(b.addBoard(0, 0));
    LevelBoard& second = b.addBoard(1, 1);
    playtest::fillPattern(second);
    // The one gap in the level, at the far end of the link, so the piece at the near end has
    // somewhere to go.
    second.cell(8, 4).piece = 0;
    b.addLink(0, 4, 0, 1, 4, 8); // board 0 (col 4, row 0) -> board 1 (col 4, row 8)

    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.startOnly(false));
    for (int i = 0; i < 600 && !s.controller().isStarted(); ++i) s.step(1);
    ASSERT_TRUE(s.controller().isStarted());
    Board& from = s.board(0);
    Board& to = s.board(1);
    // Holds a reference of its own, so the piece stays valid while it passes from one board to the
    // other.
    engine::RefPtr<BoxSprite> piece(from.getCandy(0, 4));
    ASSERT_TRUE(piece);

    s.step(1); // first update: the link step and the walk to the target are given
    EXPECT_TRUE(to.containsSprite(piece.get()));
    EXPECT_FALSE(from.containsSprite(piece.get()));
    EXPECT_EQ(piece->board, &to);
    EXPECT_EQ(piece->row, 8);
    EXPECT_EQ(piece->col, 4);
    EXPECT_EQ(to.getCandy(8, 4), piece.get());

    s.step(1); // the walk begins at the entry point above the target (its flow is down)
    EXPECT_EQ(piece->getParent(), to.getLayer(Board::ZORDER_PIECE));
    // Strictly above the target's centre, so it has not arrived, and no higher than the centre of
    // row 9, where it enters.
    EXPECT_GT(piece->getPositionY(), BoxSprite::cellCenter(8, 4).y);
    EXPECT_LE(piece->getPositionY(), BoxSprite::cellCenter(9, 4).y);

    ASSERT_TRUE(s.waitSettled());
    // A settled board can still have a piece bouncing, and the position check below is exact, so
    // the bounce gets 15 frames to finish.
    s.step(15); // the landing bounce
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(8, 4));
    EXPECT_EQ(piece->moveState, 0);
    // The source column on board 0 moved down one behind it.
    EXPECT_NE(from.getCandy(0, 4), nullptr);
}

} // namespace
