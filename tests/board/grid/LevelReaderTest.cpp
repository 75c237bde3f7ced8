// The level reader on valid files: colour pool, random colours, goal translation, slots and ids,
// cells, entrances, exits, links and the hard-level flag.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/Board.h"
#include "board/Level.h"
#include "engine/base/AutoreleasePool.h"
#include "quillCore/Math.h"
#include "support/LevelBuilder.h"

namespace {

// The pool is declared before the level, so the level is destroyed first, while the pool still
// exists.
class LevelReader : public ::testing::Test {
protected:
    engine::AutoreleasePool pool;
    Level level;

    // A failed ASSERT leaves only this helper, and the calling test runs on. One test may load
    // several times into the same level, so each load has to replace what the last one left.
    void load(const LevelBuilder& b, int number = 3) {
        qc::InputStream in = b.stream();
        ASSERT_TRUE(level.initWithLevelNumber(number, in)) << level.getRefusal();
    }
    // Each pair is a colour id and its weight, in the order the records are written.
    static LevelBuilder withColors(std::vector<std::pair<int, int>> colors) {
        LevelBuilder b = LevelBuilder::plain();
        b.colors = std::move(colors);
        return b;
    }
    // The hook is static and would otherwise still answer in later tests; gtest runs TearDown
    // after a failed test too.
    void TearDown() override { Level::resetHardModeQuery(); }
};

TEST_F(LevelReader, ColourPoolIsPaddedWithZerosToAHundred) {
    // Each id enters the pool as often as its weight says: 30 + 30 + 30 gives 90 entries, so 10
    // zeros follow. A sum of 120 is not cut down, and a weight of 0 adds no entry, which leaves 5
    // + 95.
    const struct {
        std::vector<std::pair<int, int>> colors;
        size_t size;
        size_t zeros;
    } cases[] = {
        {{{1, 30}, {2, 30}, {3, 30}}, 100, 10},
        {{{1, 40}, {2, 40}, {3, 40}}, 120, 0},
        {{{3, 100}}, 100, 0},
        {{{2, 5}, {1, 0}}, 100, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        load(withColors(c.colors));
        EXPECT_EQ(level.colorPool.size(), c.size);
        EXPECT_EQ(static_cast<size_t>(std::count(level.colorPool.begin(), level.colorPool.end(), 0)), c.zeros);
        // Colour ids ascending, then the zeros.
        EXPECT_TRUE(std::is_sorted(level.colorPool.begin(), level.colorPool.end() - c.zeros));
    }
}

TEST_F(LevelReader, RepeatedColourKeepsTheLastWeight) {
    // The entry count covers all three records, the repeated one included, but the pool gets 7
    // entries of colour 2, not 57.
    load(withColors({{2, 50}, {1, 10}, {2, 7}}));
    EXPECT_EQ(level.colorEntryCount, 3);
    EXPECT_EQ(level.colorWeights, (std::map<int, int>{{1, 10}, {2, 7}}));
    EXPECT_EQ(std::count(level.colorPool.begin(), level.colorPool.end(), 2), 7);
}

TEST_F(LevelReader, RandomColoursFollowTheWeightsAndAreNeverZero) {
    load(withColors({{1, 30}, {2, 30}, {3, 30}}));
    Math::randomize(11);
    // Indexed by colour id; the two ASSERTs in the loop keep the index inside the array.
    int counts[7] = {};
    for (int i = 0; i < 3000; ++i) {
        const int c = level.getRandNormalColorId();
        // Ten of the hundred pool entries are 0, so a draw straight from the pool would fail here
        // about once in ten.
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 3);
        ++counts[c];
    }
    // 3000 draws over three equal weights give about 1000 each, with a standard deviation near 26,
    // so 120 leaves ample room for chance.
    for (int c = 1; c <= 3; ++c) EXPECT_NEAR(counts[c], 1000, 120) << c;
}

// A pool that is nearly all other kinds (two colour entries among half a million) still gives a
// colour at once, and both colour entries keep their equal chance.
TEST_F(LevelReader, RandomColourFromANearlyColourlessPoolIsQuickAndFair) {
    LevelBuilder b = withColors({{1, 1}, {2, 1}});
    // Sixteen kinds at 32767 each make 524272 entries beside the two colours. Drawing until a
    // colour turns up would take some 260000 tries per call.
    for (int kind = 20; kind < 36; ++kind) b.addColor(kind, 32767);
    load(b);
    ASSERT_GT(level.colorPool.size(), 500000u);
    srand48(5);
    int ones = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const int v = level.getRandNormalColorId();
        ASSERT_TRUE(v == 1 || v == 2) << v;
        ones += v == 1;
    }
    // Colours 1 and 2 stand side by side at the front of the pool, so stepping on from a random
    // entry to the next colour would nearly always give 1. This check rules that out.
    EXPECT_NEAR(ones, draws / 2, draws / 10);
}

TEST_F(LevelReader, DropsTurnIntoBallsAtTheirShareOfRealColours) {
    // Weights of 30 + 30 make 60 real colours and 40 zeros in the pool.
    LevelBuilder b = withColors({{1, 30}, {4, 30}});
    b.setDropBall(10);
    load(b);
    Math::randomize(5);
    int balls = 0, zeros = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const int id = level.getDropBoxSpriteId();
        if (id == 190 || id == 193) ++balls;
        else if (id == 0) ++zeros;
        else ASSERT_TRUE(id == 1 || id == 4) << id;
    }
    // Ten percent of the 60 percent real colours gives 0.06. The zeros keep their full 0.40, so
    // balls replace colours only.
    EXPECT_NEAR(balls / double(n), 0.06, 0.01);
    EXPECT_NEAR(zeros / double(n), 0.40, 0.02);
}

TEST_F(LevelReader, GoalIdsAreTranslated) {
    LevelBuilder b = LevelBuilder::plain();
    // Ids 10 and 50 to 53 are translated and the others pass unchanged. Two records may end on the
    // same id, as 10 and 131 do; they stay separate goals in file order. Eight records are also
    // the most a level may have.
    b.goals = {{10, 5000}, {50, 1}, {51, 2}, {52, 3}, {53, 4}, {1, 20}, {80, 6}, {131, 7}};
    load(b);
    const std::vector<std::pair<int, int>> expected = {{131, 5000}, {132, 1}, {133, 2}, {134, 3},
                                                       {80, 4},     {1, 20},  {80, 6},  {131, 7}};
    EXPECT_EQ(level.targets, expected);
}

TEST_F(LevelReader, HeaderAndRecordFields) {
    LevelBuilder b = LevelBuilder::plain();
    b.header = {{7, 8, 9}};
    b.setMoves(31).setStars(100, 200, 300).setDropBall(12);
    // The level number comes from the caller, while the header value is the last of the three
    // header words.
    load(b, 42);
    EXPECT_EQ(level.levelNumber, 42);
    EXPECT_EQ(level.headerValue, 9);
    EXPECT_EQ(level.moveCount, 31);
    EXPECT_EQ(level.starScores, (std::array<int, 3>{{100, 200, 300}}));
    EXPECT_EQ(level.dropBallPercent, 12);
}

TEST_F(LevelReader, PlayStartsOnTheSlotHoldingBoardIdZero) {
    LevelBuilder b = LevelBuilder::plain();
    b.boards[0]->id = 1;
    // The arguments are slot, then id, so slot and id are crossed over here and any mix-up of the
    // two shows.
    b.addBoard(1, 0);
    load(b);
    EXPECT_EQ(level.boardSlotById[0], 1);
    EXPECT_EQ(level.boardSlotById[1], 0);
    EXPECT_EQ(level.getStartSlot(), 1);
    EXPECT_EQ(level.getBoardById(0), level.getBoard(1));
    // A cell carries the slot of its board, not the id, which is 0 here.
    EXPECT_EQ(level.getBoard(1)->cells[4][4].boardSlot, 1);
    for (int id = 2; id < 6; ++id) EXPECT_EQ(level.boardSlotById[id], -1);
    EXPECT_EQ(level.getBoardCount(), 2);
}

TEST_F(LevelReader, CellsComeTopRowFirstAndFirstWordZeroIsVoid) {
    LevelBuilder b = LevelBuilder::plain();
    LevelBoard& board = *b.boards[0];
    // Opposite corners catch a reader that flips the rows or swaps row and column: (8,0) would
    // land on (0,0) or (0,8).
    board.cell(8, 0) = LevelCell{1, 3, 40, 110, 203};
    board.cell(0, 8) = LevelCell{0, 2, 40, 120, 204};
    load(b);
    const CellInfo& top = level.getBoard(0)->cells[8][0];
    EXPECT_FALSE(top.isVoid);
    EXPECT_EQ(top.pieceId, 3);
    EXPECT_EQ(top.bottomId, 40);
    EXPECT_EQ(top.topId, 110);
    EXPECT_EQ(top.flowDirection, 203);
    EXPECT_EQ(top.row, 8);
    EXPECT_EQ(top.col, 0);
    EXPECT_TRUE(level.getBoard(0)->cells[0][8].isVoid);
    // A void cell still keeps the piece id the file gives it.
    EXPECT_EQ(level.getBoard(0)->cells[0][8].pieceId, 2);
}

TEST_F(LevelReader, EntrancesExitsAndLinks) {
    LevelBuilder b = LevelBuilder::plain();
    // The builder takes column before row here and in addLink, while cells is indexed by row
    // first: exit(2, 0) is cells[0][2].
    b.boards[0]->exit(2, 0);
    b.addBoard(1, 1);
    b.addLink(0, 4, 0, 1, 4, 8);
    load(b);
    Board* first = level.getBoard(0);
    Board* second = level.getBoard(1);
    EXPECT_TRUE(first->cells[8][5].isSpawner);
    EXPECT_FALSE(first->cells[7][5].isSpawner);
    EXPECT_TRUE(first->cells[0][2].isTreasureExit);
    // A link is stored at both ends, as pointers straight into the other board's cells.
    EXPECT_EQ(first->cells[0][4].linkTo, &second->cells[8][4]);
    EXPECT_EQ(second->cells[8][4].linkFrom, &first->cells[0][4]);
    EXPECT_EQ(first->cells[0][4].linkFrom, nullptr);
}

TEST_F(LevelReader, HardModeComesFromTheHookOncePerGoal) {
    Level::setHardModeQuery([](int n) { return n == 15; });
    LevelBuilder b = LevelBuilder::plain();
    load(b, 15);
    EXPECT_TRUE(level.hardMode);
    Level other;
    // The hook would still answer true for level 15, so only the empty goal list can keep the flag
    // false.
    b.goals.clear();
    qc::InputStream in = b.stream();
    ASSERT_TRUE(other.initWithLevelNumber(15, in));
    EXPECT_FALSE(other.hardMode); // no goal record, so the flag is never set
}

} // namespace
