// Timings and floor marks of the effects as a player would see them: how long each cell's
// background flash lasts, when a five's targets go (a covered target sooner), and which cells a
// five or a pair of fives gilds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/SpecialsTestSupport.h"
#include "board/grid/CellInfo.h"
#include "play/LevelController.h"

using playtest::patternColor;
using playtest::PlayScenario;
using spectest::DestroyWatch;
using spectest::Put;

namespace {

int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

// Two fives in the top-right corner keep the pattern board from being reshuffled.
std::vector<Put> alive(std::vector<Put> puts) {
    puts.push_back({8, 7, 80});
    puts.push_back({8, 8, 80});
    return puts;
}

struct FlashCase {
    const char* name;
    int kind, row, col;   // the special set off
    std::vector<Put> extra;
    int probeRow, probeCol;
    double seconds;       // how long the probe cell flashes; < 0: never
};

class FlashDuration : public ::testing::TestWithParam<FlashCase> {};

TEST_P(FlashDuration, ProbeCellFlashesForItsTime) {
    const FlashCase& c = GetParam();
    std::vector<Put> puts = c.extra;
    puts.push_back({c.row, c.col, c.kind});
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel(alive(puts))));
    ASSERT_TRUE(s.start(false));
    Board& b = s.board();
    b.deleteBoxSprite(b.getCandy(c.row, c.col), -1, true, -1, true, true);
    const bool started = b.bgFlags[c.probeRow][c.probeCol];
    if (c.seconds < 0) {
        EXPECT_FALSE(started);
        for (int i = 0; i < 150; ++i) {
            s.step(1);
            ASSERT_FALSE(b.bgFlags[c.probeRow][c.probeCol]);
        }
        return;
    }
    ASSERT_TRUE(started);
    int frames = 0;
    while (b.bgFlags[c.probeRow][c.probeCol] && frames < 200) {
        s.step(1);
        ++frames;
    }
    EXPECT_NEAR(frames, framesFor(c.seconds), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlashDuration,
    ::testing::Values(FlashCase{"VerticalOwnCell", 50, 0, 4, {}, 0, 4, 0.4},
                      FlashCase{"VerticalFarEnd", 50, 0, 4, {}, 8, 4, 2.0},
                      FlashCase{"VerticalOffTheLine", 50, 0, 4, {}, 0, 5, -1},
                      FlashCase{"VerticalMaskedCell", 50, 0, 4, {{3, 4, 4, 0, 120}}, 3, 4, -1},
                      FlashCase{"HorizontalFarEnd", 62, 3, 0, {}, 3, 8, 2.0},
                      FlashCase{"HorizontalMiddle", 62, 3, 0, {}, 3, 4, 1.2},
                      FlashCase{"BombCentre", 72, 4, 4, {}, 4, 4, 0.4},
                      FlashCase{"BombCorner", 72, 4, 4, {}, 5, 5, 0.8},
                      FlashCase{"BombOutside", 72, 4, 4, {}, 4, 6, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FivePairFlash, StartsWithTheSweepAndRunsOutFromTheSwapCell) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel({{4, 4, 80}, {4, 5, 80}})));
    ASSERT_TRUE(s.start(false));
    Board& b = s.board();
    ASSERT_EQ(s.game().swap({4, 4, 4, 5}).code, 8);
    int frames = 0;
    while (!b.bgFlags[4][5] && frames < 400) {
        s.step(1);
        ++frames;
    }
    EXPECT_NEAR(frames, framesFor(0.2 + 4.0), 2);
    int centre = -1, corner = -1;
    for (int f = 1; f <= 200 && (centre < 0 || corner < 0); ++f) {
        s.step(1);
        if (centre < 0 && !b.bgFlags[4][5]) centre = f;
        if (corner < 0 && !b.bgFlags[0][0]) corner = f;
    }
    // (|row - r| + |column - c| + 1) x 0.2 s from A's cell (4,5).
    EXPECT_NEAR(centre, framesFor(0.2), 1);
    EXPECT_NEAR(corner, framesFor(2.0), 1);
}

// The line runs on through a box-covered cell: the box is hit (and so are its neighbours' boxes
// when the pieces beside it go: three layers here), its piece stays, and the rising piece score
// counts that cell too.
TEST(LineThroughABox, HitsTheBoxAndGoesOn) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel(alive({{0, 4, 50}, {3, 4, patternColor(3, 4), 0, 112}}))));
    ASSERT_TRUE(s.start(false));
    Board& b = s.board();
    DestroyWatch watch(b);
    const int base = s.controller().getPieceScore();
    b.deleteBoxSprite(b.getCandy(0, 4), -1, true, -1, true, true);
    watch.stepFor(s, 40);
    EXPECT_FALSE(watch.destroyed(3, 4));
    EXPECT_EQ(b.getCellInfo(3, 4)->topId, 0);
    for (int r = 1; r <= 8; ++r) {
        if (r == 3) continue;
        ASSERT_TRUE(watch.destroyed(r, 4)) << r;
        EXPECT_EQ(watch.piece(r, 4)->scoreValue, base + 5 * r) << r;
    }
}

// Colour 3 on the pattern; (0,1) is the first of its cells in index order.
std::vector<std::pair<int, int>> colour3Cells() {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 81; ++i)
        if (patternColor(i / 9, i % 9) == 3) out.emplace_back(i / 9, i % 9);
    return out;
}

TEST(FiveTargets, ACoveredTargetGoesWithoutTheExtraWaitAndKeepsItsPiece) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel({{4, 4, 80}, {4, 5, 3}, {0, 1, 3, 0, 120}})));
    ASSERT_TRUE(s.start(false));
    Board& b = s.board();
    engine::RefPtr<BoxSprite> mask(b.getTop(0, 1));
    ASSERT_TRUE(mask);
    DestroyWatch watch(b);
    const auto targets = colour3Cells();
    const int n = static_cast<int>(targets.size());
    ASSERT_EQ(s.game().swap({4, 4, 4, 5}).code, 3);
    int maskFrame = -1;
    for (int f = 0; f < 60 * 4; ++f) {
        watch.step(s);
        if (maskFrame < 0 && mask->destroyed) maskFrame = watch.frame();
    }
    // k = 0: turn at 1 - 1/n, then 0.5 x n/n + 0.5 with no extra under a cover.
    EXPECT_NEAR(maskFrame, framesFor(0.2 + (1.0 - 1.0 / n) + 1.0), 2);
    EXPECT_FALSE(watch.destroyed(0, 1));
    EXPECT_EQ(watch.piece(0, 1)->moveState, 0);
    // The last target: turn at once, then the extra (1 + 0.5) and 0.5 / n + 0.5.
    const auto [lr, lc] = targets.back();
    EXPECT_NEAR(watch.frameOf(lr, lc), framesFor(0.2 + 1.5 + 0.5 / n + 0.5), 2);
    EXPECT_EQ(watch.piece(lr, lc)->scoreValue, 50);
}

struct GoldCase {
    const char* name;
    int first, second;                       // kinds at (4,4) and (4,5)
    std::vector<std::pair<int, int>> gold;   // laid golden
    std::vector<std::pair<int, int>> gilded; // hit cells that end golden
    std::vector<std::pair<int, int>> plain;  // hit cells that stay plain
};

class GoldenSweeps : public ::testing::TestWithParam<GoldCase> {};

TEST_P(GoldenSweeps, MarksFollowTheRule) {
    const GoldCase& c = GetParam();
    std::vector<Put> puts{{4, 4, c.first}, {4, 5, c.second}};
    for (const auto& [r, col] : c.gold) {
        bool found = false;
        for (Put& p : puts)
            if (p.row == r && p.col == col) p.bottom = 130, found = true;
        if (!found) puts.push_back({r, col, patternColor(r, col), 130, 0});
    }
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel(puts)));
    ASSERT_TRUE(s.start(false));
    DestroyWatch watch(s.board());
    ASSERT_EQ(s.game().swap({4, 4, 4, 5}).code >= 3, true);
    watch.stepFor(s, 60 * 5);
    for (const auto& [r, col] : c.gilded) {
        EXPECT_TRUE(watch.destroyed(r, col)) << r << "," << col;
        EXPECT_EQ(s.board().getCellInfo(r, col)->bottomId, 130) << r << "," << col;
    }
    for (const auto& [r, col] : c.plain) {
        EXPECT_TRUE(watch.destroyed(r, col)) << r << "," << col;
        EXPECT_EQ(s.board().getCellInfo(r, col)->bottomId, 0) << r << "," << col;
    }
}

// Colour 3 cells of the pattern include (0,1), (2,0), (4,2), (8,3).
INSTANTIATE_TEST_SUITE_P(
    Table, GoldenSweeps,
    ::testing::Values(
        // The five ends in (4,5): gold there marks every target.
        GoldCase{"FiveOnGold", 80, 3, {{4, 5}}, {{0, 1}, {2, 0}, {8, 3}}, {}},
        // Gold under one target is not carried to the others.
        GoldCase{"FiveOffGold", 80, 3, {{0, 1}}, {}, {{2, 0}, {4, 2}, {8, 3}}},
        // The sweep of two fives picks the gold up in cell index order.
        GoldCase{"FivePairPicksUpInIndexOrder", 80, 80, {{2, 0}}, {{2, 1}, {3, 5}, {8, 8}}, {{0, 0}, {1, 8}}},
        GoldCase{"FivePairFromGold", 80, 80, {{4, 5}}, {{0, 0}, {3, 3}, {8, 8}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
