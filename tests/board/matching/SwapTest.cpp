// The player's swap: outcome codes, the refusal, the wall bump, the accepted swap with its move
// count, and the specials a swap makes in the swapped piece's cell.

#include "MatchingTestSupport.h"

#include <cmath>

namespace matchtest {
namespace {

// Checks what a player's swap does on boards laid from rows, starting with the answer codes and
// going on to the full move. The code tests ask the board about a pair without moving it; the
// others call trySwapItem and step frames to watch the animation, the turn state and the sounds.
// An accepted swap that makes a line leaves that line standing, so those tests wait for the swap
// to end, call processBoard themselves and let the removal settle before reading the board and
// score. A swap with a five clears its targets without that call.
struct CodeCase {
    const char* name;
    std::vector<std::string> rows; // a is (0,0), b is (0,1)
    int code;
};

// Each case gets a fresh board and turn state from BoardTest. The table needs at least two cells
// in the bottom row, since the test always takes (0,0) and (0,1).
class SwapCodes : public BoardTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(SwapCodes, CanSwapCandy) {
    const CodeCase& c = GetParam();
    start(c.rows);
    BoxSprite* a = at(0, 0);
    BoxSprite* b = at(0, 1);
    EXPECT_EQ(board->canSwapCandy(a, b), c.code);
    // The test exchange leaves both pieces where they were.
    EXPECT_EQ(at(0, 0), a);
    EXPECT_EQ(at(0, 1), b);
}

// Argument order matters for a five with another piece (3 when it comes first, 4 when second) and
// for lines (1 or 2 names the piece that makes one), but a line special with a bomb gives 6 either
// way. In FirstMakesLine the 1 from (0,0) lands at (0,1) under two 1s, hence 1. WallOnFirst holds
// a five and still gives -2, so the wall outranks the five's own code.
INSTANTIATE_TEST_SUITE_P(
    Table, SwapCodes,
    ::testing::Values(CodeCase{"FiveWithPlain", {"80 3"}, 3}, CodeCase{"FiveWithSpecial", {"80 52"}, 3},
                      CodeCase{"FiveWithBall", {"80 192"}, 3}, CodeCase{"PlainWithFive", {"3 80"}, 4},
                      CodeCase{"SpecialWithFive", {"52 80"}, 4}, CodeCase{"TwoVerticals", {"50 51"}, 5},
                      CodeCase{"VerticalHorizontal", {"50 65"}, 5}, CodeCase{"LineBomb", {"52 71"}, 6},
                      CodeCase{"BombLine", {"70 62"}, 6}, CodeCase{"TwoBombs", {"70 73"}, 7},
                      CodeCase{"TwoFives", {"80 80"}, 8}, CodeCase{"FiveWithTreasure", {"80 30"}, 0},
                      CodeCase{"SpecialWithPlainNoLine", {"52 3"}, 0}, CodeCase{"BallWithPlainNoLine", {"190 2"}, 0},
                      CodeCase{"PlainNoLine", {"1 2"}, 0}, CodeCase{"FirstMakesLine", {"0 1", "0 1", "1 2"}, 1},
                      CodeCase{"SecondMakesLine", {"2", "2", "1 2"}, 2}, CodeCase{"BlockCannotMove", {"10 1"}, -1},
                      CodeCase{"UnderMask", {"1/0/120 2"}, -1}, CodeCase{"WallOnFirst", {"80/0/202 3"}, -2},
                      CodeCase{"WallOnSecond", {"1 2/0/200"}, -2}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// A piece still moving (here: riding a belt, which runs while touch is already back) cannot be
// swapped: the swap would leave two pieces in one cell once the ride ends.
TEST_F(BoardTest, PieceInMotionIsNotSwapped) {
    start({"1 2 1", "2 1 2"});
    BoxSprite* a = at(0, 0);
    BoxSprite* b = at(0, 1);
    // This pair would make no line, yet the answer is 1: canBeSwaped judges whether the pieces can
    // move, not whether the swap pays off.
    ASSERT_EQ(board->canBeSwaped(a, b), 1);
    a->moveState = 1;
    EXPECT_EQ(board->canBeSwaped(a, b), 0);
    board->trySwapItem(a, b);
    EXPECT_FALSE(board->isMoveMade());
    // An ordinary refusal leaves isMoveMade false too, so the still neighbour is what shows that
    // no there-and-back animation began.
    EXPECT_EQ(b->moveState, 0) << "nothing was set moving";
    a->moveState = 0;
    EXPECT_EQ(at(0, 0), a);
    EXPECT_EQ(at(0, 1), b);
}

TEST_F(BoardTest, RefusedSwapGoesAndComesBackAndCostsNothing) {
    start({"1 2"});
    // Any value other than 10 works here: an accepted swap sets the piece score to 10, so an
    // unchanged 25 shows that no turn was started.
    turn->pieceScore = 25;
    BoxSprite* a = at(0, 0);
    BoxSprite* b = at(0, 1);
    const engine::Vec2 homeA = a->getPosition(), homeB = b->getPosition();
    board->trySwapItem(a, b);
    float farthest = 0.f;
    // The state is read before each step, so the piece must count as moving from the call itself
    // until at least 23 frames have passed; the step after the loop must find it home.
    for (int f = 0; f < 24; ++f) {
        EXPECT_EQ(a->moveState, 1) << "frame " << f;
        frames.step();
        farthest = std::max(farthest, std::fabs(a->getPositionX() - homeA.x));
    }
    frames.step();
    // The refused piece travels a whole cell before turning back. Positions are sampled once a
    // frame, so the peak may fall between two samples, hence the tolerance.
    EXPECT_NEAR(farthest, BoxSprite::CELL_SIZE, 1.f);
    EXPECT_EQ(a->getPosition(), homeA);
    EXPECT_EQ(b->getPosition(), homeB);
    EXPECT_EQ(a->moveState, 0);
    EXPECT_EQ(b->moveState, 0);
    EXPECT_EQ(at(0, 0), a);
    EXPECT_EQ(at(0, 1), b);
    EXPECT_FALSE(board->isMoveMade());
    EXPECT_EQ(turn->movesCounted, 0);
    EXPECT_EQ(turn->levelPlayed, 0);
    EXPECT_EQ(turn->pieceScore, 25);
    // No general run data here: the fallback refusal sound plays.
    EXPECT_TRUE(played("sounds/sound_swap_fail.mp3"));
}

struct WallCase {
    const char* name;
    std::string row;
};

class SwapWall : public BoardTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(SwapWall, OnlyTheFirstPieceBumps) {
    start({GetParam().row});
    BoxSprite* a = at(0, 0);
    BoxSprite* b = at(0, 1);
    const engine::Vec2 homeA = a->getPosition(), homeB = b->getPosition();
    // 2 is the wall's own answer, apart from 0 for a piece that cannot be swapped now, so
    // trySwapItem can bump instead of doing nothing.
    EXPECT_EQ(board->canBeSwaped(a, b), 2);
    board->trySwapItem(a, b);
    float bumped = 0.f;
    for (int f = 0; f < 20; ++f) {
        frames.step();
        // The difference keeps its sign, so only movement towards the neighbour counts as the
        // bump.
        bumped = std::max(bumped, a->getPositionX() - homeA.x);
        // Compared on every frame, because a neighbour that bumped and returned would pass a check
        // made only at the end.
        EXPECT_EQ(b->getPosition(), homeB) << "frame " << f;
    }
    EXPECT_NEAR(bumped, 25.f, 1.f);
    EXPECT_EQ(a->getPosition(), homeA);
    EXPECT_EQ(at(0, 0), a);
    EXPECT_EQ(at(0, 1), b);
    EXPECT_TRUE(played("sounds/sound_luodi.mp3"));
    EXPECT_FALSE(board->isMoveMade());
    EXPECT_EQ(turn->movesCounted, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SwapWall,
                         ::testing::Values(WallCase{"WallOnFirst", "1/0/202 1"}, WallCase{"WallOnSecond", "1 1/0/200"}),
                         [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

// Swapping turns 2 1 2 2 into 1 2 2 2. The cells, the move flag and the piece score change during
// the call, before any frame runs, while the move is counted only between 0.15 and 0.25 s.
TEST_F(BoardTest, AcceptedSwapCountsTheMoveAfterItsAnimation) {
    start({"2 1 2 2"});
    turn->pieceScore = 35;
    BoxSprite* a = at(0, 0);
    BoxSprite* b = at(0, 1);
    board->trySwapItem(a, b);
    EXPECT_TRUE(board->isMoveMade());
    EXPECT_EQ(turn->levelPlayed, 1);
    EXPECT_EQ(turn->pieceScore, 10);
    EXPECT_EQ(at(0, 1), a);
    EXPECT_EQ(at(0, 0), b);
    EXPECT_TRUE(played("music/SOUND_BLOCK_MOVE.mp3"));
    frames.stepSeconds(0.15);
    EXPECT_EQ(turn->movesCounted, 0);
    frames.stepSeconds(0.1);
    EXPECT_EQ(turn->movesCounted, 1);
    // The board reports rest although the new line is still on it; processBoard below is what
    // finds and removes it.
    EXPECT_EQ(board->getBoardState(), 0);

    // The swap's line of three scores 2 x 10; the same line a cascade later 2 x 15.
    EXPECT_TRUE(board->processBoard());
    settle();
    EXPECT_EQ(turn->totalScore(), 20);
    EXPECT_EQ(lowRows(1), (std::vector<std::string>{"1 _ _ _ _ _ _ _ _"}));
}

struct MakeCase {
    const char* name;
    std::vector<std::string> rows;
    int fromRow, fromCol, toRow, toCol; // trySwapItem(piece at from, piece at to)
    int specialRow, specialCol, special;
    // Every piece of the group counts 10: 40 for four, 50 for five, and 70 for the cross, whose
    // row of five shares one piece with a column of three.
    int score;
    std::vector<std::string> after; // the same rows once everything has settled
};

class SwapMakes : public BoardTest, public ::testing::WithParamInterface<MakeCase> {};

// The special lands where the line-making piece went, whichever piece was dragged: both RowOfFour
// cases make the same exchange from opposite ends and leave 51 at (0,1). The displaced 1 survives
// in the other cell.
TEST_P(SwapMakes, SpecialInTheSwappedPiecesCell) {
    const MakeCase& c = GetParam();
    start(c.rows);
    board->trySwapItem(at(c.fromRow, c.fromCol), at(c.toRow, c.toCol));
    // Long enough for the swap to finish, so that processBoard works on a board at rest.
    frames.stepSeconds(0.25);
    EXPECT_TRUE(board->processBoard());
    settle();
    BoxSprite* made = at(c.specialRow, c.specialCol);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind, c.special);
    EXPECT_EQ(turn->totalScore(), c.score);
    EXPECT_EQ(lowRows(static_cast<int>(c.rows.size())), c.after);
    EXPECT_EQ(board->getLastSwapFirst(), nullptr) << "the pair member that made the special is cleared";
    // The fixture's made-up elements have a sound only for kinds 50 to 80, so a case with a
    // special outside that range would fail here.
    EXPECT_TRUE(played("sounds/made_" + std::to_string(c.special) + ".mp3"));
}

// A row of four gives a vertical special and a column of four a horizontal one. The cross also
// contains a bomb shape, but its straight five decides and a five is made.
INSTANTIATE_TEST_SUITE_P(
    Table, SwapMakes,
    ::testing::Values(
        MakeCase{"RowOfFourVertical", {"0 2", "0 1 2 2 2"}, 1, 1, 0, 1, 0, 1, VERTICAL_2, 40,
                 {"_ 1 _ _ _ _ _ _ _", "_ 51 _ _ _ _ _ _ _"}},
        MakeCase{"RowOfFourDraggedFromTheOtherSide", {"0 2", "0 1 2 2 2"}, 0, 1, 1, 1, 0, 1, VERTICAL_2, 40,
                 {"_ 1 _ _ _ _ _ _ _", "_ 51 _ _ _ _ _ _ _"}},
        MakeCase{"ColumnOfFourHorizontal", {"2", "2", "2", "1 2"}, 0, 1, 0, 0, 0, 0, HORIZONTAL_2, 40,
                 {"_ _ _ _ _ _ _ _ _", "_ _ _ _ _ _ _ _ _", "_ _ _ _ _ _ _ _ _", "61 1 _ _ _ _ _ _ _"}},
        MakeCase{"LOfFiveBomb", {"0 2", "0 2", "0 1 2 2", "0 2"}, 0, 1, 1, 1, 1, 1, BOMB_2, 50,
                 {"_ _ _ _ _ _ _ _ _", "_ _ _ _ _ _ _ _ _", "_ 71 _ _ _ _ _ _ _", "_ 1 _ _ _ _ _ _ _"}},
        MakeCase{"TOfFiveBomb", {"0 2", "0 2", "2 1 2", "0 2"}, 0, 1, 1, 1, 1, 1, BOMB_2, 50,
                 {"_ _ _ _ _ _ _ _ _", "_ _ _ _ _ _ _ _ _", "_ 71 _ _ _ _ _ _ _", "_ 1 _ _ _ _ _ _ _"}},
        MakeCase{"RowOfFiveFive", {"0 0 2", "2 2 1 2 2"}, 1, 2, 0, 2, 0, 2, FIVE, 50,
                 {"_ _ 1 _ _ _ _ _ _", "_ _ 80 _ _ _ _ _ _"}},
        MakeCase{"CrossWithArmOfFiveFive", {"0 0 2", "0 0 2", "2 2 1 2 2", "0 0 2"}, 0, 2, 1, 2, 1, 2, FIVE, 70,
                 {"_ _ _ _ _ _ _ _ _", "_ _ _ _ _ _ _ _ _", "_ _ 80 _ _ _ _ _ _", "_ _ 1 _ _ _ _ _ _"}}),
    [](const ::testing::TestParamInfo<MakeCase>& info) { return std::string(info.param.name); });

// The five moves to (0,1) and the 3 to (0,0), so the targets are the 3s at (0,0), (0,4), (1,0) and
// (1,3). Only the 1 at (0,2) is left.
TEST_F(BoardTest, FiveSwappedWithAColourClearsThatColourAfterTheSwap) {
    start({"3 0 0 3", "80 3 1 0 3"});
    board->trySwapItem(at(0, 0), at(0, 1));
    frames.stepSeconds(0.1);
    EXPECT_EQ(at(1, 0)->kind, COLOR_3) << "nothing goes off before the swap has ended";
    settle(3.0);
    EXPECT_EQ(lowRows(2), (std::vector<std::string>{"_ _ _ _ _ _ _ _ _", "_ _ 1 _ _ _ _ _ _"}));
    // The five at its deletion's piece score, each of its four targets 50.
    EXPECT_EQ(turn->totalScore(), 10 + 4 * 50);
    EXPECT_EQ(turn->movesCounted, 1);
}

} // namespace
} // namespace matchtest
