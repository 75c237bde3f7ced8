// Obstacles as the player meets them: moves made through the level controller and the swap, the
// per-move step at the next rest, and what the goals and the board show afterwards.

#include <gtest/gtest.h>

#include "support/ObstacleMoveScenario.h"
#include "SimBot.h"
#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using namespace playtest;

namespace {

int progressOf(PlayScenario& s) { return s.controller().targets.at(0).progress; }

TEST(ObstacleScenario, BrokenRockStopsRockAndInfectionGrowthForThatMoveOnly) {
    // (1,1) stands on the first swap's line: clearing (0,1) breaks it. (6,6) is out of reach of
    // both lines; the infection source sits in a corner.
    LevelBuilder b = obstacleLevel(ROCK, 5);
    b.boards[0]->cell(1, 1).piece = ROCK;
    b.boards[0]->cell(6, 6).piece = ROCK;
    b.boards[0]->cell(8, 8).piece = INFECTION_BLOCK;
    PlayScenario s;
    // The board has no entrances, so it goes dead and is reshuffled after the moves; seed 2's
    // reshuffle lines nothing up beside the rocks (seed 1's makes a special that breaks one).
    ASSERT_TRUE(startLaidOut(s, b, 2));
    Board& board = s.board();

    ASSERT_TRUE(playMove(s, kFirstSwap));
    EXPECT_EQ(countPieces(board, ROCK), 1) << boardText(s);
    EXPECT_EQ(countPieces(board, INFECTION_SON), 0);
    EXPECT_EQ(progressOf(s), 1);
    EXPECT_FALSE(board.wasRockBroken()) << "the flag holds for one move";

    ASSERT_TRUE(playMove(s, kSpareSwap));
    EXPECT_EQ(countPieces(board, ROCK), 2) << boardText(s);
    EXPECT_EQ(countPieces(board, INFECTION_SON), 1);
    EXPECT_EQ(progressOf(s), 0) << "the new rock takes back the unit of the broken one";
}

TEST(ObstacleScenario, SpreadingIceTakesItsGoalBelowZeroOncePerMove) {
    LevelBuilder b = obstacleLevel(ICE, 3);
    b.boards[0]->cell(6, 6).bottom = ICE;
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, b));
    Board& board = s.board();

    ASSERT_TRUE(playMove(s, kFirstSwap));
    EXPECT_EQ(progressOf(s), -1);
    EXPECT_EQ(board.getCellInfo(7, 6)->bottomId, ICE) << "the first neighbour in order is row + 1";
    ASSERT_TRUE(playMove(s, kSpareSwap));
    EXPECT_EQ(progressOf(s), -2);
}

struct CrownCase {
    int box;
    bool collected;
    int topAfter;
};

class CrownUnderBox : public ::testing::TestWithParam<CrownCase> {};

TEST_P(CrownUnderBox, CollectedWhenTheBoxBreaks) {
    // The box over (1,1) is a neighbour of the line's (0,1).
    const CrownCase& c = GetParam();
    LevelBuilder b = obstacleLevel(CROWN, 2);
    b.boards[0]->cell(1, 1).piece = CROWN;
    b.boards[0]->cell(1, 1).top = c.box;
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, b));
    Board& board = s.board();

    ASSERT_TRUE(playMove(s, kFirstSwap));
    EXPECT_EQ(countPieces(board, CROWN), c.collected ? 0 : 1) << boardText(s);
    EXPECT_EQ(progressOf(s), c.collected ? 1 : 0);
    EXPECT_EQ(board.getCellInfo(1, 1)->topId, c.topAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, CrownUnderBox,
                         ::testing::Values(CrownCase{TBOX_1, true, 0}, CrownCase{TBOX_2, false, TBOX_1}));

// The line's (0,1) is masked; (0,0) is gilded, so the match marks the other cells of the line.
LevelBuilder maskedLineLevel(int goalId, int goalCount) {
    LevelBuilder b = obstacleLevel(goalId, goalCount);
    b.boards[0]->cell(0, 1).top = MASK;
    return b;
}

TEST(ObstacleScenario, MatchTakesTheMaskAndKeepsThePiece) {
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, maskedLineLevel(COLOR_1, 20)));
    Board& board = s.board();
    BoxSprite* masked = board.getCandy(0, 1);
    ASSERT_NE(masked, nullptr);

    ASSERT_TRUE(playMove(s, kFirstSwap));
    EXPECT_EQ(board.getCandy(0, 1), masked) << boardText(s);
    EXPECT_FALSE(masked->destroyed);
    EXPECT_EQ(board.getTop(0, 1), nullptr);
    EXPECT_EQ(board.getCellInfo(0, 1)->topId, 0);
    EXPECT_EQ(progressOf(s), 2) << "only the two unmasked 1s were collected";
}

TEST(ObstacleScenario, PendingGoldIsLaidOnlyUnderADestroyedColouredPiece) {
    LevelBuilder b = maskedLineLevel(GOLDEN_FLOOR, 9);
    b.boards[0]->cell(0, 0).bottom = GOLDEN_FLOOR;
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, b));
    Board& board = s.board();
    ASSERT_EQ(progressOf(s), 1);

    ASSERT_TRUE(playMove(s, kFirstSwap));
    EXPECT_EQ(board.getCellInfo(0, 2)->bottomId, GOLDEN_FLOOR);
    ASSERT_NE(board.getBottom(0, 2), nullptr);
    EXPECT_EQ(board.getBottom(0, 2)->kind, GOLDEN_FLOOR);
    EXPECT_EQ(board.getCellInfo(0, 1)->bottomId, GOLDEN_FLOOR_PENDING) << "the masked piece was not destroyed";
    EXPECT_EQ(board.getBottom(0, 1), nullptr);
    EXPECT_EQ(progressOf(s), 2) << "the floor laid at the start counted too";
}

TEST(ObstacleScenario, RecolouredBallsNeverLeaveALine) {
    // Three colours make lines after a recolouring likely; the bot's greedy choice plays on.
    LevelBuilder b = LevelBuilder::plain();
    b.colors = {{1, 20}, {2, 20}, {3, 20}};
    b.setDropBall(40).setMoves(30);
    b.goals.clear();
    b.addGoal(COLOR_1, 999);
    for (int c = 0; c < 9; c += 2) b.boards[0]->cell(4, c).piece = CHANGE_COLOR_1 + c % 3;
    PlayScenario s;
    ASSERT_TRUE(s.load(b, 7));
    ASSERT_TRUE(s.start(true));
    Board& board = s.board();

    for (int move = 0; move < 8; ++move) {
        sim::SwapRequest swap;
        ASSERT_TRUE(sim::chooseSwap(s.game(), sim::BotPolicy::Greedy, &swap));
        ASSERT_TRUE(playMove(s, swap));
        EXPECT_FALSE(board.hasMatch()) << "after move " << move << "\n" << boardText(s);
        int balls = 0;
        for (const auto& p : board.getPieces()) balls += CandyKind::isChangeColor(p->kind);
        EXPECT_GT(balls, 0) << "the scenario needs balls to recolour";
    }
}

TEST(ObstacleScenario, TwoSpecialsSwappedRunTheStepOnceAfterTheirCombination) {
    // Swapping the horizontal special (4,0) with the vertical one (4,1) clears row 4 and a column;
    // the row breaks the rock at (4,7). The step must come after that, so the rock at (7,7) does
    // not grow: had the step run before the combination, it would have.
    LevelBuilder b = obstacleLevel(ROCK, 5);
    b.boards[0]->cell(4, 0).piece = HORIZONTAL_1;
    b.boards[0]->cell(4, 1).piece = VERTICAL_2;
    b.boards[0]->cell(4, 7).piece = ROCK;
    b.boards[0]->cell(7, 7).piece = ROCK;
    PlayScenario s;
    ASSERT_TRUE(startLaidOut(s, b));
    Board& board = s.board();
    const int movesBefore = s.controller().movesLeft;

    ASSERT_TRUE(playMove(s, {4, 0, 4, 1}));
    EXPECT_EQ(s.controller().movesLeft, movesBefore - 1);
    EXPECT_EQ(countPieces(board, ROCK), 1) << boardText(s);
    EXPECT_FALSE(board.isMoveMade());
    EXPECT_FALSE(board.wasRockBroken()) << "a flag left set would suppress the next move's growth";
    EXPECT_EQ(progressOf(s), 1);
}

} // namespace
