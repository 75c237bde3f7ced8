// The cell flash of lines, bombs and five pairs: which cells, for how long, and never twice at
// once nor under a box or a mask.
#include "EffectsTestSupport.h"

#include "board/grid/Board.h"
#include "board/effects/PlayEffectLogic.h"

using fxtest::EffectsFixture;
using namespace PlayEffectLogic;

namespace {

// Starts background flashes on a fresh board and checks which cells are flagged, how long the
// flags last and how many flash nodes stand on a cell. The board keeps a flag per cell in bgFlags,
// and the tests step the clock and read those flags along with the board's children. Two table
// tests at the end need no board and check the colour and combo row lookups.
class BackgroundFlash : public EffectsFixture {
protected:
    BackgroundFlash() {
        board = Board::create();
        scene->addChild(board);
    }

    // Cells are 76 units wide and a flash sits at its cell's centre, so cell (4, 4) is looked up
    // at (342, 342). The comparison is exact, so a flash placed even slightly off is not counted.
    int flashesAt(int row, int col) const {
        int n = 0;
        const engine::Vec2 centre(col * 76.f + 38.f, row * 76.f + 38.f);
        for (engine::Node* child : board->getChildren())
            n += child->getName() == "bg_flash" && child->getPosition() == centre;
        return n;
    }
    int flagCount() const {
        int n = 0;
        for (const auto& row : board->bgFlags)
            for (bool f : row) n += f;
        return n;
    }

    Board* board = nullptr;
};

TEST_F(BackgroundFlash, VerticalLineAtRowZeroFlashesRowZeroForPointFourAndRowEightForTwoSeconds) {
    showBackgroundEffect(board, 0, 3, LogicType_Vertical, 0);
    EXPECT_EQ(flagCount(), 9);
    for (int r = 0; r < 9; ++r) EXPECT_TRUE(board->bgFlags[r][3]) << r;
    // Frame 23 is 0.383 s and frame 24 is 0.4 s. Row 8 needs 120 frames for its 2.0 s, hence the
    // checks after 119 and 120.
    frames.step(23);
    EXPECT_TRUE(board->bgFlags[0][3]);
    frames.step(1); // 0.4 s
    EXPECT_FALSE(board->bgFlags[0][3]);
    EXPECT_EQ(flashesAt(0, 3), 0);
    EXPECT_TRUE(board->bgFlags[1][3]);
    frames.step(95); // 119 frames
    EXPECT_TRUE(board->bgFlags[8][3]);
    frames.step(1); // 2.0 s
    EXPECT_FALSE(board->bgFlags[8][3]);
    EXPECT_EQ(flagCount(), 0);
}

// The expected values fit a base time plus 0.2 s per cell of distance, rows and columns added. A
// line gives 0.4 + 8 * 0.2 = 2.0 s at its far end, a bomb 0.4 + 2 * 0.2 = 0.8 s at a diagonal
// neighbour, and five pair 0.2 + 16 * 0.2 = 3.4 s in the opposite corner.
TEST_F(BackgroundFlash, DurationsByType) {
    const struct {
        LogicType type;
        int row, col, r, c;
        float seconds;
    } cases[] = {
        {LogicType_Horizontal, 4, 0, 4, 0, 0.4f}, {LogicType_Horizontal, 4, 0, 4, 8, 2.0f},
        {LogicType_Vertical, 8, 2, 0, 2, 2.0f},   {LogicType_Bomb, 4, 4, 4, 4, 0.4f},
        {LogicType_Bomb, 4, 4, 5, 5, 0.8f},       {LogicType_FivePair, 0, 0, 0, 0, 0.2f},
        {LogicType_FivePair, 0, 0, 8, 8, 3.4f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(backgroundFlashDuration(c.type, c.row, c.col, c.r, c.c), c.seconds) << c.type << " " << c.r << c.c;
}

// A bomb covers a square of side 2 * radius + 1 cut off at the board's edge: radius 1 gives 9
// cells in the middle but 4 in a corner.
TEST_F(BackgroundFlash, CellsCoveredByType) {
    const struct {
        LogicType type;
        int row, col, radius, cells;
    } cases[] = {
        {LogicType_Horizontal, 2, 5, 0, 9}, {LogicType_Vertical, 2, 5, 0, 9}, {LogicType_Bomb, 4, 4, 1, 9},
        {LogicType_Bomb, 0, 0, 1, 4},       {LogicType_Bomb, 4, 4, 2, 25},    {LogicType_FivePair, 3, 3, 0, 81},
    };
    for (const auto& c : cases) {
        showBackgroundEffect(board, c.row, c.col, c.type, c.radius);
        EXPECT_EQ(flagCount(), c.cells) << c.type;
        // Longer than the longest flash of 3.4 s, so the next case starts with no flags left over.
        frames.stepSeconds(3.5);
        EXPECT_EQ(flagCount(), 0) << c.type;
    }
}

TEST_F(BackgroundFlash, TwoLinesCrossingInQuickSuccessionFlashTheCrossingOnce) {
    showBackgroundEffect(board, 4, 4, LogicType_Horizontal, 0);
    frames.step(1);
    showBackgroundEffect(board, 4, 4, LogicType_Vertical, 0);
    EXPECT_EQ(flashesAt(4, 4), 1);
    // Two lines of nine cells share the crossing: 9 + 9 - 1 = 17.
    EXPECT_EQ(flagCount(), 17);
    // The crossing keeps the first line's 0.4 s; the second line's own cells fade on their own.
    frames.step(23);
    // Frame 24 since the first call. Cell (5, 4) belongs to the second line alone, which began a
    // frame later and lasts longer there.
    EXPECT_FALSE(board->bgFlags[4][4]);
    EXPECT_TRUE(board->bgFlags[5][4]);
}

TEST_F(BackgroundFlash, CellsUnderABoxOrAMaskOrVoidAreNeverFlashed) {
    const struct {
        int topId;
        bool isVoid;
    } blocked[] = {{110, false}, {111, false}, {112, false}, {113, false}, {120, false}, {0, true}};
    // The blocked cases fill columns 0 to 5 of row 4, one cell each, so a single five pair call
    // over the whole board tests them together.
    int col = 0;
    for (const auto& b : blocked) {
        board->cells[4][col].topId = b.topId;
        board->cells[4][col].isVoid = b.isVoid;
        ++col;
    }
    board->cells[4][7].topId = 100; // a crown lets the flash through
    showBackgroundEffect(board, 4, 0, LogicType_FivePair, 0);
    for (int c = 0; c < 6; ++c) {
        EXPECT_FALSE(board->bgFlags[4][c]) << c;
        EXPECT_EQ(flashesAt(4, c), 0) << c;
    }
    EXPECT_TRUE(board->bgFlags[4][7]);
    EXPECT_EQ(flagCount(), 81 - 6);
}

// The colour is the last digit of kinds in the 50s, 60s and 70s, as 63 gives 3. Kind 56 shows that
// the range ends at 55, and other kinds give -1.
TEST(EffectColour, LineAndBombSpecialsOnly) {
    const struct {
        int kind, colour;
    } cases[] = {{50, 0}, {55, 5}, {60, 0}, {63, 3}, {70, 0}, {75, 5}, {1, -1}, {80, -1}, {56, -1}, {192, -1}, {0, -1}};
    for (const auto& c : cases) EXPECT_EQ(checkEffectColor(c.kind), c.colour) << c.kind;
    EXPECT_EQ(checkEffectColor(static_cast<BoxSprite*>(nullptr)), -1);
}

// The row is the count less 3, held at 4 from seven groups upwards; fewer than three groups give
// -1.
TEST(ComboRow, ByGroupCount) {
    const struct {
        int count, row;
    } cases[] = {{0, -1}, {2, -1}, {3, 0}, {4, 1}, {6, 3}, {7, 4}, {12, 4}};
    for (const auto& c : cases) EXPECT_EQ(comboIndexForCount(c.count), c.row) << c.count;
}

} // namespace
