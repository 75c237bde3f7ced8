// The flat swap picture (SwapGrid) must answer exactly what the board answers for the same pair,
// workGroup included, since the bot picks its swap by index from those answers and the dead-board
// test decides a reshuffle: random boards of plain pieces, specials, obstacles, covers, walls,
// void cells, pieces in motion and a crowded cell, every ordered pair of neighbours.

#include "MatchingTestSupport.h"

#include "board/matching/SwapGrid.h"

#include <functional>

namespace matchtest {
namespace {

// Mostly three colours, so that swaps make lines often; then every kind of cell the swap rules
// tell apart.
const char* const kTokens[] = {
    "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "4",
    "50", "61", "72", "80", "190", "10", "30",                 // specials, a ball, a block, a treasure
    "1/0/120", "2/0/92", "3/0/110", "1/40",                     // mask, add-moves cover, box, ice
    "1/0/200", "2/0/201", "3/0/202", "1/0/203", "2/0/208", "3/0/214", // walls
    ".", "0",                                                   // void, empty
};

// Nine rows of random tokens; emptyPercent of the cells are left empty instead.
std::vector<std::string> randomRows(int emptyPercent = 0) {
    std::vector<std::string> rows;
    const long count = static_cast<long>(sizeof kTokens / sizeof kTokens[0]);
    for (int r = 0; r < BoardGrid::kRows; ++r) {
        std::string line;
        for (int c = 0; c < BoardGrid::kCols; ++c) {
            const char* token = kTokens[lrand48() % count];
            if (lrand48() % 100 < emptyPercent) token = "0";
            line += std::string(c ? " " : "") + token;
        }
        rows.push_back(line);
    }
    return rows;
}

class SwapGridTest : public BoardTest {
protected:
    // Some pieces in motion and one cell holding a second piece, unless the board is to rest.
    void stir() {
        for (int i = 0; i < BoardGrid::kCellCount; ++i)
            if (BoxSprite* p = at(i / 9, i % 9); p && lrand48() % 12 == 0) p->moveState = 1;
        const int crowded = static_cast<int>(lrand48() % BoardGrid::kCellCount);
        if (at(crowded / 9, crowded % 9))
            if (BoxSprite* extra = board->createBoxSprite(COLOR_1)) extra->setPos(crowded / 9, crowded % 9);
    }

    std::vector<int> groupCells() const {
        std::vector<int> cells;
        for (const auto& p : board->workGroup) cells.push_back(BoardGrid::cellIndex(p->row, p->col));
        return cells;
    }

    // Every ordered pair of neighbours, asked of the board and of the picture.
    void compareEveryPair(SwapGrid& grid) {
        static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int i = 0; i < BoardGrid::kCellCount; ++i)
            for (const auto& step : kSteps) {
                const int row = i / 9 + step[0], col = i % 9 + step[1];
                if (!Board::inBoard(row, col)) continue;
                const int j = BoardGrid::cellIndex(row, col);
                BoxSprite* a = at(i / 9, i % 9);
                BoxSprite* b = at(row, col);
                ASSERT_EQ(grid.piece(i), a);
                if (!a || !b) continue;
                SCOPED_TRACE("cells " + std::to_string(i) + " and " + std::to_string(j) + "\n" +
                             BoardPrinter::pieces(*board));
                EXPECT_EQ(grid.canBeSwaped(i, j), board->canBeSwaped(a, b));

                board->workGroup.clear();
                const int code = board->canSwapCandy(a, b);
                const Board::SpriteList group = board->workGroup;
                grid.exchangeUndone(); // a crowded cell's trial exchange moved the version on
                board->workGroup.clear();
                EXPECT_EQ(grid.canSwapCandy(i, j), code);
                EXPECT_EQ(board->workGroup, group);

                if (!grid.exchangesQuickly(i, j)) continue;
                board->workGroup.clear();
                board->exchangeForLineTest(a, b);
                const int line = board->getCanBeBrokenCandys(a);
                const std::vector<int> lineCells = line ? groupCells() : std::vector<int>{};
                std::vector<BoxSprite*> standing;
                for (int k = 0; k < BoardGrid::kCellCount; ++k) standing.push_back(at(k / 9, k % 9));
                board->exchangeForLineTest(a, b);
                const Board::SpriteList lineGroup = board->workGroup;
                board->workGroup.clear();
                std::vector<int> cells;
                EXPECT_EQ(grid.lineAfterSwap(i, j, &cells), line);
                EXPECT_EQ(board->workGroup, lineGroup);
                if (line) {
                    EXPECT_EQ(cells, lineCells);
                }
                for (int k = 0; k < BoardGrid::kCellCount; ++k)
                    EXPECT_EQ(grid.pieceWhileSwapped(k, i, j), standing[static_cast<size_t>(k)]) << "cell " << k;
            }
        EXPECT_TRUE(grid.isCurrent());
    }
};

TEST_F(SwapGridTest, AnswersAsTheBoardOnRandomBoards) {
    for (long seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        srand48(seed);
        start(randomRows());
        if (seed % 2 == 0) {
            // Taken before the stir, so that the board's kept picture is taken again after it.
            board->swapGrid();
            stir();
        }
        compareEveryPair(board->swapGrid());
        if (HasFailure()) return;
    }
}

// The dead-board test reads the picture: on boards at rest it must find a swap exactly when the
// board's own test of some piece with a neighbour (above, below, right, left) finds one.
TEST_F(SwapGridTest, DeadBoardTestAgreesWithThePairs) {
    int dead = 0, alive = 0;
    for (long seed = 1; seed <= 80; ++seed) {
        srand48(seed);
        // Sparse boards too, so that dead ones come up.
        start(randomRows(seed % 2 == 0 ? 60 : 0));
        bool expectDead = true;
        static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int i = 0; i < BoardGrid::kCellCount && expectDead; ++i)
            for (const auto& step : kSteps) {
                BoxSprite* a = at(i / 9, i % 9);
                BoxSprite* b = at(i / 9 + step[0], i % 9 + step[1]);
                if (a && b && board->canSwapCandy(a, b) > 0) expectDead = false;
            }
        EXPECT_EQ(board->isNoMatch(), expectDead) << "seed " << seed << "\n" << BoardPrinter::pieces(*board);
        (expectDead ? dead : alive) += 1;
    }
    EXPECT_GT(dead, 0);
    EXPECT_GT(alive, 0);
}

// The board keeps its last picture for the dead-board test and the bot. Every kind of change the
// swap rules read must retire it: on this board the one swap that makes a line is (0,2) with
// (0,3), and each change takes it away.
TEST_F(SwapGridTest, KeptPictureFollowsEveryChange) {
    struct Change {
        const char* name;
        std::function<void(Board&)> apply;
        bool atRest; // the board is still at rest afterwards, so the dead-board test answers
    };
    const std::vector<Change> changes = {
        {"KindChanges", [](Board& b) { b.getCandy(0, 3)->kind = COLOR_4; }, true},
        {"PieceStartsMoving", [](Board& b) { b.getCandy(0, 3)->moveState = 1; }, false},
        {"MaskArrives", [](Board& b) { b.cells[0][3].topId = 120; }, true},
        {"WallArrives", [](Board& b) { b.cells[0][3].topId = 200; }, true},
        {"PieceLeaves", [](Board& b) { b.removeFromCollections(b.getCandy(0, 3)); }, true},
        {"PieceWalksAway", [](Board& b) { b.getCandy(0, 3)->setPos(5, 5); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        start({"1 1 2 1 3"});
        ASSERT_FALSE(board->isNoMatch());
        const SwapGrid* kept = board->lastSwapGrid();
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(kept->isCurrent());
        EXPECT_GT(board->swapGrid().canSwapCandy(2, 3), 0);
        change.apply(*board);
        EXPECT_FALSE(kept->isCurrent());
        SwapGrid& now = board->swapGrid();
        EXPECT_TRUE(now.isCurrent());
        EXPECT_TRUE(now.samePictureAs(SwapGrid(*board)));
        EXPECT_LE(now.piece(3) ? now.canSwapCandy(2, 3) : 0, 0);
        if (change.atRest) {
            EXPECT_TRUE(board->isNoMatch()) << BoardPrinter::pieces(*board);
        }
    }
}

} // namespace
} // namespace matchtest
