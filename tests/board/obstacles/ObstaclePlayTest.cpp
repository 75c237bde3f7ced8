// The per-move obstacle step on the player's path: a level played headless through the
// simulator's game (level controller, frame update, Board::trySwapItem).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SimGame.h"
#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"
#include "support/LevelBuilder.h"

namespace {

// A line-free, swap-free pattern except for one swap: (0,2) with (0,3) lines up three 1s in
// row 0. A rock stands far from that line, with coloured pieces around it. No entrances, so no
// random drop can make a special that would hit the rock.
LevelBuilder rockLevel() {
    LevelBuilder b = LevelBuilder::plain();
    LevelBoard& board = *b.boards[0];
    board.entrances.clear();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) board.cell(r, c).piece = (r + 2 * c) % 6 + 1;
    board.cell(0, 1).piece = 1;
    // A second swap, (2,5) with (2,6), away from the first line and the rock, so the board is not
    // dead after the first move (a reshuffle could line pieces up beside the rock and break it).
    board.cell(2, 4).piece = 3;
    board.cell(6, 6).piece = ROCK;
    b.goals.clear();
    b.addGoal(ROCK, 5);
    return b;
}

// The swap's animation, its lines and the refill all take place within these frames.
bool playOut(sim::SimWorld& world, sim::SimGame& game) {
    for (int i = 0; i < 180; ++i) world.step();
    return game.waitSettled();
}

int rocks(Board& board) {
    int n = 0;
    for (const auto& p : board.getPieces()) n += p->kind == ROCK;
    return n;
}

TEST(ObstaclePlay, OneGrowthPerAcceptedSwapAtTheFirstRest) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    sim::SimGame game(world);
    srand48(3);
    auto* level = new Level();
    qc::InputStream in = rockLevel().stream();
    ASSERT_TRUE(level->initWithLevelNumber(1, in)) << level->getRefusal();
    std::string error;
    ASSERT_TRUE(game.adopt(level, &error)) << error;
    ASSERT_TRUE(game.start(&error, false)) << error;
    Board& board = *game.board();
    ASSERT_EQ(rocks(board), 1);

    // A refused swap is no move.
    const sim::SwapOutcome refused = game.swap({4, 4, 4, 5});
    EXPECT_FALSE(refused.accepted);
    ASSERT_TRUE(playOut(world, game));
    EXPECT_EQ(rocks(board), 1);

    const sim::SwapOutcome accepted = game.swap({0, 2, 0, 3});
    ASSERT_TRUE(accepted.accepted) << "code " << accepted.code;
    ASSERT_TRUE(playOut(world, game));
    EXPECT_EQ(rocks(board), 2);
    EXPECT_FALSE(board.isMoveMade());
    EXPECT_EQ(game.controller()->targets[0].progress, -1) << "the new rock set the goal back";

    // Resting on for many frames grows nothing more.
    for (int i = 0; i < 300; ++i) world.step();
    EXPECT_EQ(rocks(board), 2);
}

} // namespace
