// Lines and bombs set off on a board the level controller runs: reach and delays, golden marks
// carried along, a bomb in a corner, the rising piece score of a line pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/SpecialsTestSupport.h"
#include "board/specials/SpecialItemLogic.h"
#include "play/LevelController.h"

using playtest::patternColor;
using playtest::PlayScenario;
using spectest::DestroyWatch;
using spectest::Put;

namespace {

int vertical(int r, int c) { return 49 + patternColor(r, c); }
int horizontal(int r, int c) { return 59 + patternColor(r, c); }
int bomb(int r, int c) { return 69 + patternColor(r, c); }

// The pattern board is dead, and the controller would reshuffle it at once: two fives in the
// top-right corner, out of every effect's way here, keep a swap on it.
void keepAlive(std::vector<Put>& puts) {
    puts.push_back({8, 7, 80});
    puts.push_back({8, 8, 80});
}

std::vector<Put> alive(std::vector<Put> puts) {
    keepAlive(puts);
    return puts;
}

int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

// Sets the special off the way a hammer does, on a settled laid-out board.
void setOff(PlayScenario& s, int row, int col) {
    Board& b = s.board();
    b.deleteBoxSprite(b.getCandy(row, col), -1, true, -1, true, true);
}

struct LineCase {
    const char* name;
    bool isVertical;
    int row, col;
};

class LineReach : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineReach, HitsEveryCellOfTheLineAtSixHundredthsPerStep) {
    const LineCase& c = GetParam();
    PlayScenario s;
    const int kind = c.isVertical ? vertical(c.row, c.col) : horizontal(c.row, c.col);
    ASSERT_TRUE(s.load(spectest::patternLevel(alive({{c.row, c.col, kind}}))));
    ASSERT_TRUE(s.start(false));
    DestroyWatch watch(s.board());
    setOff(s, c.row, c.col);
    watch.stepFor(s, 40);
    for (int k = 0; k < 9; ++k) {
        const int r = c.isVertical ? k : c.row, col = c.isVertical ? c.col : k;
        const int steps = c.isVertical ? std::abs(k - c.row) : std::abs(k - c.col);
        if (steps == 0) continue;
        const int at = watch.frameOf(r, col);
        ASSERT_GE(at, 0) << "cell " << r << "," << col << " not hit";
        EXPECT_NEAR(at, framesFor(steps * 0.06), 1) << "cell " << r << "," << col;
    }
    // Nothing off the line.
    const int otherRow = c.isVertical ? (c.row + 4) % 9 : (c.row + 1) % 9;
    const int otherCol = c.isVertical ? (c.col + 1) % 9 : (c.col + 4) % 9;
    EXPECT_FALSE(watch.destroyed(otherRow, otherCol));
}

INSTANTIATE_TEST_SUITE_P(Table, LineReach,
                         ::testing::Values(LineCase{"VerticalAtRow0", true, 0, 4}, LineCase{"VerticalAtRow8", true, 8, 2},
                                           LineCase{"VerticalMiddle", true, 4, 4},
                                           LineCase{"HorizontalAtCol0", false, 3, 0},
                                           LineCase{"HorizontalMiddle", false, 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GoldCase {
    const char* name;
    int special;                             // 0 vertical line, 1 bomb
    std::vector<Put> gold;                   // cells laid with golden floor
    std::vector<std::pair<int, int>> gilded; // cells that end up gilded by the effect
    std::vector<std::pair<int, int>> plain;  // hit cells that stay plain
};

class GoldenMarks : public ::testing::TestWithParam<GoldCase> {};

TEST_P(GoldenMarks, EffectsCarryTheGold) {
    const GoldCase& c = GetParam();
    std::vector<Put> puts = c.gold;
    for (Put& p : puts) p.piece = patternColor(p.row, p.col);
    puts.push_back({4, 4, c.special == 0 ? vertical(4, 4) : bomb(4, 4), 0, 0});
    for (Put& p : puts)
        for (const Put& g : c.gold)
            if (p.row == g.row && p.col == g.col) p.bottom = 130;
    keepAlive(puts);
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel(puts)));
    ASSERT_TRUE(s.start(false));
    DestroyWatch watch(s.board());
    setOff(s, 4, 4);
    watch.stepFor(s, 36); // every hit destroyed, no cascade yet
    for (const auto& [r, col] : c.gilded) {
        EXPECT_TRUE(watch.destroyed(r, col)) << r << "," << col;
        EXPECT_EQ(s.board().getCellInfo(r, col)->bottomId, 130) << r << "," << col;
    }
    for (const auto& [r, col] : c.plain) {
        EXPECT_TRUE(watch.destroyed(r, col)) << r << "," << col;
        EXPECT_EQ(s.board().getCellInfo(r, col)->bottomId, 0) << r << "," << col;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoldenMarks,
    ::testing::Values(
        GoldCase{"LineFromGold", 0, {{4, 4, 0}}, {{0, 4}, {3, 4}, {5, 4}, {8, 4}}, {}},
        GoldCase{"LinePicksGoldUp", 0, {{6, 4, 0}}, {{7, 4}, {8, 4}}, {{5, 4}, {3, 4}, {0, 4}}},
        GoldCase{"BombFromGold", 1, {{4, 4, 0}}, {{3, 3}, {3, 5}, {5, 3}, {5, 5}, {4, 3}}, {}},
        GoldCase{"BombKeepsCentreState", 1, {{5, 5, 0}}, {}, {{3, 3}, {3, 5}, {5, 3}, {4, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bomb, InTheCornerClearsOnlyWhatIsOnTheBoard) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel(alive({{0, 0, bomb(0, 0)}}))));
    ASSERT_TRUE(s.start(false));
    DestroyWatch watch(s.board());
    setOff(s, 0, 0);
    watch.stepFor(s, 12);
    for (const auto& cell : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}}) {
        EXPECT_TRUE(watch.destroyed(cell.first, cell.second));
        // The centre row and the row above it both go after one step.
        EXPECT_NEAR(watch.frameOf(cell.first, cell.second), framesFor(0.03), 1);
    }
    for (const auto& cell : std::vector<std::pair<int, int>>{{0, 2}, {2, 0}, {2, 2}, {2, 1}})
        EXPECT_FALSE(watch.destroyed(cell.first, cell.second));
}

TEST(Bomb, RowsFurtherFromTheCentreGoLater) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel(alive({{4, 4, bomb(4, 4)}}))));
    ASSERT_TRUE(s.start(false));
    DestroyWatch watch(s.board());
    s.board().deleteBoxSprite(s.board().getCandy(4, 4), -1, false, -1, true, true);
    SpecialItemLogic::doBombLogic(&s.board(), 4, 4, 2);
    watch.stepFor(s, 20);
    EXPECT_NEAR(watch.frameOf(4, 2), framesFor(0.03), 1);
    EXPECT_NEAR(watch.frameOf(3, 6), framesFor(0.06), 1);
    EXPECT_NEAR(watch.frameOf(2, 4), framesFor(0.09), 1);
    EXPECT_NEAR(watch.frameOf(5, 3), framesFor(0.03), 1);
    EXPECT_NEAR(watch.frameOf(6, 2), framesFor(0.06), 1);
    EXPECT_FALSE(watch.destroyed(7, 4));
    EXPECT_FALSE(watch.destroyed(4, 7));
}

TEST(LinePair, EachHitIsWorthFiveMoreThanTheLast) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel({{4, 4, vertical(4, 4)}, {4, 5, vertical(4, 5)}})));
    ASSERT_TRUE(s.start(false));
    DestroyWatch watch(s.board());
    const sim::SwapOutcome swap = s.game().swap({4, 4, 4, 5});
    ASSERT_EQ(swap.code, 5);
    watch.stepFor(s, 14);
    // 17 cells: the row and the column share the centre, which flashes once.
    int flashes = 0;
    for (engine::Node* child : s.board().getChildren())
        if (child->getName() == "bg_flash") ++flashes;
    EXPECT_EQ(flashes, 17);
    watch.stepFor(s, 46);
    // A ends in (4,5): its column and row, B's old cell (4,4) excepted.
    std::vector<std::pair<int, int>> byFrame; // (frame, score)
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if ((r != 4 && c != 5) || (r == 4 && (c == 4 || c == 5))) continue;
            ASSERT_TRUE(watch.destroyed(r, c)) << r << "," << c;
            byFrame.emplace_back(watch.frameOf(r, c), watch.piece(r, c)->scoreValue);
        }
    std::sort(byFrame.begin(), byFrame.end());
    std::vector<int> scores;
    for (const auto& entry : byFrame) scores.push_back(entry.second);
    std::vector<int> expected;
    for (int v = 15; v <= 85; v += 5) expected.push_back(v);
    EXPECT_EQ(scores, expected);
}

} // namespace
