// A destroyed piece that credits a goal sends a copy flying to the goal panel, and the flight's
// length takes one lrand48 draw. Every later random colour depends on that draw, so it must be
// taken whether or not the panel can show the goal's icon.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

TEST(GoalFlight, TakesOneRandomDrawPerCreditedGoal) {
    LevelBuilder b = LevelBuilder::plain();
    playtest::fillPattern(*b.boards[0]);
    b.goals = {{1, 10}}; // colour 1: the piece at (0,0) credits it and flies (no death animation)
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.start(false));
    BoxSprite* piece = s.board().getCandy(0, 0);
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->kind, COLOR_1);

    srand48(4242);
    lrand48(); // the flight's draw
    const long expectedNext = lrand48();

    srand48(4242);
    piece->destroy();
    EXPECT_EQ(s.controller().targets[0].progress, 1);
    EXPECT_EQ(lrand48(), expectedNext);
}

} // namespace
