// Removing single pieces, the after-win set-off, and the leftovers of a board that serves no
// more goals.

#include "MatchingTestSupport.h"

#include "board/pieces/BoxSprite.h"

namespace matchtest {
namespace {

// The first three calls must neither destroy their piece nor add score, which is why the total is
// exactly 35 after the fourth.
TEST_F(BoardTest, DeleteBoxSpriteOutcomes) {
    start({"1/0/112 2 3 4 5"});
    turn->pieceScore = 35;
    BoxSprite* boxed = at(0, 0);
    BoxSprite* waiting = at(0, 1);
    BoxSprite* kept = at(0, 2);
    BoxSprite* scored = at(0, 3);
    // The reference keeps the piece alive after the board lets go of it, so its state and position
    // can still be read.
    engine::RefPtr<BoxSprite> flying(at(0, 4)); // looked at after its removal
    waiting->moveState = 5;

    board->deleteBoxSprite(boxed, -1, true, -1, true, true);
    EXPECT_EQ(boxed->moveState, 0);
    EXPECT_FALSE(boxed->destroyed);
    // The cover takes the hit and loses one step, and the piece under it stays.
    EXPECT_EQ(board->getCellInfo(0, 0)->topId, TBOX_2);

    board->deleteBoxSprite(waiting, -1, true, -1, true, true);
    EXPECT_EQ(waiting->moveState, 5);
    EXPECT_FALSE(waiting->destroyed);

    board->deleteBoxSprite(kept, -1, true, -1, false, false);
    EXPECT_EQ(kept->moveState, 0);
    EXPECT_FALSE(kept->destroyed);
    EXPECT_FALSE(kept->showEffects);

    // With -1 as the score argument the piece earns the turn's pieceScore, 35.
    board->deleteBoxSprite(scored, -1, true, -1, true, true);
    EXPECT_TRUE(scored->destroyed);
    EXPECT_EQ(turn->totalScore(), 35);

    // Flies 0.2 s to cell 3 (row 0, column 3) and is destroyed there with the score given.
    board->deleteBoxSprite(flying.get(), 7, true, 3, true, true);
    frames.stepSeconds(0.1);
    EXPECT_FALSE(flying->destroyed);
    // 0.1 s is halfway through the flight; another 0.15 s makes 0.25 s, safely past its end.
    frames.stepSeconds(0.15);
    EXPECT_TRUE(flying->destroyed);
    EXPECT_EQ(flying->getPosition(), BoxSprite::cellCenter(0, 3));
    // A score passed in replaces pieceScore: 7 is added, not 35.
    EXPECT_EQ(turn->totalScore(), 35 + 7);
}

TEST_F(BoardTest, DestroyedSpecialIsNotSetOffAgain) {
    // A timed deletion that finds its special destroyed meanwhile does nothing.
    start({"3", "70"});
    // The last string is the lowest row, so the special is at (0,0) and the 3 stands above it.
    BoxSprite* bomb = at(0, 0);
    BoxSprite* above = at(1, 0);
    bomb->destroy();
    board->deleteBoxSprite(bomb, 0, true, -1, true, true);
    settle();
    // The same piece in the same cell shows that there was neither a blast nor a fall.
    EXPECT_EQ(at(1, 0), above);
}

TEST_F(BoardTest, AfterWinSetsOffEverySpecial) {
    // The 2 in the upper row is in neither line of fire, and it is expected to stay there although
    // the cell below it empties.
    start({"1 2", "50 3 1 2 64"});
    board->processAfterWin();
    settle();
    // The vertical at (0,0) takes its column, the horizontal at (0,4) its row.
    EXPECT_EQ(lowRows(2), (std::vector<std::string>{"_ 2 _ _ _ _ _ _ _", "_ _ _ _ _ _ _ _ _"}));
}

// The name becomes part of the gtest name, so it must be unique and use only letters, digits and
// underscores. With noTarget true, the board has nothing left for the goal.
struct GoalCase {
    const char* name;
    std::vector<std::string> rows;
    int goal;
    bool noTarget;
};

class NoTarget : public BoardTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(NoTarget, WhetherTheBoardStillServesTheGoal) {
    const GoalCase& c = GetParam();
    start(c.rows);
    turn->goals = {c.goal};
    EXPECT_EQ(board->isNoTarget(), c.noTarget);
}

// Colour and score goals never keep a board in play, even with matching pieces on it. The gold
// goal works the other way round from ice: it holds while something is still missing, here every
// cell but one.
INSTANTIATE_TEST_SUITE_P(
    Table, NoTarget,
    ::testing::Values(GoalCase{"ColourGoalNeverHolds", {"1 1"}, 1, true},
                      GoalCase{"IceHolds", {"1/40"}, ICE, false},
                      GoalCase{"NoIceLeft", {"1"}, ICE, true},
                      GoalCase{"BoardBoxHoldsAnyBoxGoal", {"1/22"}, BOARD_BOX_1, false},
                      GoalCase{"CrownPieceHolds", {"100"}, CROWN, false},
                      GoalCase{"GoldHoldsWhileAnyCellIsBare", {"1/130"}, GOLDEN_FLOOR, false},
                      GoalCase{"ScoreGoalNeverHolds", {"1"}, TARGET_SCORE, true}),
    [](const ::testing::TestParamInfo<GoalCase>& info) { return std::string(info.param.name); });

TEST_F(BoardTest, GoldGoalIgnoresHoles) {
    std::vector<std::string> rows(9, "1/130 1/130 1/130 1/130 1/130 1/130 1/130 1/130 1/130");
    // The hole has no gold floor, so the goal would still hold if void cells counted as bare; the
    // other 80 cells are all gold.
    rows[0] = ". 1/130 1/130 1/130 1/130 1/130 1/130 1/130 1/130";
    start(rows);
    turn->goals = {GOLDEN_FLOOR};
    EXPECT_TRUE(board->isNoTarget());
}

TEST_F(BoardTest, LeftoversGoOneByOneInCellOrder) {
    // The block takes two calls and the cover at column 4 a third. Each call answers true while it
    // finds something to hit, and the plain colour 1 piece is passed over.
    start({"1 0 0 11 1/0/120 1/0/201"});
    EXPECT_TRUE(board->processNoTarget());
    settle();
    EXPECT_EQ(board->getCandy(0, 3)->kind, BLOCK_1) << "one hit per call";
    EXPECT_TRUE(board->processNoTarget());
    settle();
    EXPECT_EQ(board->getCandy(0, 3), nullptr);
    EXPECT_TRUE(board->processNoTarget());
    settle();
    EXPECT_EQ(board->getCellInfo(0, 4)->topId, 0);
    // A wall is not a leftover.
    EXPECT_FALSE(board->processNoTarget());
}

} // namespace
} // namespace matchtest
