// Cell predicates and the wall table.

#include <gtest/gtest.h>

#include "board/grid/CellInfo.h"

namespace {

// The cover comes first here because most rows vary only that, while initCellInfo takes the floor
// before the cover; swapping the two would compile unnoticed, as both are int.
CellInfo cellWith(int top, int bottom = 0, bool isVoid = false) {
    CellInfo c;
    c.initCellInfo(0, 4, 4, isVoid, bottom, top, 204, 1);
    return c;
}

TEST(CellInfo, PredicatesByCover) {
    // The rows sit on the edges of the cover rules: 113 still blocks everything while 114 blocks
    // nothing, 92 lets a piece move but not match, and a negative cover counts as none. A void
    // cell can be penetrated although it neither moves nor matches.
    const struct {
        int top;
        bool isVoid;
        bool movable, matching, penetrable, hasTop;
    } cases[] = {
        {0, false, true, true, true, false},
        {0, true, false, false, true, false},
        {120, false, false, true, true, true},
        {110, false, false, false, false, true},
        {113, false, false, false, false, true},
        {114, false, true, true, true, true},
        {92, false, true, false, true, true},
        {205, false, true, true, true, true},
        {-3, false, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        const CellInfo cell = cellWith(c.top, 0, c.isVoid);
        EXPECT_EQ(cell.isMovable(), c.movable);
        EXPECT_EQ(cell.isMatching(), c.matching);
        EXPECT_EQ(cell.canPenetrate(), c.penetrable);
        EXPECT_EQ(cell.isHaveTop(), c.hasTop);
    }
}

TEST(CellInfo, FloorPredicates) {
    // 132, 298 and 2908 lie one past the end of a range, so a range widened by one fails here.
    const struct {
        int bottom;
        bool gold, conveyor;
    } cases[] = {{0, false, false},   {130, true, false},  {131, true, false},    {132, false, false},
                 {290, false, true},  {297, false, true},  {298, false, false},   {2900, false, true},
                 {2907, false, true}, {2908, false, false}, {40, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        const CellInfo cell = cellWith(0, c.bottom);
        EXPECT_EQ(cell.hasGoldenFloor(), c.gold);
        EXPECT_EQ(cell.hasConveyor(), c.conveyor);
    }
}

// In each row a corner is closed exactly when both sides that meet there are: 204 closes Down and
// Left and so DownLeft, while 212 closes Left and Right, which share no corner.
TEST(CellInfo, WallTable) {
    // Sides and corners closed, as a string over Up Down Left Right UpLeft UpRight DownLeft DownRight.
    const struct {
        int top;
        const char* closed;
    } cases[] = {
        {200, "..L....."}, {201, "U......."}, {202, "...R...."}, {203, ".D......"}, {204, ".DL...a."},
        {205, "U.L.a..."}, {206, "U..R.a.."}, {207, ".D.R...a"}, {208, "UDL.a.a."}, {209, "U.LRaa.."},
        {210, "UD.R.a.a"}, {211, ".DLR..aa"}, {212, "..LR...."}, {213, "UD......"}, {214, "UDLRaaaa"},
        {199, "........"}, {215, "........"}, {0, "........"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        const CellInfo cell = cellWith(c.top);
        // Only '.' means open; the letters just make the table readable.
        for (int loc = 0; loc < 8; ++loc) EXPECT_EQ(cell.isHaveStick(loc), c.closed[loc] != '.') << loc;
        // A location outside 0-7 answers false even for 214, which closes all eight.
        EXPECT_FALSE(cell.isHaveStick(8));
        EXPECT_FALSE(cell.isHaveStick(-1));
    }
}

TEST(CellInfo, WallBetweenNeighboursFromEitherSide) {
    CellInfo a, b, far;
    a.initCellInfo(0, 3, 3, false, 0, 202, 204, 0); // wall on its right
    b.initCellInfo(0, 3, 4, false, 0, 0, 204, 0);
    far.initCellInfo(0, 3, 5, false, 0, 200, 204, 0); // wall on its left
    EXPECT_TRUE(CellInfo::hasWallBetween(a, b));
    EXPECT_TRUE(CellInfo::hasWallBetween(b, a));
    // Here the wall belongs to the second cell, as b has no cover.
    EXPECT_TRUE(CellInfo::hasWallBetween(b, far));
    EXPECT_FALSE(CellInfo::hasWallBetween(a, far)); // not neighbours
    CellInfo below;
    // Rows count upwards, so row 2 lies under row 3.
    below.initCellInfo(0, 2, 3, false, 0, 0, 204, 0);
    EXPECT_FALSE(CellInfo::hasWallBetween(a, below)); // 202 closes only the right side
}

} // namespace
