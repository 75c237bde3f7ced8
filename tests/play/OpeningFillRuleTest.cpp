// The opening fill against its rule played out draw by draw: per board id in order, every empty
// real cell in index order takes Level::getRandNormalColorId; while a line of three stands among
// the resting colour pieces of matching cells, the whole fill is drawn again.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

using Colours = std::array<int, 81>;

// Looks for three equal neighbours in a row or column. Zero never makes a line, because v is
// tested before the comparison; the fill uses it for holes and covered cells. Starts run from 0 to
// 6, so the third cell stays on the board.
bool hasLine(const Colours& c) {
    for (int r = 0; r < 9; ++r)
        for (int k = 0; k + 2 < 9; ++k) {
            const int v = c[r * 9 + k];
            if (v && v == c[r * 9 + k + 1] && v == c[r * 9 + k + 2]) return true;
        }
    for (int k = 0; k < 9; ++k)
        for (int r = 0; r + 2 < 9; ++r) {
            const int v = c[r * 9 + k];
            if (v && v == c[(r + 1) * 9 + k] && v == c[(r + 2) * 9 + k]) return true;
        }
    return false;
}

// Reduces a kind to its colour, so that specials line up with plain pieces. From 50 to 75 and from
// 190 to 195 the last digit plus one is the colour: 53 gives 4 and 190 gives 1. Other kinds
// outside 1 to 6 give 0 and match nothing.
int colourOf(int kind) {
    if (kind >= 1 && kind <= 6) return kind;
    if ((kind >= 50 && kind <= 75) || (kind >= 190 && kind <= 195)) return kind % 10 + 1;
    return 0;
}

// Expected kinds per slot, 0 for a cell the fill leaves alone.
std::vector<Colours> referenceFill(const LevelBuilder& b, Level& level, long seed) {
    srand48(seed);
    std::vector<Colours> result(LevelBuilder::kSlots, Colours{});
    // Boards share one run of draws, so the id order decides which board gets which draws; the
    // result is still stored by slot.
    for (int id = 0; id < 6; ++id) {
        const int slot = b.slotOfBoardId(id);
        if (slot < 0 || !b.boards[static_cast<size_t>(slot)]) continue;
        const LevelBoard& board = *b.boards[static_cast<size_t>(slot)];
        Colours fixed{};
        std::vector<int> empty;
        std::array<bool, 81> matching{};
        for (int i = 0; i < 81; ++i) {
            const LevelCell& cell = board.cells[i / 9][i % 9];
            if (!cell.present) continue;
            const int top = cell.top;
            // A covered cell is drawn like the others if it is empty but takes no part in lines,
            // so it uses up a draw without ever causing a new attempt.
            matching[static_cast<size_t>(i)] = top != 92 && !(top >= 110 && top <= 113);
            if (cell.piece > 0) fixed[static_cast<size_t>(i)] = matching[static_cast<size_t>(i)] ? colourOf(cell.piece) : 0;
            else empty.push_back(i);
        }
        // A rejected attempt is not undone: the generator runs on, and the next attempt takes the
        // draws that follow. The loop ends on the first attempt without a line, so the fixed
        // pieces must not form one by themselves, since they are the same each time.
        for (;;) {
            Colours colours = fixed;
            Colours drawn{};
            for (int i : empty) {
                drawn[static_cast<size_t>(i)] = level.getRandNormalColorId();
                if (matching[static_cast<size_t>(i)]) colours[static_cast<size_t>(i)] = drawn[static_cast<size_t>(i)];
            }
            if (hasLine(colours)) continue;
            // Stores drawn and not colours: covered cells have a drawn kind to compare too, while
            // fixed cells must stay 0.
            result[static_cast<size_t>(slot)] = drawn;
            break;
        }
    }
    return result;
}

using Layout = std::function<void(LevelBuilder&)>;

struct FillCase {
    const char* name;
    Layout layout;
};

class OpeningFillRule : public ::testing::TestWithParam<FillCase> {};

// Loads with the seed, plays the rule out on the level's own colour pool, then lets the game fill
// and compares cell by cell. The game has to accept and reject the same attempts, or its later
// draws would no longer agree.
TEST_P(OpeningFillRule, SameBoardsAsTheDrawByDrawRule) {
    const FillCase& c = GetParam();
    LevelBuilder b;
    b.setMoves(20);
    c.layout(b);
    for (long seed : {1L, 2L, 33L}) {
        PlayScenario s;
        ASSERT_TRUE(s.load(b, seed));
        const std::vector<Colours> want = referenceFill(b, *s.controller().level, seed);
        // The reference has already used draws from the generator, so it is set back before the
        // game's own fill; otherwise the two sides would compare different draws.
        srand48(seed);
        ASSERT_TRUE(s.startOnly(true)) << c.name;
        for (int slot = 0; slot < LevelBuilder::kSlots; ++slot) {
            if (!b.boards[static_cast<size_t>(slot)]) continue;
            const LevelBoard& laid = *b.boards[static_cast<size_t>(slot)];
            Board& board = s.board(slot);
            for (int i = 0; i < 81; ++i) {
                const LevelCell& cell = laid.cells[i / 9][i % 9];
                if (!cell.present || cell.piece > 0) continue;
                BoxSprite* piece = board.getCandy(i / 9, i % 9);
                ASSERT_NE(piece, nullptr) << c.name << " slot " << slot << " cell " << i;
                EXPECT_EQ(piece->kind, want[static_cast<size_t>(slot)][static_cast<size_t>(i)])
                    << c.name << ", seed " << seed << ", slot " << slot << ", cell " << i;
            }
        }
    }
}

void colours(LevelBuilder& b, int n, int weight) {
    for (int k = 1; k <= n; ++k) b.addColor(k, weight);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpeningFillRule,
    ::testing::Values(
        FillCase{"six colours, all empty", [](LevelBuilder& b) { colours(b, 6, 20); b.addBoard(0, 0); }},
        FillCase{"four uneven colours, zeros in the pool (many attempts)",
                 [](LevelBuilder& b) {
                     // The weights add up to 85, against 100 in the cases named as having no
                     // zeros.
                     b.addColor(1, 30).addColor(2, 25).addColor(3, 20).addColor(4, 10);
                     b.addBoard(0, 0);
                 }},
        FillCase{"fixed pieces and specials count, covered cells do not",
                 [](LevelBuilder& b) {
                     colours(b, 4, 10);
                     LevelBoard& board = b.addBoard(0, 0);
                     board.cell(0, 0).piece = 2;
                     board.cell(0, 1).piece = 52; // colour 3
                     board.cell(1, 0).piece = 191; // colour 2
                     board.cell(4, 4).top = 110;   // a boxed cell matches nothing
                     board.cell(4, 5).top = 92;
                     board.cell(6, 6).piece = ROCK;
                     board.cell(7, 7) = LevelCell::voidCell();
                     board.cell(7, 8) = LevelCell::voidCell();
                 }},
        // A pool of colours only takes one draw per cell: attempts stop at their first line and
        // step over the draws left, which these cases compare with the whole draw.
        FillCase{"five colours, no zeros in the pool (attempts cut short)",
                 [](LevelBuilder& b) {
                     colours(b, 5, 20);
                     b.addBoard(0, 0);
                 }},
        FillCase{"no zeros in the pool, with fixed pieces half-way to lines, covers and holes",
                 [](LevelBuilder& b) {
                     colours(b, 4, 25);
                     LevelBoard& board = b.addBoard(0, 0);
                     board.cell(0, 0).piece = 2;
                     board.cell(0, 1).piece = 2;    // a third 2 at (0, 2) or (0, -) would be a line
                     board.cell(2, 3).piece = 53;   // colour 4, a line with two drawn 4s above
                     board.cell(3, 3).piece = 3;
                     board.cell(5, 0).piece = 190;  // colour 1
                     board.cell(4, 4).top = 110;
                     board.cell(4, 5).top = 92;
                     board.cell(8, 8).piece = ROCK;
                     board.cell(6, 2) = LevelCell::voidCell();
                     board.cell(6, 3) = LevelCell::voidCell();
                 }},
        FillCase{"boards filled by id, not by slot",
                 [](LevelBuilder& b) {
                     colours(b, 4, 25);
                     // No board has its id equal to its slot, so a fill in slot order would hand
                     // the draws to the boards in another order.
                     b.addBoard(0, 2);
                     b.addBoard(1, 0);
                     b.addBoard(3, 1);
                 }}));

} // namespace
