// The dead-board test, the reshuffle with its odd piece, the hint's flashes and the exchange
// prop's neighbour lookup.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/SpecialsTestSupport.h"
#include "engine/AudioEngine.h"
#include "play/LevelController.h"
#include "support/TestHelpers.h"

using playtest::PlayScenario;
using spectest::Put;

namespace {

bool played(const std::string& file) { return lftest::wasPlayed(file); }

// The puts are laid over the pattern board, so an empty list leaves the bare pattern. Kinds 70 and
// 72 at (4,4) and (4,5) keep the pattern's colours 1 and 3 there. No colour match is added, and
// only the two bombs standing side by side can give the board a swap. With the second bomb at
// (6,6) it stays dead.
struct DeadCase {
    const char* name;
    std::vector<Put> puts;
    bool dead;
};

class DeadBoard : public ::testing::TestWithParam<DeadCase> {};

// The answer is read with no step in between, because the running controller reshuffles a dead
// board and the layout under test would be gone.
TEST_P(DeadBoard, IsNoMatch) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel(GetParam().puts)));
    ASSERT_TRUE(s.startOnly(false));
    EXPECT_EQ(s.board().isNoMatch(), GetParam().dead);
}

// (4,4) is colour 1 and (4,5) colour 3 on the pattern.
INSTANTIATE_TEST_SUITE_P(Table, DeadBoard,
                         ::testing::Values(DeadCase{"Pattern", {}, true},
                                           DeadCase{"OnlyTwoBombsSideBySide", {{4, 4, 70}, {4, 5, 72}}, false},
                                           DeadCase{"TwoBombsApart", {{4, 4, 70}, {6, 6, 69 + 1}}, true},
                                           DeadCase{"FiveBesidePlain", {{4, 4, 80}}, false},
                                           DeadCase{"TwoLinesUnderMask", {{4, 4, 50, 0, 120}, {4, 5, 52}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keyed by the piece itself, not its cell, so that two snapshots can be compared piece by piece.
std::map<BoxSprite*, size_t> actionCounts(Board& b) {
    std::map<BoxSprite*, size_t> counts;
    for (const auto& p : b.getPieces()) counts[p.get()] = p->getNumberOfRunningActions();
    return counts;
}

struct HintCase {
    const char* name;
    std::vector<Put> puts;
    int flashing;
};

class Hint : public ::testing::TestWithParam<HintCase> {};

TEST_P(Hint, FlashesEachPieceOfTheSwapOnce) {
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel(GetParam().puts)));
    ASSERT_TRUE(s.start(false));
    Board& b = s.board();
    // Drops the sounds recorded while the level started, so the check below can only be met by one
    // played from here on.
    engine::AudioEngine::clearRecordedCalls();
    const auto before = actionCounts(b);
    b.showHint();
    const auto after = actionCounts(b);
    int flashing = 0;
    for (const auto& [piece, n] : after) {
        // No piece may gain a second action, even if it belongs to the swap in more than one way.
        // A piece missing from the first snapshot would make at() throw.
        EXPECT_LE(n, before.at(piece) + 1);
        flashing += n == before.at(piece) + 1;
    }
    EXPECT_EQ(flashing, GetParam().flashing);
    EXPECT_TRUE(played("sounds/sound_battletip.mp3"));
    // Grey, then back to white after the five flashes.
    s.step(9);
    for (const auto& [piece, n] : after) {
        if (n > before.at(piece)) EXPECT_LT(piece->getColor().r, 255);
    }
    // 99 steps after the hint, 1.65 s at 60 a second. The whole board is checked, so a piece
    // outside the swap left tinted fails too.
    s.step(90);
    for (const auto& [piece, n] : after) EXPECT_EQ(piece->getColor().r, 255);
}

// In LineOfThree the 1 at (1,2) moves to (0,2) and completes a row with (0,0) and (0,1). Three
// pieces flash, and the one it changes places with is not counted.
INSTANTIATE_TEST_SUITE_P(Table, Hint,
                         ::testing::Values(HintCase{"TwoBombs", {{4, 4, 70}, {4, 5, 72}}, 2},
                                           HintCase{"LineOfThree", {{0, 0, 1}, {0, 1, 1}, {1, 2, 1}}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pieces in 11 of the cells whose row and column are both even; every other cell is void, so no
// piece ever touches another and the board stays dead.
LevelBuilder isolatedLevel() {
    LevelBuilder b;
    b.setMoves(20).addGoal(6, 100);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    LevelBoard& board = b.addBoard(0, 0);
    int placed = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if (r % 2 || c % 2) {
                board.cell(r, c) = LevelCell::voidCell();
                continue;
            }
            // The even cells are numbered row by row. Numbers 0 to 10 get kinds 1 to 6 and then 1
            // to 5, which fills rows 0 and 2 and ends at (4,0); the other 14 cells are laid with
            // 0.
            board.cell(r, c).piece = placed < 11 ? (placed % 6) + 1 : 0;
            ++placed;
        }
    return b;
}

TEST(Reshuffle, ElevenPiecesMakeFivePairsAndOneStays) {
    PlayScenario s;
    ASSERT_TRUE(s.load(isolatedLevel()));
    ASSERT_TRUE(s.startOnly(false));
    Board& b = s.board();
    ASSERT_EQ(b.getPieces().size(), 11u);
    std::map<BoxSprite*, int> home;
    for (const auto& p : b.getPieces()) home[p.get()] = p->row * 9 + p->col;
    // Gives up after 600 steps, so a board that never reshuffles fails the assertion below instead
    // of hanging the run.
    int guard = 0;
    while (b.getBoardState() == 0 && guard++ < 600) s.step(1);
    ASSERT_NE(b.getBoardState(), 0) << "no reshuffle";
    s.step(40); // 0.3 s shrink, 0.3 s grow
    int moved = 0;
    // Looking each piece up in home also requires the reshuffle to keep the same objects, as at()
    // throws for a new one. Five exchanged pairs make 10 moved, and the eleventh is still on its
    // first cell.
    for (const auto& p : b.getPieces()) moved += home.at(p.get()) != p->row * 9 + p->col;
    EXPECT_EQ(moved, 10);
    EXPECT_EQ(b.getPieces().size(), 11u);
}

TEST(Reshuffle, ABoardThatStaysDeadKeepsItsPiecesAndNeverStaysBusy) {
    PlayScenario s;
    ASSERT_TRUE(s.load(isolatedLevel()));
    ASSERT_TRUE(s.startOnly(false));
    Board& b = s.board();
    // Past the limit of reshuffles in a row, where the fresh deal takes over once.
    s.step(60 * 12);
    EXPECT_EQ(b.getPieces().size(), 11u);
    EXPECT_FALSE(b.isBusy);
    EXPECT_FALSE(b.hasMatch());
    // The count may reach kMaxDeadShuffles but not pass it.
    EXPECT_LT(b.deadShuffleCount, Board::kMaxDeadShuffles + 1);
}

struct ExchangeCase {
    const char* name;
    std::vector<Put> puts;
    // 0 is left, 1 up, 2 right and 3 down. Up goes to the higher row, so from (4,4) it gives
    // (5,4).
    int row, col, direction;
    int expectRow, expectCol; // -1: none
};

class ExchangeNeighbour : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(ExchangeNeighbour, GetExchangeDirectionBoxSprite) {
    const ExchangeCase& c = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(spectest::patternLevel(c.puts)));
    ASSERT_TRUE(s.startOnly(false));
    Board& b = s.board();
    BoxSprite* got = b.getExchangeDirectionBoxSprite(b.getCandy(c.row, c.col),
                                                     static_cast<Board::ExchangeDirection>(c.direction));
    if (c.expectRow < 0)
        EXPECT_EQ(got, nullptr);
    else
        EXPECT_EQ(got, b.getCandy(c.expectRow, c.expectCol));
}

// In UnderMask and Rock the piece asked about is a plain one at (4,4); it is the neighbour that
// rules the exchange out.
INSTANTIATE_TEST_SUITE_P(Table, ExchangeNeighbour,
                         ::testing::Values(ExchangeCase{"Left", {}, 4, 4, 0, 4, 3}, ExchangeCase{"Up", {}, 4, 4, 1, 5, 4},
                                           ExchangeCase{"Right", {}, 4, 4, 2, 4, 5},
                                           ExchangeCase{"Down", {}, 4, 4, 3, 3, 4},
                                           ExchangeCase{"OffTheBoard", {}, 0, 0, 0, -1, -1},
                                           ExchangeCase{"UnderMask", {{4, 3, 1, 0, 120}}, 4, 4, 0, -1, -1},
                                           ExchangeCase{"Rock", {{3, 4, 90}}, 4, 4, 3, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
