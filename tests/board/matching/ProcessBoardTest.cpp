// Line groups on a board at rest: where a cascade puts its special, scores, absorption of
// overlapping lines, covers, golden floor, treasures on exits, specials inside groups, and
// specials made during the after-win clearing.

#include "MatchingTestSupport.h"

namespace matchtest {
namespace {

struct CascadeCase {
    const char* name;
    std::vector<std::pair<int, int>> fallen; // cells whose pieces have just fallen
    int bombRow, bombCol;
};

class CascadeCreation : public BoardTest, public ::testing::WithParamInterface<CascadeCase> {};

// An L of five with its corner (the anchor) at (0,0): group order is the corner, (0,1), (0,2),
// (1,0), (2,0).
TEST_P(CascadeCreation, BombGoesWhereTheRuleSays) {
    const CascadeCase& c = GetParam();
    start({"4", "4", "4 4 4"});
    for (const auto& cell : c.fallen) at(cell.first, cell.second)->justMoved = true;
    turn->pieceScore = 15;
    EXPECT_TRUE(board->processBoard());
    settle();
    BoxSprite* bomb = at(c.bombRow, c.bombCol);
    ASSERT_NE(bomb, nullptr) << BoardPrinter::pieces(*board);
    EXPECT_EQ(bomb->kind, BOMB_4);
    EXPECT_EQ(turn->totalScore(), 5 * 15);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CascadeCreation,
    ::testing::Values(CascadeCase{"CornerFell", {{0, 0}, {0, 2}, {2, 0}}, 0, 0},
                      CascadeCase{"LastFallenInGroupOrder", {{0, 1}, {1, 0}}, 1, 0},
                      CascadeCase{"LastFallenInTheRow", {{0, 2}, {0, 1}}, 0, 2},
                      CascadeCase{"NoneFell", {}, 0, 0}),
    [](const ::testing::TestParamInfo<CascadeCase>& info) { return std::string(info.param.name); });

struct ScoreCase {
    const char* name;
    std::string row;
    int pieceScore;
    int score;
};

class GroupScores : public BoardTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(GroupScores, TotalOfTheGroup) {
    const ScoreCase& c = GetParam();
    start({c.row});
    turn->pieceScore = c.pieceScore;
    EXPECT_TRUE(board->processBoard());
    settle();
    EXPECT_EQ(turn->totalScore(), c.score);
}

INSTANTIATE_TEST_SUITE_P(Table, GroupScores,
                         ::testing::Values(ScoreCase{"ThreeAfterSwap", "5 5 5", 10, 20},
                                           ScoreCase{"ThreeInCascade", "5 5 5", 15, 30},
                                           ScoreCase{"FourInCascade", "5 5 5 5", 15, 60},
                                           ScoreCase{"FiveInCascade", "5 5 5 5 5", 20, 100}),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(BoardTest, TheMiddleOfALineOfThreeCarriesItsScore) {
    start({"5 5 5"});
    turn->pieceScore = 10;
    BoxSprite* left = at(0, 0);
    BoxSprite* middle = at(0, 1);
    BoxSprite* right = at(0, 2);
    board->processBoard();
    EXPECT_EQ(left->scoreValue, 0);
    EXPECT_EQ(middle->scoreValue, 20);
    EXPECT_EQ(right->scoreValue, 0);
}

TEST_F(BoardTest, DisjointLinesGoInOnePass) {
    start({"2 2 2 0 3", "0 0 0 0 3", "1 1 1 0 3"});
    EXPECT_TRUE(board->processBoard());
    EXPECT_EQ(turn->comboCount, 3);
    // Every group plays the count reached while collecting.
    EXPECT_FALSE(played("sounds/sound_gems_die_1.mp3"));
    EXPECT_TRUE(played("sounds/sound_gems_die_3.mp3"));
    settle();
    EXPECT_EQ(board->getPieces().size(), 0u);
    EXPECT_FALSE(board->processBoard());
}

TEST_F(BoardTest, ALineSharingAPieceWithALongerOneIsAbsorbed) {
    // The column found first from (0,2) swallows the row from (1,0), then gives way to the group
    // anchored at the crossing (1,2), which outweighs it.
    start({"0 0 6", "0 0 6", "6 6 6", "0 0 6"});
    EXPECT_TRUE(board->processBoard());
    // Two groups were counted while collecting, one replaced the other and the shape gives one back.
    EXPECT_EQ(turn->comboCount, 1);
    settle();
    EXPECT_EQ(lowRows(4), (std::vector<std::string>{"_ _ _ _ _ _ _ _ _", "_ _ _ _ _ _ _ _ _",
                                                    "_ _ 75 _ _ _ _ _ _", "_ _ _ _ _ _ _ _ _"}));
}

TEST_F(BoardTest, PieceUnderAMaskSurvivesAndTheMaskGoes) {
    start({"1 1/0/120 1"});
    BoxSprite* covered = at(0, 1);
    EXPECT_TRUE(board->processBoard());
    settle();
    EXPECT_EQ(at(0, 1), covered);
    EXPECT_EQ(covered->moveState, 0);
    EXPECT_EQ(board->getCellInfo(0, 1)->topId, 0);
    EXPECT_EQ(board->getTop(0, 1), nullptr);
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 2), nullptr);
}

TEST_F(BoardTest, LineThroughABoxTakesOneLayer) {
    // The vertical special in the row goes off and its column crosses the boxed cell (no piece
    // next to the box, whose destruction would hit it as well).
    start({"5", "0", "4/0/112", "0", "52 3 3"});
    BoxSprite* boxed = at(2, 0);
    EXPECT_TRUE(board->processBoard());
    settle();
    EXPECT_EQ(at(2, 0), boxed);
    EXPECT_EQ(boxed->moveState, 0);
    EXPECT_EQ(board->getCellInfo(2, 0)->topId, TBOX_2);
    ASSERT_NE(board->getTop(2, 0), nullptr);
    EXPECT_EQ(board->getTop(2, 0)->kind, TBOX_2);
    EXPECT_EQ(at(4, 0), nullptr) << "the line goes on past the box";
}

TEST_F(BoardTest, GoldenFloorSpreadsOverTheGroup) {
    start({"1/130 1 1 2"});
    turn->acquired.clear(); // the floor laid at set-up counted one
    EXPECT_TRUE(board->processBoard());
    // Marked at once, gilded as each piece goes.
    settle();
    for (int col = 0; col < 3; ++col) EXPECT_EQ(board->getCellInfo(0, col)->bottomId, GOLDEN_FLOOR) << col;
    EXPECT_EQ(board->getCellInfo(0, 3)->bottomId, 0);
    EXPECT_EQ(std::count(turn->acquired.begin(), turn->acquired.end(), GOLDEN_FLOOR), 2);
}

TEST_F(BoardTest, TreasureOnAnExitIsCollectedWithoutALine) {
    start({"30 30"}, {{0, 0}});
    EXPECT_TRUE(board->processBoard());
    settle();
    EXPECT_EQ(at(0, 0), nullptr);
    ASSERT_NE(at(0, 1), nullptr) << "a treasure away from the exit stays";
    EXPECT_EQ(at(0, 1)->kind, TREASURE);
    EXPECT_FALSE(board->processBoard());
}

TEST_F(BoardTest, SpecialInsideAGroupGoesOffAfterItsDelay) {
    // Row of four with a vertical special in it: the new special goes to the anchor, the old one
    // goes off 0.1 s later and its column takes the piece above it.
    start({"0 0 1", "2 2 51 2"});
    engine::RefPtr<BoxSprite> old(at(0, 2));
    BoxSprite* above = at(1, 2);
    EXPECT_TRUE(board->processBoard());
    frames.stepSeconds(0.05);
    EXPECT_FALSE(old->destroyed);
    EXPECT_EQ(above->moveState, 0);
    settle();
    EXPECT_TRUE(old->destroyed);
    EXPECT_EQ(at(1, 2), nullptr);
    ASSERT_NE(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 0)->kind, VERTICAL_2);
}

TEST_F(BoardTest, BoardWaitsForASpecialStillToAppear) {
    // The three specials beside the anchor are gone after 0.1 s; the new one appears at 0.2 s.
    start({"2 51 51 51"});
    EXPECT_TRUE(board->processBoard());
    frames.stepSeconds(0.15);
    EXPECT_EQ(board->getPieces().size(), 0u);
    EXPECT_EQ(board->getBoardState(), 2);
    settle();
    ASSERT_NE(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 0)->kind, VERTICAL_2);
    EXPECT_EQ(board->getBoardState(), 0);
}

TEST_F(BoardTest, SpecialMadeDuringAfterWinGoesOffAtOnce) {
    start({"4", "3", "2 2 2 2"});
    turn->afterWinStarted = true;
    EXPECT_TRUE(board->processBoard());
    settle();
    // The vertical special made at (0,0) went off and cleared its column.
    EXPECT_EQ(board->getPieces().size(), 0u) << BoardPrinter::pieces(*board);
}

TEST_F(BoardTest, JustMovedIsClearedWhenAPassFindsNothing) {
    start({"1 2 1"});
    at(0, 1)->justMoved = true;
    EXPECT_FALSE(board->processBoard());
    EXPECT_FALSE(at(0, 1)->justMoved);
}

} // namespace
} // namespace matchtest
