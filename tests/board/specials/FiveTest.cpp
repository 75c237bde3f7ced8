// The five: turning pieces into the special it was swapped with, the pool colour when another
// effect sets it off, the 50 points of each target.
#include <gtest/gtest.h>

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

// (4,4) is colour 1 and (4,5) colour 3 on the pattern.
TEST(Five, SwappedWithALineTurnsEveryPieceOfItsColourIntoLines) {
    PlayScenario s;
    // A colour-changing ball of colour 3 where the pattern has a 3.
    int ballRow = -1, ballCol = -1;
    for (int i = 0; i < 81 && ballRow < 0; ++i)
        if (patternColor(i / 9, i % 9) == 3 && i / 9 != 4) ballRow = i / 9, ballCol = i % 9;
    ASSERT_TRUE(s.load(spectest::patternLevel({{4, 4, 80}, {4, 5, 52}, {ballRow, ballCol, 192}})));
    ASSERT_TRUE(s.start(false));
    Board& b = s.board();
    std::vector<std::pair<int, int>> colour3;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (BoxSprite* p = b.getCandy(r, c); p && CandyKind::colorOf(p->kind) == 3) colour3.emplace_back(r, c);

    const sim::SwapOutcome swap = s.game().swap({4, 4, 4, 5});
    ASSERT_EQ(swap.code, 3);
    // The five's swap partner stands in (4,4) now; every target has had its turn 1 s after the
    // combination, and none is removed before 2 s.
    s.step(12 + 66);
    int lines = 0;
    for (const auto& [r, c] : colour3) {
        const int row = (r == 4 && c == 5) ? 4 : r, col = (r == 4 && c == 5) ? 4 : c;
        BoxSprite* p = b.getCandy(row, col);
        ASSERT_NE(p, nullptr) << row << "," << col;
        EXPECT_TRUE(p->kind == 52 || p->kind == 62) << row << "," << col << " kind " << p->kind;
        EXPECT_EQ(p->moveState, 3);
        lines += p->kind == 52 || p->kind == 62;
    }
    EXPECT_EQ(lines, static_cast<int>(colour3.size()));
    ASSERT_TRUE(s.waitSettled());
    EXPECT_FALSE(b.isBusy);
}

TEST(Five, SetOffByALinePicksAColourOfThePool) {
    PlayScenario s;
    // Pool of colour 4 only; the line in column 0 reaches the five at (3,0).
    ASSERT_TRUE(s.load(spectest::patternLevel({{0, 0, 49 + patternColor(0, 0)}, {3, 0, 80}, {8, 7, 80}, {8, 8, 80}}, {4})));
    ASSERT_TRUE(s.start(false));
    Board& b = s.board();
    DestroyWatch watch(b);
    b.deleteBoxSprite(b.getCandy(0, 0), -1, true, -1, true, true);
    watch.stepFor(s, 11 + 61); // the five is hit after 0.18 s; its targets all wait by 1 s later
    for (int r = 0; r < 9; ++r)
        for (int c = 1; c < 9; ++c) {
            BoxSprite* p = watch.piece(r, c);
            ASSERT_NE(p, nullptr);
            if (patternColor(r, c) == 4)
                EXPECT_TRUE(p->moveState == 3 || p->destroyed) << r << "," << c;
            else
                EXPECT_EQ(p->moveState, 0) << r << "," << c;
        }
    watch.stepFor(s, 120);
    for (int r = 0; r < 9; ++r)
        for (int c = 1; c < 9; ++c)
            if (patternColor(r, c) == 4) {
                EXPECT_TRUE(watch.destroyed(r, c)) << r << "," << c;
                EXPECT_EQ(watch.piece(r, c)->scoreValue, 50) << r << "," << c;
            }
}

TEST(FivePair, ClearsEverythingButFivesAfterFourSeconds) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel({{4, 4, 80}, {4, 5, 80}, {0, 0, 80}})));
    ASSERT_TRUE(s.start(false));
    Board& b = s.board();
    DestroyWatch watch(b);
    const sim::SwapOutcome swap = s.game().swap({4, 4, 4, 5});
    ASSERT_EQ(swap.code, 8);
    watch.stepFor(s, 12 + 234);
    EXPECT_TRUE(b.isBusy);
    for (int i = 0; i < 81; ++i) {
        if (i == 40 || i == 41) continue;
        EXPECT_FALSE(watch.destroyed(i / 9, i % 9)) << i;
    }
    watch.stepFor(s, 6 + 40); // 4 s, then the farthest cell at 10 x 0.06 s
    EXPECT_FALSE(b.isBusy);
    for (int i = 1; i < 81; ++i) {
        if (i == 40 || i == 41) continue;
        EXPECT_TRUE(watch.destroyed(i / 9, i % 9)) << i;
    }
    BoxSprite* third = watch.piece(0, 0);
    EXPECT_FALSE(third->destroyed);
    EXPECT_EQ(third->moveState, 0);
    // The nearest cells went first: (4,3) after 2 steps, (0,8) after 9.
    EXPECT_LT(watch.frameOf(4, 3), watch.frameOf(0, 8));
}

} // namespace
