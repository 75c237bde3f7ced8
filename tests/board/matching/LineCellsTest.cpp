// Which cells take part in lines, asked of every line test the game has: the turn processing
// (processBoard), the ready-made-line test of the reshuffle and the opening fill (hasMatch), the
// swap test (canSwapCandy, which the bot uses too) and the hint. A piece under a box or an
// add-moves cover, in a void cell, or still moving must not complete a line; under a mask it does
// (the mask takes the hit).

#include "MatchingTestSupport.h"

namespace matchtest {
namespace {

struct LineCellCase {
    const char* name;
    std::string middle;     // the cell token between two pieces of colour 1
    bool voidCell = false;  // the middle cell is a hole, with a colour 1 piece put there by hand
    bool moving = false;    // the middle piece is on its way (moveState 1)
    bool matches = false;
};

class LineCells : public BoardTest, public ::testing::WithParamInterface<LineCellCase> {
protected:
    // Lays out the lowest row, then gives the middle cell (0,1) its case.
    void layOut(const std::string& after) {
        const LineCellCase& c = GetParam();
        start({"1 " + (c.voidCell ? std::string(".") : c.middle) + " " + after});
        if (c.voidCell) {
            BoxSprite* piece = board->createBoxSprite(COLOR_1);
            ASSERT_NE(piece, nullptr);
            piece->setPos(0, 1);
        }
        ASSERT_NE(at(0, 1), nullptr);
        if (c.moving) at(0, 1)->moveState = 1;
    }
};

TEST_P(LineCells, StandingLine) {
    const LineCellCase& c = GetParam();
    layOut("1");
    EXPECT_EQ(board->hasMatch(), c.matches);
    EXPECT_EQ(board->hasMatch(0, 0), c.matches);
    EXPECT_EQ(board->canMatching(at(0, 0), at(0, 1)), c.matches);
    EXPECT_EQ(board->processBoard(), c.matches) << BoardPrinter::pieces(*board);
}

TEST_P(LineCells, LineMadeBySwap) {
    const LineCellCase& c = GetParam();
    // Swapping (0,2) and (0,3) brings a 1 next to the middle cell: the only swap that could make a
    // line here.
    layOut("2 1");
    EXPECT_EQ(board->canSwapCandy(at(0, 2), at(0, 3)), c.matches ? 2 : 0);
    board->showHint();
    EXPECT_EQ(played("sounds/sound_battletip.mp3"), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineCells,
    ::testing::Values(LineCellCase{"Open", "1", false, false, true},
                      LineCellCase{"LineSpecialOfTheColour", "50", false, false, true},
                      LineCellCase{"UnderAMask", "1/0/120", false, false, true},
                      LineCellCase{"OnIce", "1/40", false, false, true},
                      LineCellCase{"BoxOne", "1/0/110", false, false, false},
                      LineCellCase{"BoxTwo", "1/0/111", false, false, false},
                      LineCellCase{"BoxThree", "1/0/112", false, false, false},
                      LineCellCase{"BoxFour", "1/0/113", false, false, false},
                      LineCellCase{"UnderAnAddMovesCover", "1/0/92", false, false, false},
                      LineCellCase{"VoidCell", "", true, false, false},
                      LineCellCase{"StillMoving", "1", false, true, false},
                      LineCellCase{"OtherColour", "2", false, false, false},
                      LineCellCase{"NoColourKind", "10", false, false, false}),
    [](const ::testing::TestParamInfo<LineCellCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace matchtest
