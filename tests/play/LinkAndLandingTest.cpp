// Links between cells and boards (when a link is open or closed, and what an open link does to the
// cell's other feeds) and the landing pass with its answer for the landing sounds.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

// Board 0 in slot 0, board 1 in slot 1, both patterned; board 0's (row 0, col 4) links to board
// 1's (row 4, col 4), which starts empty.
using Layout = std::function<void(LevelBoard& source, LevelBoard& target)>;

LevelBuilder linkedLevel(const Layout& layout) {
    LevelBuilder b;
    b.setMoves(20);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    LevelBoard& source = b.addBoard(0, 0);
    LevelBoard& target = b.addBoard(1, 1);
    playtest::fillPattern(source);
    playtest::fillPattern(target);
    target.cell(4, 4).piece = 0;
    b.addLink(0, 4, 0, 1, 4, 4);
    layout(source, target);
    return b;
}

enum Fed { None, ThroughLink, FromAbove };

struct LinkCase {
    const char* name;
    Layout layout;
    bool blocked;
    Fed fed;
    bool sourceWalking = false; // the source piece is on its way somewhere
};

class LinkTarget : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTarget, OpenOrClosedAndWhatComes) {
    const LinkCase& c = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(linkedLevel(c.layout)));
    ASSERT_TRUE(s.startOnly(false));
    LevelController& controller = s.controller();
    Board& source = s.board(0);
    Board& target = s.board(1);
    CellInfo* cell = target.getCellInfo(4, 4);
    ASSERT_NE(cell->linkFrom, nullptr);
    EXPECT_EQ(controller.isBlockHole(cell), c.blocked) << c.name;
    EXPECT_EQ(controller.isNormalHole(cell), !c.blocked) << c.name;

    BoxSprite* inSource = source.getCandy(0, 4);
    if (c.sourceWalking) {
        ASSERT_NE(inSource, nullptr);
        inSource->moveState = 4;
    }
    BoxSprite* expected = c.fed == ThroughLink ? inSource : c.fed == FromAbove ? target.getCandy(5, 4) : nullptr;
    if (c.fed != None) {
        ASSERT_NE(expected, nullptr) << c.name;
    }
    EXPECT_EQ(controller.getCanFillCandy(1, 4, 4), expected) << c.name;
    if (c.fed == ThroughLink) {
        // Moved over to the target board at once, and queued to step out below its source.
        EXPECT_EQ(expected->board, &target) << c.name;
        EXPECT_TRUE(target.containsSprite(expected)) << c.name;
        EXPECT_FALSE(source.containsSprite(expected)) << c.name;
        EXPECT_EQ(expected->row, -1) << c.name;
        EXPECT_EQ(expected->col, 4) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkTarget,
    ::testing::Values(
        LinkCase{"open: the source piece comes through", [](LevelBoard&, LevelBoard&) {}, false, ThroughLink},
        LinkCase{"open, source piece walking: nothing, not even from above", [](LevelBoard&, LevelBoard&) {}, false,
                 None, true},
        LinkCase{"open, source empty: nothing from above either",
                 [](LevelBoard& from, LevelBoard&) { from.cell(0, 4).piece = 0; }, false, None},
        LinkCase{"rock in the source: closed",
                 [](LevelBoard& from, LevelBoard&) { from.cell(0, 4).piece = ROCK; }, true, FromAbove},
        LinkCase{"source boxed: closed", [](LevelBoard& from, LevelBoard&) { from.cell(0, 4).top = 110; }, true,
                 FromAbove},
        LinkCase{"source masked: closed", [](LevelBoard& from, LevelBoard&) { from.cell(0, 4).top = 120; }, true,
                 FromAbove},
        LinkCase{"fixed piece at the source's place on the target board: closed",
                 [](LevelBoard&, LevelBoard& to) { to.cell(0, 4).piece = ROCK; }, true, FromAbove},
        LinkCase{"source's place on the target board holds a colour: open",
                 [](LevelBoard&, LevelBoard& to) { to.cell(0, 4).piece = 3; }, false, ThroughLink}));

// --- landing ---

struct LandingCase {
    const char* name;
    // (slot, row, col) of pieces that have arrived; the first may be turned into a treasure.
    std::vector<std::array<int, 3>> landed;
    int treasureAt; // index into landed, -1 none
    int answer;
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

TEST_P(Landing, AnswerFollowsTheLastLandedPiece) {
    const LandingCase& c = GetParam();
    LevelBuilder b = linkedLevel([&](LevelBoard& from, LevelBoard& to) {
        from.cell(0, 4).piece = 0; // keeps the link quiet
        for (size_t i = 0; i < c.landed.size(); ++i)
            if (static_cast<int>(i) == c.treasureAt) {
                LevelBoard& board = c.landed[i][0] == 0 ? from : to;
                board.cell(c.landed[i][1], c.landed[i][2]).piece = TREASURE;
            }
    });
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.startOnly(false));
    std::vector<BoxSprite*> pieces;
    for (const auto& at : c.landed) {
        BoxSprite* piece = s.board(at[0]).getCandy(at[1], at[2]);
        ASSERT_NE(piece, nullptr);
        piece->pathRunCount = 2;
        pieces.push_back(piece);
    }
    // A piece still walking has not landed.
    BoxSprite* walking = s.board(0).getCandy(8, 8);
    walking->pathRunCount = 1;
    walking->moveState = 4;

    EXPECT_EQ(s.controller().fillReady(), c.answer) << c.name;
    for (BoxSprite* piece : pieces) EXPECT_EQ(piece->pathRunCount, 0) << c.name;
    EXPECT_EQ(walking->pathRunCount, 1) << c.name;
    EXPECT_EQ(s.controller().fillReady(), 0) << c.name << ": landed once only";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Landing,
    ::testing::Values(LandingCase{"nothing", {}, -1, 0}, LandingCase{"colours", {{0, 1, 1}, {0, 5, 2}}, -1, 1},
                      LandingCase{"treasure last in cell order", {{0, 1, 1}, {0, 5, 2}}, 1, 2},
                      LandingCase{"treasure before a colour", {{0, 5, 2}, {0, 6, 0}}, 0, 1},
                      LandingCase{"treasure on the later board", {{0, 7, 7}, {1, 0, 0}}, 1, 2},
                      LandingCase{"treasure on the earlier board", {{0, 7, 7}, {1, 0, 0}}, 0, 1}));

} // namespace
