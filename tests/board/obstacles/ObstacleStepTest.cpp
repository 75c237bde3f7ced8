// The per-move obstacle step: nothing without a move, its order, the flags that suppress growth
// for one move only, and the flags it leaves behind.

#include "ObstacleTestSupport.h"

namespace {

using Goal = lftest::FakeGoal;

class ObstacleStep : public obstacletest::ObstacleTest {
protected:
    // A rock beside plain pieces, an ice beside plain pieces, an infection source.
    void startGrowthBoard() {
        start({"1 2 3 4 5 6 1 2 3", "90 1 2 3 1/40 4 5 6 280"});
        rocksBefore = countKind(ROCK);
        iceBefore = iceCount();
    }
    int iceCount() {
        int n = 0;
        for (const auto& b : board->getBottoms()) n += b->kind == ICE;
        return n;
    }
    int claimed() {
        int n = 0;
        for (const auto& p : board->getPieces()) n += p->moveState == 3;
        return n;
    }
    int rocksBefore = 0;
    int iceBefore = 0;
};

TEST_F(ObstacleStep, NothingHappensWithoutAMove) {
    startGrowthBoard();
    // A prop move sets no move-made flag.
    ASSERT_FALSE(board->wasRockBroken() || board->wasIceBroken());
    ObstacleLogic::doSpecilBoxSpriteLogic(*board);
    EXPECT_EQ(countKind(ROCK), rocksBefore);
    EXPECT_EQ(iceCount(), iceBefore);
    EXPECT_EQ(claimed(), 0);
    EXPECT_FALSE(board->hasChangeColorBalls()) << "flags untouched";
}

TEST_F(ObstacleStep, RunsOncePerMove) {
    startGrowthBoard();
    board->markMoveMade();
    ObstacleLogic::doSpecilBoxSpriteLogic(*board);
    EXPECT_EQ(countKind(ROCK), rocksBefore + 1);
    EXPECT_EQ(iceCount(), iceBefore + 1);
    EXPECT_EQ(claimed(), 1);
    EXPECT_FALSE(board->isMoveMade());
    EXPECT_TRUE(board->hasChangeColorBalls()) << "set at the end of every step";
    settle(2.0);
    // The board stays at rest for many frames: the step asked again does nothing more.
    const int rocks = countKind(ROCK), ice = iceCount(), sons = countKind(INFECTION_SON);
    for (int i = 0; i < 3; ++i) ObstacleLogic::doSpecilBoxSpriteLogic(*board);
    EXPECT_EQ(countKind(ROCK), rocks);
    EXPECT_EQ(iceCount(), ice);
    EXPECT_EQ(countKind(INFECTION_SON), sons);
    EXPECT_EQ(claimed(), 0);
}

TEST_F(ObstacleStep, BrokenObstaclesSuppressTheirGrowthForThatMoveOnly) {
    const struct {
        const char* what;
        bool rockBroken, iceBroken;
        int rocks, ice, infections;
    } cases[] = {
        {"nothing broken", false, false, 1, 1, 1},
        {"a rock or infected piece broken", true, false, 0, 1, 0},
        {"an ice broken", false, true, 1, 0, 1},
        {"both", true, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startGrowthBoard();
        board->markMoveMade();
        if (c.rockBroken) board->markRockBroken();
        if (c.iceBroken) board->markIceBroken();
        ObstacleLogic::doSpecilBoxSpriteLogic(*board);
        EXPECT_EQ(countKind(ROCK) - rocksBefore, c.rocks);
        EXPECT_EQ(iceCount() - iceBefore, c.ice);
        EXPECT_EQ(claimed(), c.infections);
        EXPECT_FALSE(board->wasRockBroken() || board->wasIceBroken() || board->isMoveMade());
        settle(2.0);
        // The next move grows again.
        board->markMoveMade();
        const int rocks = countKind(ROCK), ice = iceCount();
        ObstacleLogic::doSpecilBoxSpriteLogic(*board);
        EXPECT_EQ(countKind(ROCK) - rocks, 1);
        EXPECT_EQ(iceCount() - ice, 1);
        EXPECT_EQ(claimed(), 1);
        settle(2.0);
        board->removeFromParent();
    }
}

TEST_F(ObstacleStep, ARockBrokenByTheMoveStopsGrowthEverywhere) {
    // Two rocks: breaking the one at the left edge keeps the other from growing too.
    start({"1 2 3 4 5 6 1 2 3", "90 1 2 3 4 5 90 6 280"});
    board->markMoveMade();
    at(0, 1)->destroy();
    ASSERT_TRUE(board->wasRockBroken());
    const int rocks = countKind(ROCK);
    ObstacleLogic::doSpecilBoxSpriteLogic(*board);
    EXPECT_EQ(countKind(ROCK), rocks);
    EXPECT_EQ(claimed(), 0);
}

TEST_F(ObstacleStep, OneNewRockAndOneNewIcePerMove) {
    start({"1 2 3 4 5 6 1 2 3", "90 1/40 2 90 3/40 4 90 5/40 6"});
    board->markMoveMade();
    const int rocks = countKind(ROCK), ice = iceCount();
    ObstacleLogic::doSpecilBoxSpriteLogic(*board);
    EXPECT_EQ(countKind(ROCK) - rocks, 1);
    EXPECT_EQ(iceCount() - ice, 1);
    // The first rock in cell order grew, over the piece above it.
    ASSERT_NE(at(1, 0), nullptr);
    EXPECT_EQ(at(1, 0)->kind, ROCK);
}

} // namespace
