// What the simulator's report says stands in a cell, checked against the cell's own layer values
// after each kind of event a cell can see: the start, a line over a floor, a line beside a cover
// or a block, a cover that keeps pieces out of lines.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

// The report's entry for one cell, -1 standing for null.
struct Reported {
    bool isVoid = false;
    int piece = -1, bottom = -1, top = -1, bottomId = 0, topId = 0;
};

int kindOrNull(const rapidjson::Value& v) { return v.IsNull() ? -1 : v.GetInt(); }

Reported reportedCell(const sim::SimGame& game, int slot, int row, int col) {
    rapidjson::Document doc;
    const std::string json = sim::stateJson(game, {});
    doc.Parse(json.c_str());
    Reported out;
    if (doc.HasParseError()) {
        ADD_FAILURE() << "report is not JSON";
        return out;
    }
    for (const auto& board : doc["boards"].GetArray()) {
        if (board["slot"].GetInt() != slot) continue;
        const auto& cell = board["cells"][row * 9 + col];
        EXPECT_EQ(cell["row"].GetInt(), row);
        EXPECT_EQ(cell["col"].GetInt(), col);
        out.isVoid = cell["void"].GetBool();
        out.piece = kindOrNull(cell["piece"]);
        out.bottom = kindOrNull(cell["bottom"]);
        out.top = kindOrNull(cell["top"]);
        out.bottomId = cell["bottomId"].GetInt();
        out.topId = cell["topId"].GetInt();
    }
    return out;
}

// Row 0 reads 1 1 5 1 3 5 ...: swapping (0,2) with (0,3) lines up three 1s in columns 0-2 and
// nothing else; the rest of the board is line-free and swap-free.
LevelBuilder lineLevel() {
    LevelBuilder b = LevelBuilder::plain();
    playtest::fillPattern(*b.boards[0]);
    b.boards[0]->cell(0, 1).piece = 1;
    return b;
}

struct LayerCase {
    const char* name;
    int row, col;           // where the layer is laid
    int bottom, top, piece; // file words (0 = keep the pattern's piece)
    bool swap;              // play the line-making swap
    // Expected afterwards in that cell: the report's kinds (-1 none) and the cell's values.
    int expBottom, expTop, expBottomId, expTopId;
    int expPiece; // -1 none, -2 any piece
};

class CellReport : public ::testing::TestWithParam<LayerCase> {};

TEST_P(CellReport, ReportMatchesTheCell) {
    const LayerCase& c = GetParam();
    LevelBuilder b = lineLevel();
    LevelCell& cell = b.boards[0]->cell(c.row, c.col);
    cell.bottom = c.bottom;
    cell.top = c.top;
    if (c.piece) cell.piece = c.piece;
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.start(false));
    if (c.swap) {
        const sim::SwapOutcome out = s.game().swap({0, 2, 0, 3});
        ASSERT_TRUE(out.accepted) << c.name << " code " << out.code;
        ASSERT_TRUE(s.waitSettled());
    }
    const Reported r = reportedCell(s.game(), 0, c.row, c.col);
    EXPECT_FALSE(r.isVoid) << c.name;
    EXPECT_EQ(r.bottom, c.expBottom) << c.name;
    EXPECT_EQ(r.top, c.expTop) << c.name;
    EXPECT_EQ(r.bottomId, c.expBottomId) << c.name;
    EXPECT_EQ(r.topId, c.expTopId) << c.name;
    if (c.expPiece == -2) EXPECT_GE(r.piece, 0) << c.name;
    else EXPECT_EQ(r.piece, c.expPiece) << c.name;

    // Whatever the report says stands there is what the board's lookups give.
    Board& board = s.board();
    auto kindAt = [](BoxSprite* p) { return p ? static_cast<int>(p->kind) : -1; };
    EXPECT_EQ(kindAt(board.getBottom(c.row, c.col)), r.bottom) << c.name;
    EXPECT_EQ(kindAt(board.getTop(c.row, c.col)), r.top) << c.name;
    EXPECT_EQ(kindAt(board.getCandy(c.row, c.col)), r.piece) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CellReport,
    ::testing::Values(
        // At the start every layer stands as the file laid it.
        LayerCase{"start: rock on ice under a mask", 4, 4, 40, 120, 90, false, 40, 120, 40, 120, 90},
        LayerCase{"start: board box under a wall", 4, 4, 21, 205, 0, false, 21, 205, 21, 205, -2},
        LayerCase{"start: unknown piece id is left to the refill", 4, 4, 0, 0, 7, false, -1, -1, 0, 0, -2},
        LayerCase{"start: pending gold has no sprite", 4, 4, 131, 0, 0, false, -1, -1, 131, 0, -2},
        // A line over a floor.
        LayerCase{"ice under the line goes", 0, 1, 40, 0, 0, true, -1, -1, 0, 0, -2},
        LayerCase{"board box loses a layer", 0, 1, 21, 0, 0, true, 20, -1, 20, 0, -2},
        LayerCase{"last board box layer goes", 0, 1, 20, 0, 0, true, -1, -1, 0, 0, -2},
        LayerCase{"pending gold is laid", 0, 1, 131, 0, 0, true, 130, -1, 130, 0, -2},
        // A line through a masked cell breaks the mask, not the piece under it.
        LayerCase{"mask on the line goes", 0, 1, 0, 120, 0, true, -1, -1, 0, 0, -2},
        // A line beside a cover or a block.
        LayerCase{"box beside the line loses a layer", 1, 1, 0, 111, 0, true, -1, 110, 0, 110, -2},
        LayerCase{"last box layer beside the line goes", 1, 1, 0, 110, 0, true, -1, -1, 0, 0, -2},
        LayerCase{"block beside the line loses a layer", 1, 1, 0, 0, 11, true, -1, -1, 0, 0, 10}));

TEST(CellReport, VoidCellWithWordsReportsNothingStanding) {
    LevelBuilder b = lineLevel();
    LevelCell& cell = b.boards[0]->cell(4, 4);
    cell = LevelCell{0, 90, 40, 120, 204};
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.start(false));
    const Reported r = reportedCell(s.game(), 0, 4, 4);
    EXPECT_TRUE(r.isVoid);
    EXPECT_EQ(r.piece, -1);
    EXPECT_EQ(r.bottom, -1);
    EXPECT_EQ(r.top, -1);
}

TEST(CellReport, CoverNinetyTwoKeepsThePieceOutOfLines) {
    // No sprite is made for cover 92, yet the cell takes no part in lines: the swap that would
    // line up three 1s through it is refused.
    LevelBuilder b = lineLevel();
    b.boards[0]->cell(0, 1).top = 92;
    // Another valid swap in the top row keeps the board from counting as dead and being reshuffled.
    b.boards[0]->cell(8, 4).piece = 3;
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.start(false));
    const sim::SwapOutcome out = s.game().swap({0, 2, 0, 3});
    EXPECT_TRUE(out.asked);
    EXPECT_FALSE(out.accepted) << "code " << out.code;
    ASSERT_TRUE(s.waitSettled());
    const Reported r = reportedCell(s.game(), 0, 0, 1);
    EXPECT_EQ(r.top, -1);
    EXPECT_EQ(r.topId, 92);
    EXPECT_EQ(r.piece, 1);
}

TEST(CellReport, GoldLaidByTheFileCountsAtTheStart) {
    LevelBuilder b = lineLevel();
    b.goals = {{130, 3}};
    b.boards[0]->cell(4, 4).bottom = 130;
    b.boards[0]->cell(0, 1).bottom = 131;
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.start(false));
    LevelController& c = s.controller();
    ASSERT_EQ(c.targets.size(), 1u);
    EXPECT_EQ(c.targets[0].progress, 1);
    ASSERT_TRUE(s.game().swap({0, 2, 0, 3}).accepted);
    ASSERT_TRUE(s.waitSettled());
    EXPECT_EQ(c.targets[0].progress, 2);
}

TEST(CellReport, PlayStartsOnTheBoardWithIdZeroWhateverItsSlot) {
    // Slot 0 holds board id 1, slot 1 board id 0: the swap goes to slot 1 and the report lists the
    // boards by slot with their ids.
    LevelBuilder b = lineLevel();
    b.boards[0]->id = 1;
    LevelBoard& second = b.addBoard(1, 0);
    second = *b.boards[0];
    second.id = 0;
    // A board box goal with its box on the id-0 board keeps play there.
    b.goals = {{20, 1}};
    second.cell(8, 8).bottom = 20;
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.start(false));
    EXPECT_EQ(s.game().board(), &s.board(1));
    ASSERT_TRUE(s.game().swap({0, 2, 0, 3}).accepted);
    ASSERT_TRUE(s.waitSettled());
    EXPECT_EQ(s.board(0).getCandy(0, 2)->kind, 5); // untouched
    EXPECT_EQ(s.board(0).getCandy(0, 3)->kind, 1);

    rapidjson::Document doc;
    const std::string json = sim::stateJson(s.game(), {});
    doc.Parse(json.c_str());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_EQ(doc["boards"].Size(), 2u);
    EXPECT_EQ(doc["boards"][0]["slot"].GetInt(), 0);
    EXPECT_EQ(doc["boards"][0]["id"].GetInt(), 1);
    EXPECT_EQ(doc["boards"][1]["slot"].GetInt(), 1);
    EXPECT_EQ(doc["boards"][1]["id"].GetInt(), 0);
}

} // namespace
