// What a swapped pair of specials is worth once its effect has run, before any cascade: the two
// pieces of the pair at the swap's piece score, then 5 more for every piece an effect hits, and
// 50 for every piece a five takes. Played through the simulator's swap on the pattern board,
// where (4,4) is colour 1 and (4,5) colour 3.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/SpecialsTestSupport.h"
#include "play/LevelController.h"

using playtest::patternColor;
using playtest::PlayScenario;
using spectest::DestroyWatch;

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells rows(int from, int to) {
    Cells out;
    for (int r = from; r <= to; ++r)
        for (int c = 0; c < 9; ++c) out.insert({r, c});
    return out;
}
Cells cols(int from, int to) {
    Cells out;
    for (int c = from; c <= to; ++c)
        for (int r = 0; r < 9; ++r) out.insert({r, c});
    return out;
}
Cells square(int r0, int r1, int c0, int c1) {
    Cells out;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) out.insert({r, c});
    return out;
}
Cells both(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}
Cells ofColour(int colour) {
    Cells out;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (patternColor(r, c) == colour) out.insert({r, c});
    return out;
}

// 10 + 5k for the k-th of `hits` pieces.
int risingSum(int hits) { return 10 * hits + 5 * hits * (hits + 1) / 2; }

struct ComboCase {
    const char* name;
    int first, second; // kinds laid at (4,4) and (4,5)
    int code;
    Cells gone;        // starting cells whose pieces the effect removes, the pair's included
    int score;         // the level score once they are all gone
};

class SwapComboScore : public ::testing::TestWithParam<ComboCase> {};

TEST_P(SwapComboScore, PairAtTheSwapScoreThenFiveMorePerHit) {
    const ComboCase& c = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel({{4, 4, c.first}, {4, 5, c.second}})));
    ASSERT_TRUE(s.start(false));
    DestroyWatch watch(s.board());
    ASSERT_EQ(s.game().swap({4, 4, 4, 5}).code, c.code);
    auto allGone = [&] {
        for (const auto& [r, col] : c.gone)
            if (!watch.destroyed(r, col)) return false;
        return true;
    };
    for (int i = 0; i < 60 * 10 && !allGone(); ++i) watch.step(s);
    ASSERT_TRUE(allGone());
    // Nothing has fallen yet, so no cascade has scored.
    EXPECT_EQ(s.controller().score, c.score);
    for (int r = 0; r < 9; ++r)
        for (int col = 0; col < 9; ++col)
            if (!c.gone.count({r, col})) {
                EXPECT_FALSE(watch.destroyed(r, col)) << r << "," << col;
            }
}

const Cells kColour3 = both(ofColour(3), {{4, 4}, {4, 5}});
const Cells kColour1 = both(ofColour(1), {{4, 4}, {4, 5}});
// The pair's two cells, then the hits.
const Cells kLineAndBomb = both(rows(3, 5), cols(4, 6));

INSTANTIATE_TEST_SUITE_P(
    Table, SwapComboScore,
    ::testing::Values(
        // The five goes quietly at 10; every piece of the partner's colour, the partner too, is 50.
        ComboCase{"FiveAndPlain", 80, 3, 3, kColour3, 10 + 50 * (static_cast<int>(ofColour(3).size()))},
        ComboCase{"PlainAndFive", 1, 80, 4, kColour1, 10 + 50 * (static_cast<int>(ofColour(1).size()))},
        // A ends in (4,5): its column and its row.
        ComboCase{"TwoLines", 50, 62, 5, both(cols(5, 5), rows(4, 4)), 20 + risingSum(15)},
        ComboCase{"HorizontalAndBomb", 60, 72, 6, kLineAndBomb, 20 + risingSum(43)},
        ComboCase{"VerticalAndBomb", 50, 72, 6, kLineAndBomb, 20 + risingSum(43)},
        ComboCase{"TwoBombs", 70, 72, 7, square(2, 6, 3, 7), 20 + risingSum(23)},
        ComboCase{"TwoFives", 80, 80, 8, rows(0, 8), 20 + risingSum(79)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
