// The rest that ends a level: the last move's obstacle step still runs when the move leaves a
// dead board, no reshuffle starts once the level is over, and moves bought at the more-moves
// offer let play go on to a win.
#include <gtest/gtest.h>

#include <string>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/HeadlessPlayLayer.h"
#include "play/LevelController.h"
#include "support/BoardPrinter.h"

using playtest::PlayScenario;

namespace {

constexpr sim::SwapRequest kOnlySwap{0, 2, 0, 3};  // lines up three 1s in row 0
constexpr sim::SwapRequest kSpareSwap{2, 5, 2, 6}; // lines up three 3s in row 2

// The swap-free pattern without entrances; (0,2)-(0,3) lines up three colour-1 pieces and, with
// `spare`, (2,5)-(2,6) three colour-3 pieces. Without the spare the board is dead after the first
// move. A rock in the top corner shows whether the move's obstacle step ran: it grows into (7,8).
LevelBuilder endLevel(int moves, int goalId, int goalCount, bool spare) {
    LevelBuilder b = LevelBuilder::plain();
    b.setMoves(moves);
    LevelBoard& board = *b.boards[0];
    board.entrances.clear();
    playtest::fillPattern(board);
    board.cell(0, 1).piece = 1;
    if (spare) board.cell(2, 4).piece = 3;
    board.cell(8, 8).piece = ROCK;
    b.goals = {{goalId, goalCount}};
    return b;
}

int rocks(Board& board) {
    int n = 0;
    for (const auto& p : board.getPieces()) n += p->kind == ROCK && !p->destroyed;
    return n;
}

struct DeadEndCase {
    const char* name;
    int moves, goalId, goalCount;
    bool won;
};

void PrintTo(const DeadEndCase& c, std::ostream* os) { *os << c.name; }

class LevelEndOnDeadBoard : public ::testing::TestWithParam<DeadEndCase> {};

TEST_P(LevelEndOnDeadBoard, LastMoveStepRunsAndNoReshuffleStarts) {
    const DeadEndCase& dc = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(endLevel(dc.moves, dc.goalId, dc.goalCount, false)));
    ASSERT_TRUE(s.start(false));
    ASSERT_TRUE(s.game().swap(kOnlySwap).accepted);
    ASSERT_TRUE(s.game().waitAtRest());
    LevelController& c = s.controller();
    Board& board = s.board();
    auto* layer = static_cast<HeadlessPlayLayer*>(c.playLayer);
    ASSERT_TRUE(c.levelOver);
    EXPECT_EQ(layer->won(), dc.won);
    EXPECT_EQ(layer->outOfMoves(), !dc.won);
    ASSERT_TRUE(board.isNoMatch()) << "the fixture must end on a dead board\n" << BoardPrinter::pieces(board);

    EXPECT_FALSE(board.isMoveMade()) << "the last move's obstacle step never ran";
    EXPECT_EQ(rocks(board), 2) << BoardPrinter::pieces(board);
    // Two seconds later the board is as it was: nothing reshuffles a level that is over.
    const std::string atEnd = BoardPrinter::pieces(board);
    s.step(120);
    EXPECT_EQ(BoardPrinter::pieces(board), atEnd);
    EXPECT_EQ(board.getBoardState(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelEndOnDeadBoard,
                         ::testing::Values(DeadEndCase{"outOfMoves", 1, 6, 100, false},
                                           DeadEndCase{"won", 20, 1, 3, true}),
                         [](const ::testing::TestParamInfo<DeadEndCase>& info) { return std::string(info.param.name); });

TEST(LevelEnd, BoughtMovesLetTheLevelGoOnToAWin) {
    PlayScenario s;
    ASSERT_TRUE(s.load(endLevel(1, 3, 3, true))); // three colour-3 pieces: only the spare swap wins
    ASSERT_TRUE(s.start(false));
    ASSERT_TRUE(s.game().swap(kOnlySwap).accepted);
    ASSERT_TRUE(s.game().waitAtRest());
    LevelController& c = s.controller();
    Board& board = s.board();
    auto* layer = static_cast<HeadlessPlayLayer*>(c.playLayer);
    ASSERT_EQ(layer->record().moreFormShown, 1);
    ASSERT_TRUE(c.levelOver);
    EXPECT_FALSE(board.touchEnabled) << "the offer takes touch off the board";

    c.buyMoreMoves();
    EXPECT_FALSE(c.levelOver);
    EXPECT_EQ(c.movesLeft, 5);
    EXPECT_TRUE(board.touchEnabled);
    ASSERT_TRUE(s.game().waitAtRest());
    EXPECT_EQ(layer->record().moreFormShown, 1) << "moves left: no second offer";

    // The player's next drag, as touch would take it: the board settled and taking touches.
    ASSERT_TRUE(c.isSettled && board.touchEnabled && c.interactionMode == PropNone);
    BoxSprite* a = board.getCandy(kSpareSwap.r1, kSpareSwap.c1);
    BoxSprite* b = board.getCandy(kSpareSwap.r2, kSpareSwap.c2);
    ASSERT_GT(board.canSwapCandy(a, b), 0) << BoardPrinter::pieces(board);
    board.trySwapItem(a, b);
    for (int i = 0; i < 600 && layer->record().winShown == 0; ++i) s.step(1);
    EXPECT_EQ(layer->record().winShown, 1);
    EXPECT_EQ(c.movesLeft, 4);
    EXPECT_EQ(c.targets[0].progress, 3);
}

} // namespace
