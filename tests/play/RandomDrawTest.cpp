// Exactly which lrand48 draws the colour pool, the drop entrances and the end-of-level drops
// make: the same seed must give the same pieces as the rules' own draws, call for call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

struct PoolCase {
    const char* name;
    std::vector<std::pair<int, int>> weights; // (colour, weight), file order
    int dropBall;
};

// The pool as the rules build it: ascending colour ids, each repeated by its weight (a repeated
// id keeps its last weight), then zeros up to 100 entries.
std::vector<int> expectedPool(const PoolCase& c) {
    std::vector<int> weight(8, 0);
    for (const auto& w : c.weights) weight[static_cast<size_t>(w.first)] = w.second;
    std::vector<int> pool;
    for (int id = 0; id < 8; ++id)
        for (int i = 0; i < weight[static_cast<size_t>(id)]; ++i) pool.push_back(id);
    while (pool.size() < 100) pool.push_back(0);
    return pool;
}

LevelBuilder levelWith(const PoolCase& c) {
    LevelBuilder b;
    b.setMoves(20);
    for (const auto& w : c.weights) b.addColor(w.first, w.second);
    b.setDropBall(c.dropBall);
    LevelBoard& board = b.addBoard(0, 0);
    playtest::fillPattern(board);
    board.cell(8, 4).piece = 0;
    board.entrance(4, 8);
    return b;
}

class ColourDraws : public ::testing::TestWithParam<PoolCase> {};

TEST_P(ColourDraws, FollowTheRawDrawsOneByOne) {
    const PoolCase& c = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(levelWith(c)));
    Level& level = *s.controller().level;
    const std::vector<int> pool = expectedPool(c);
    ASSERT_EQ(level.colorPool, pool) << c.name;

    // Normal colours: redraw filler zeros (and ids outside 1-6) until a colour comes.
    srand48(77);
    std::vector<int> got, want;
    for (int i = 0; i < 200; ++i) got.push_back(level.getRandNormalColorId());
    srand48(77);
    for (int i = 0; i < 200; ++i) {
        int v;
        do v = pool[static_cast<size_t>(lrand48()) % pool.size()];
        while (v < 1 || v > 6);
        want.push_back(v);
    }
    EXPECT_EQ(got, want) << c.name;

    // Drops: one draw; a second draw (mod 100) only when it hit a colour.
    srand48(78);
    got.clear();
    want.clear();
    for (int i = 0; i < 200; ++i) got.push_back(level.getDropBoxSpriteId());
    srand48(78);
    for (int i = 0; i < 200; ++i) {
        int v = pool[static_cast<size_t>(lrand48()) % pool.size()];
        if (v >= 1 && v <= 6 && lrand48() % 100 < c.dropBall) v += 189;
        want.push_back(v);
    }
    EXPECT_EQ(got, want) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ColourDraws,
                         ::testing::Values(PoolCase{"three colours, padded", {{1, 30}, {2, 30}, {3, 30}}, 0},
                                           PoolCase{"over a hundred, no zeros", {{2, 60}, {5, 60}}, 50},
                                           PoolCase{"repeated id keeps the last weight", {{2, 5}, {4, 40}, {2, 45}}, 10},
                                           PoolCase{"file order is not pool order", {{6, 20}, {1, 20}, {3, 20}}, 100}));

// What a drop entrance makes: the drop draw while playing (0 = a normal colour drawn from the pool
// by the board), a plain lrand48() % 6 + 1 once the level is over, balls or not.
struct EntranceDrawCase {
    const char* name;
    bool levelOver;
};

class EntranceDraws : public ::testing::TestWithParam<EntranceDrawCase> {};

TEST_P(EntranceDraws, NewPieceKindFollowsTheDraws) {
    const EntranceDrawCase& c = GetParam();
    const PoolCase pool{"", {{1, 20}, {3, 20}, {5, 20}}, 50}; // 40 zeros among 100
    PlayScenario s;
    ASSERT_TRUE(s.load(levelWith(pool)));
    ASSERT_TRUE(s.startOnly(false));
    LevelController& controller = s.controller();
    controller.levelOver = c.levelOver;
    const std::vector<int> entries = expectedPool(pool);
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        BoxSprite* piece = controller.getCanFillCandy(0, 8, 4);
        ASSERT_NE(piece, nullptr);
        const int kind = piece->kind;
        piece->removeFromParentAndCleanup(true);
        s.board().removeFromCollections(piece);
        srand48(seed);
        int want;
        if (c.levelOver) {
            want = static_cast<int>(lrand48() % 6 + 1);
        } else {
            want = entries[static_cast<size_t>(lrand48()) % entries.size()];
            if (want != 0 && lrand48() % 100 < pool.dropBall) want += 189;
            while (want == 0) want = entries[static_cast<size_t>(lrand48()) % entries.size()];
        }
        EXPECT_EQ(kind, want) << c.name << ", seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EntranceDraws,
                         ::testing::Values(EntranceDrawCase{"playing", false}, EntranceDrawCase{"level over", true}));

} // namespace
