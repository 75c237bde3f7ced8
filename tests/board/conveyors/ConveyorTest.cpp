// Conveyor belts: linking at level start, the one-cell move of pieces and covers, belts that end,
// the belt sound, the shadows, and the decoration that must not pile up nodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/grid/Board.h"
#include "board/conveyors/ConveyorLogic.h"
#include "board/grid/Level.h"
#include "board/pieces/IConvoyer.h"
#include "board/pieces/PieceArt.h"
#include "support/TestHelpers.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "progress/rundata/RDElementData.h"
#include "quillCore/Math.h"
#include "support/BoardPrinter.h"
#include "support/FrameStepper.h"
#include "support/LevelBuilder.h"
#include "support/TestEnvironment.h"

namespace {

// Every kind has a picture; the conveyors have a death animation, which is their running
// animation. (Pieces get none: their death effects are not what these tests look at.)
const quill::Element* madeUpElement(int kind) {
    // The map is static and std::map never moves its nodes, so a returned pointer stays good for
    // the whole run while records for other kinds are added. Asking for a kind twice writes the
    // same values into the same record.
    static std::map<int, quill::Element> records;
    quill::Element& e = records[kind];
    e.kind = kind;
    e.imageName = "piece_" + std::to_string(kind);
    if (CandyKind::isConveyor(kind)) e.deathAni = qc::AnimationID(5, 0);
    return &e;
}

// A clockwise ring of eight cells around (4, 4), with the start piece at (5, 4):
//   (5,3) CR  (5,4) start R  (5,5) CD
//   (4,3) U                  (4,5) D
//   (3,3) CU  (3,4) L        (3,5) CL
const std::vector<std::string> kRing = {
    "0", "0", "0",
    "1/290", "2/2907", "3/292",
    "4/297", "0", "5/293",
    "6/296", "1/295", "2/294",
};
// One belt cell and the cell its load stands on after a single move.
struct RingCell {
    int row, col, nextRow, nextCol;
};
// Listed in belt order: each entry's next cell is the following entry, and (4,3) closes the ring
// by leading back to (5,3). Tests that collect pieces by walking this table can therefore match
// index i with the next cell of entry i.
const RingCell kRingCells[] = {
    {5, 3, 5, 4}, {5, 4, 5, 5}, {5, 5, 4, 5}, {4, 5, 3, 5},
    {3, 5, 3, 4}, {3, 4, 3, 3}, {3, 3, 4, 3}, {4, 3, 5, 3},
};

// Nine rows of "0" with the ring's tokens in rows 5-3, columns 3-5, and optional overrides.
std::vector<std::string> ringRows(const std::map<std::pair<int, int>, std::string>& overrides = {}) {
    // Indexed by board row, with row 0 at the bottom, unlike the text rows handed out below.
    std::string grid[9][9];
    for (auto& row : grid)
        for (auto& cell : row) cell = "0";
    const int rows[3] = {5, 4, 3};
    // The first three tokens of kRing are skipped: r=0, c=0 takes kRing[3], "1/290", for cell
    // (5,3), and r=2, c=2 takes kRing[11], "2/294", for cell (3,5).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid[rows[r]][3 + c] = kRing[3 + r * 3 + c];
    // An override replaces the whole token, floor included. To change only the piece on a belt
    // cell, the token has to repeat the conveyor code, as "0/292" does for an empty (5,5).
    for (const auto& o : overrides) grid[o.first.first][o.first.second] = o.second;
    std::vector<std::string> out;
    // Level rows are written from the top down, so row 8 becomes the first string.
    for (int row = 8; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < 9; ++col) line += (col ? " " : "") + grid[row][col];
        out.push_back(line);
    }
    return out;
}

// Fixture for belt tests. A test calls start() to load rows into a fresh Level, then moves the
// belt with move(), or with runConveyors and its own frame steps when it needs to look in the
// middle of a move. The board pointer belongs to the latest start() call and must not be used
// after the next one.
class Conveyors : public ::testing::Test {
protected:
    // Declared first, so it is built before the other members and destroyed after them.
    lftest::TestEnvironment env;
    lftest::FrameStepper frames;
    engine::Scene* scene = nullptr;
    std::unique_ptr<Level> level;
    Board* board = nullptr;

    void SetUp() override {
        Math::randomize(5);
        // The lookup is static state, not part of this fixture. It is set before start() builds a
        // board, and TearDown puts it back so that it does not reach into other tests.
        PieceArt::setElementLookup(madeUpElement);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The level goes first, while the element lookup is still in place.
        level.reset();
        PieceArt::setElementLookup(nullptr);
    }

    // The board set up the way a level starts it, belts included.
    Board* start(const std::vector<std::string>& rows, const std::vector<std::pair<int, int>>& exits = {}) {
        LevelBuilder b = LevelBuilder::plain();
        b.boards[0]->entrances.clear();
        std::string error;
        EXPECT_TRUE(b.boards[0]->setRows(rows, &error)) << error;
        // The pairs in exits are (row, col), like the rest of this file, but exit() takes the
        // column first, hence the swap. An exit on the diagonal such as (5,5) would not show a
        // mix-up here.
        for (auto& e : exits) b.boards[0]->exit(e.second, e.first);
        level = std::make_unique<Level>();
        qc::InputStream in = b.stream();
        // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function
        // returning void. The refusal text goes into the failure message.
        EXPECT_TRUE(level->initWithLevelNumber(1, in)) << level->getRefusal();
        board = level->getBoard(level->getStartSlot());
        scene->addChild(board);
        board->initBoard(nullptr, nullptr);
        // The belts' level-start set-up, unless initBoard did it already (every conveyor gets
        // its boat there).
        const bool beltsReady = !board->conveyorList.empty() && board->conveyorList.front()->boat;
        // An empty conveyor list also counts as not ready, so both calls run on a board without
        // belts too, as in the "no belts" case of the sound test.
        if (!beltsReady) {
            ConveyorLogic::drawConveyorRim(board);
            ConveyorLogic::initConvoyersData(board);
        }
        return board;
    }

    // One belt move, played out until every load has arrived.
    bool move() {
        const bool moved = ConveyorLogic::runConveyors(board);
        // One second covers a whole move: ClosedBeltMovesEveryPieceOneCellAtOnce finds the board
        // still busy at 0.5 s and idle at 1.0 s. The result of runConveyors is kept from before
        // the frames run.
        frames.stepSeconds(1.0);
        return moved;
    }

    // Walks the whole collection where getCandy would answer with a single sprite, so two pieces
    // that ended up in the same cell count as 2 and are not hidden.
    int piecesIn(int row, int col) {
        int n = 0;
        for (auto& p : board->getPieces())
            if (p->row == row && p->col == col) ++n;
        return n;
    }

    int soundsPlayed(const std::string& file) { return lftest::timesPlayed(file); }
};

TEST_F(Conveyors, LinkingGivesEveryBeltCellItsNeighboursAndABoat) {
    start(ringRows());
    // The ring has eight conveyors; its centre (4,4) has no floor code.
    ASSERT_EQ(board->conveyorList.size(), 8u);
    for (const RingCell& c : kRingCells) {
        auto* conveyor = dynamic_cast<IConvoyer*>(board->getBottom(c.row, c.col));
        ASSERT_NE(conveyor, nullptr);
        auto* next = dynamic_cast<IConvoyer*>(board->getBottom(c.nextRow, c.nextCol));
        EXPECT_EQ(conveyor->nextConveyor, next) << c.row << "," << c.col;
        // Links must agree in both directions. Since the table closes on itself, every ring cell
        // is checked once as a source and once as a target.
        EXPECT_EQ(next->previousConveyor, conveyor);
        EXPECT_EQ(conveyor->nextCell, board->getCellInfo(c.nextRow, c.nextCol));
        ASSERT_TRUE(conveyor->boat);
        EXPECT_EQ(conveyor->boat->getPictureName(), "bubbles/chuan.png");
        EXPECT_EQ(conveyor->boat->getParent(), board->getLayer(Board::ZORDER_BOTTOM));
        // One step above the waves, which share this layer and are expected at 499 in the wave
        // test, so boats draw over them.
        EXPECT_EQ(conveyor->boat->getLocalZOrder(), 500);
        EXPECT_FLOAT_EQ(conveyor->boat->getScale(), 0.8f);
    }
}

// All eight cells are full, so no piece could go first if it had to wait for a free cell ahead.
// The ring can only turn if all loads are moved together.
TEST_F(Conveyors, ClosedBeltMovesEveryPieceOneCellAtOnce) {
    start(ringRows());
    std::vector<BoxSprite*> before;
    for (const RingCell& c : kRingCells) before.push_back(board->getCandy(c.row, c.col));

    // Called directly, not through move(), so that the state can be examined halfway.
    ASSERT_TRUE(ConveyorLogic::runConveyors(board));
    frames.stepSeconds(0.5);
    EXPECT_EQ(board->getBoardState(), 1) << "the belt keeps the board busy while it runs";
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(board->getCandy(kRingCells[i].row, kRingCells[i].col), before[i]) << "cells change on arrival";
    frames.stepSeconds(0.5);
    EXPECT_EQ(board->getBoardState(), 0);

    for (size_t i = 0; i < before.size(); ++i) {
        const RingCell& c = kRingCells[i];
        EXPECT_EQ(board->getCandy(c.nextRow, c.nextCol), before[i]) << c.row << "," << c.col;
        // Exactly one piece per cell: none was left behind and none doubled up.
        EXPECT_EQ(piecesIn(c.row, c.col), 1);
        const engine::Vec2 at = before[i]->getPosition();
        // Cells are 76 wide with the centre at 38. The piece from (5,3) goes to (5,4), so x is 4 *
        // 76 + 38 = 342 and y is 5 * 76 + 38 = 418.
        EXPECT_FLOAT_EQ(at.x, c.nextCol * 76.f + 38.f);
        EXPECT_FLOAT_EQ(at.y, c.nextRow * 76.f + 38.f);
    }
    EXPECT_EQ(board->getCandy(4, 4), nullptr);
}

TEST_F(Conveyors, GapsTravelWithTheBelt) {
    // (5,5) empty: after one move the gap is at (4,5) and (5,5) holds what was on (5,4).
    start(ringRows({{{5, 5}, "0/292"}}));
    BoxSprite* fromStart = board->getCandy(5, 4);
    // The belt runs up the left side from (4,3) to (5,3). With row 0 at the bottom, (4,3) is the
    // lower of the two cells.
    BoxSprite* fromAbove = board->getCandy(4, 3);
    move();
    EXPECT_EQ(board->getCandy(5, 5), fromStart);
    EXPECT_EQ(board->getCandy(5, 3), fromAbove);
    EXPECT_EQ(board->getCandy(4, 5), nullptr);
    // Eight ring cells less the one gap: a move neither makes nor loses pieces.
    EXPECT_EQ(board->getPieces().size(), 7u);
}

// One row of the cover table. The third part of a token is the cover, so "2/2907/120" is piece 2
// on floor 2907 under cover 120. The cells are overrides for ringRows.
struct CoverCase {
    const char* name;
    std::map<std::pair<int, int>, std::string> cells;
    // (row, col, expected topId, expected cover kind or 0) after one move
    std::vector<std::vector<int>> after;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CoverCase.
// It makes failures show the case name, not the raw bytes of the struct.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class ConveyorCovers : public Conveyors, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(ConveyorCovers, CoversRideAndTopValuesFollow) {
    const CoverCase& c = GetParam();
    start(ringRows(c.cells));
    // Every cover keeps the piece it stood over.
    std::vector<std::pair<BoxSprite*, BoxSprite*>> pairs;
    // Taken before the move. A cover over an empty cell is paired with nullptr, and must still
    // stand over an empty cell afterwards.
    for (auto& t : board->getTops()) pairs.emplace_back(t.get(), board->getCandy(t->row, t->col));

    move();
    for (const auto& e : c.after) {
        // topId in the cell and the cover sprite are separate records of the same thing, so both
        // are checked: a cell that was left must have neither, and a cell that was reached must
        // have both.
        EXPECT_EQ(board->getCellInfo(e[0], e[1])->topId, e[2]) << c.name << " top at " << e[0] << "," << e[1];
        BoxSprite* top = board->getTop(e[0], e[1]);
        EXPECT_EQ(top ? static_cast<int>(top->kind) : 0, e[3]) << c.name << " cover at " << e[0] << "," << e[1];
    }
    for (auto& p : pairs) {
        // The cover's own row and col give its new cell, and the lookup there must return the
        // piece it was paired with at the start.
        EXPECT_EQ(board->getCandy(p.first->row, p.first->col), p.second) << c.name;
        EXPECT_EQ(p.first->moveState, 0);
    }
}

// In "two masks in a row", (5,4) loses its mask and receives the one from (5,3) in the same move.
// Its topId must end at 120, so clearing a left cell must not wipe out the value of a cover that
// has just arrived.
INSTANTIATE_TEST_SUITE_P(
    Table, ConveyorCovers,
    ::testing::Values(
        CoverCase{"mask", {{{5, 4}, "2/2907/120"}}, {{5, 4, 0, 0}, {5, 5, 120, 120}}},
        CoverCase{"two masks in a row", {{{5, 3}, "1/290/120"}, {{5, 4}, "2/2907/120"}},
                  {{5, 3, 0, 0}, {5, 4, 120, 120}, {5, 5, 120, 120}}},
        CoverCase{"box of strength 2", {{{3, 3}, "6/296/111"}}, {{3, 3, 0, 0}, {4, 3, 111, 111}}},
        CoverCase{"mask without piece", {{{3, 5}, "0/294/120"}}, {{3, 5, 0, 0}, {3, 4, 120, 120}}}),
    [](const ::testing::TestParamInfo<CoverCase>& info) {
        std::string n = info.param.name;
        // gtest accepts only letters, digits and underscores in parameterized test names, so
        // spaces have to go.
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// A belt along row 0 whose last conveyor points at a place that cannot take a load.
struct OpenBeltCase {
    const char* name;
    std::vector<std::string> row0; // bottom row, nine tokens
    // the column of each piece after one move, by the column it started in (-1 = no piece there)
    std::vector<int> colAfter;
};
void PrintTo(const OpenBeltCase& c, std::ostream* os) { *os << c.name; }

class OpenBelts : public Conveyors, public ::testing::WithParamInterface<OpenBeltCase> {};

TEST_P(OpenBelts, LoadsNeverLeaveTheBelt) {
    const OpenBeltCase& c = GetParam();
    std::vector<std::string> rows(8, "0 0 0 0 0 0 0 0 0");
    std::string bottom;
    for (size_t i = 0; i < c.row0.size(); ++i) bottom += (i ? " " : "") + c.row0[i];
    // Added last because the last string is row 0.
    rows.push_back(bottom);
    start(rows);

    std::vector<BoxSprite*> before(9, nullptr);
    for (int col = 0; col < 9; ++col) before[col] = board->getCandy(0, col);
    move();
    for (int col = 0; col < 9; ++col) {
        // Gap columns are skipped, so the -1 entries in colAfter mark them for the reader and are
        // never compared.
        if (!before[col]) continue;
        EXPECT_EQ(before[col]->row, 0) << c.name;
        EXPECT_EQ(before[col]->col, c.colAfter[col]) << c.name << " piece from column " << col;
    }
    // Catches a load pushed onto a piece that could not move on.
    for (int col = 0; col < 9; ++col) EXPECT_LE(piecesIn(0, col), 1) << c.name << " column " << col;
}

// A load advances only if there is room ahead. In out_of_board_with_gap the piece in column 2
// fills the gap in column 1, while the one in column 0 stays, having only the board edge before
// it. In onto_plain_cell_with_gap columns 0 and 1 each advance by one, and column 2 takes the load
// from column 1. A full belt stands still in both directions.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenBelts,
    ::testing::Values(
        // Belt running left out of the board at column 0.
        OpenBeltCase{"out_of_board_full",
                     {"1/295", "2/295", "3/2906", "4", "5", "6", "1", "2", "3"},
                     {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        OpenBeltCase{"out_of_board_with_gap",
                     {"1/295", "0/295", "3/2906", "4", "5", "6", "1", "2", "3"},
                     {0, -1, 1, 3, 4, 5, 6, 7, 8}},
        // Belt running right onto column 3, which has no conveyor.
        OpenBeltCase{"onto_plain_cell_full",
                     {"1/2907", "2/291", "3/291", "4", "5", "6", "1", "2", "3"},
                     {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        OpenBeltCase{"onto_plain_cell_with_gap",
                     {"1/2907", "2/291", "0/291", "4", "5", "6", "1", "2", "3"},
                     {1, 2, -1, 3, 4, 5, 6, 7, 8}}),
    [](const ::testing::TestParamInfo<OpenBeltCase>& info) { return std::string(info.param.name); });

// The first cell of an open belt has no conveyor feeding it, so no arriving load overwrites its
// topId. On the ring each cell has a predecessor, which is why this case needs its own test.
TEST_F(Conveyors, CoverLeavingTheFirstCellOfAnOpenBeltClearsItsTopValue) {
    start({"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
           "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
           "1/2907/120 0/291 0/291 4 5 6 1 2 3"});
    BoxSprite* piece = board->getCandy(0, 0);
    move();
    EXPECT_EQ(board->getCellInfo(0, 0)->topId, 0);
    EXPECT_EQ(board->getCellInfo(0, 1)->topId, 120);
    EXPECT_EQ(board->getCandy(0, 1), piece);
    EXPECT_TRUE(board->getCellInfo(0, 0)->isMovable());
}

TEST_F(Conveyors, BeltSoundOnlyOnBoardsWithBelts) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool belts;
    };
    const std::vector<std::string> plain(9, "1 2 3 4 5 6 1 2 3");
    const Case cases[] = {{"ring", ringRows(), true}, {"no belts", plain, false}};
    for (const Case& c : cases) {
        start(c.rows);
        // Cleared after start(), so that only sounds of the belt move itself are counted.
        engine::AudioEngine::clearRecordedCalls();
        const bool moved = ConveyorLogic::runConveyors(board);
        EXPECT_EQ(moved, c.belts) << c.name;
        EXPECT_EQ(soundsPlayed("sounds/sound_csd.mp3"), c.belts ? 1 : 0) << c.name;
        frames.stepSeconds(1.0);
        // The scene outlives each case. The board is taken out before the next start() replaces
        // the level and adds another board.
        board->removeFromParent();
    }
}

TEST_F(Conveyors, ShadowsBetweenStraightBeltCells) {
    start(ringRows());
    // Position is the cell centre shifted 33 towards one end of the belt cell. For (4,5) the
    // centre is (418, 342), which gives shadows at y 375 and y 309.
    struct Shadow {
        const char* picture;
        float x, y;
    };
    // Straight cells of the ring: (4,5) D, (3,4) L, (4,3) U; the start (5,4) and corners get none.
    const Shadow expected[] = {
        {"img/conveyor_shadow_up.png", 5 * 76 + 38.f, 4 * 76 + 38.f + 33.f},
        {"img/conveyor_shadow_down.png", 5 * 76 + 38.f, 4 * 76 + 38.f - 33.f},
        {"img/conveyor_shadow_right.png", 4 * 76 + 38.f + 33.f, 3 * 76 + 38.f},
        {"img/conveyor_shadow_left.png", 4 * 76 + 38.f - 33.f, 3 * 76 + 38.f},
        {"img/conveyor_shadow_up.png", 3 * 76 + 38.f, 4 * 76 + 38.f + 33.f},
        {"img/conveyor_shadow_down.png", 3 * 76 + 38.f, 4 * 76 + 38.f - 33.f},
    };
    int shadows = 0;
    for (engine::Node* n : board->getLayer(Board::ZORDER_BOTTOM)->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        // rfind with start position 0 can match only at the very beginning, so this keeps just the
        // pictures with that prefix. Boats and other children of the layer are passed over.
        if (!s || s->getPictureName().rfind("img/conveyor_shadow_", 0) != 0) continue;
        ++shadows;
        EXPECT_FLOAT_EQ(s->getScale(), 0.76f);
        bool known = false;
        for (const Shadow& e : expected)
            known = known || (s->getPictureName() == e.picture && std::fabs(s->getPositionX() - e.x) < 0.01f &&
                              std::fabs(s->getPositionY() - e.y) < 0.01f);
        EXPECT_TRUE(known) << s->getPictureName() << " at " << s->getPositionX() << "," << s->getPositionY();
    }
    // Three straight cells with two ends each.
    EXPECT_EQ(shadows, 6);
}

TEST_F(Conveyors, TreasureCarriedOntoAnExitIsCollectedAtTheNextProcessing) {
    // The treasure starts on (5,3); the exit is two belt cells on, at (5,5).
    start(ringRows({{{5, 3}, "30/290"}, {{5, 4}, "1/2907"}, {{5, 5}, "2/292"}}), {{5, 5}});
    BoxSprite* treasure = board->getCandy(5, 3);
    ASSERT_NE(treasure, nullptr);
    ASSERT_EQ(treasure->kind, TREASURE);

    move();
    EXPECT_FALSE(board->processBoard());
    EXPECT_FALSE(treasure->destroyed) << "an ordinary belt cell keeps the treasure";
    EXPECT_EQ(board->getCandy(5, 4), treasure);

    // The second move takes the treasure from (5,4) to (5,5), where the exit is.
    move();
    EXPECT_EQ(board->getCandy(5, 5), treasure);
    EXPECT_FALSE(treasure->destroyed) << "the belt move itself collects nothing";
    // Collecting is the job of processBoard, so a belt move has to be followed by it before a
    // treasure on an exit goes away.
    board->processBoard();
    EXPECT_TRUE(treasure->destroyed);
    EXPECT_FALSE(board->containsSprite(treasure));
}

// The wave starts at the start piece (5,4), fades in, travels to the corner (5,5), turns there,
// and the conveyor after the corner starts a new one.
TEST_F(Conveyors, WaveTravelsFromTheStartPieceRoundTheCorner) {
    start(ringRows());
    auto conveyorAt = [&](int row, int col) { return dynamic_cast<IConvoyer*>(board->getBottom(row, col)); };
    IConvoyer* startPiece = conveyorAt(5, 4);
    ASSERT_TRUE(startPiece->wave);
    // A plain pointer to a node held by startPiece->wave. It is used only up to the opacity check,
    // because the start piece gives the wave up at the corner.
    engine::Node* wave = startPiece->wave.get();
    EXPECT_EQ(wave->getName(), "anim_hailang_0");
    EXPECT_EQ(wave->getLocalZOrder(), 499);
    EXPECT_EQ(wave->getOpacity(), 0);
    frames.stepSeconds(1.6);
    EXPECT_EQ(wave->getOpacity(), 255);

    // 1.6 s and 0.5 s make 2.1 s in all.
    frames.stepSeconds(0.5); // past the 2 s run to the corner
    IConvoyer* corner = conveyorAt(5, 5);
    EXPECT_FALSE(startPiece->wave);
    ASSERT_TRUE(corner->wave);
    EXPECT_EQ(corner->wave->getName(), "anim_hailang_10");
    EXPECT_FLOAT_EQ(corner->wave->getPositionX(), 5 * 76 + 38.f);
    EXPECT_FLOAT_EQ(corner->wave->getPositionY(), 5 * 76 + 38.f);

    // Waits for the end of the turn and does not assume its length; the limit keeps a wave that
    // never ends from hanging the test.
    ASSERT_TRUE(frames.stepUntil([&] { return !corner->wave; }, 600)) << "the turn ends";
    IConvoyer* after = conveyorAt(4, 5);
    ASSERT_TRUE(after->wave);
    EXPECT_EQ(after->wave->getName(), "anim_hailang_1");
}

// The wave and the belt's running animations are decoration; over many moves and a long time
// they must leave the scene graph as they found it (waves stay bounded by the belt's length).
TEST_F(Conveyors, DecorationDoesNotPileUpNodes) {
    start(ringRows());
    engine::Node* floor = board->getLayer(Board::ZORDER_BOTTOM);
    // Waves are recognised by name, since boats and shadows are children of the same layer.
    auto waves = [&] {
        int n = 0;
        for (engine::Node* child : floor->getChildren())
            if (child->getName().find("hailang") != std::string::npos) ++n;
        return n;
    };
    auto conveyorChildren = [&] {
        size_t n = 0;
        for (auto& c : board->conveyorList) n += c->getChildrenCount();
        return n;
    };
    // A few frames first, so that the counts below are taken with the first wave already in place.
    frames.stepSeconds(0.1);
    EXPECT_GE(waves(), 1) << "the start piece starts a wave";
    // The number of waves may change from moment to moment, so they are taken out of the count.
    // What remains has to be exactly the same at the end.
    const size_t floorBefore = floor->getChildrenCount() - waves();
    const size_t conveyorBefore = conveyorChildren();

    int maxWaves = 0;
    for (int i = 0; i < 40; ++i) {
        ConveyorLogic::runConveyors(board);
        // Four samples of 0.5 s give each move 2 s, twice what it needs, and let maxWaves catch a
        // peak that a single look at the end would miss.
        for (int s = 0; s < 4; ++s) {
            frames.stepSeconds(0.5);
            maxWaves = std::max(maxWaves, waves());
        }
    }
    frames.stepSeconds(2.0);
    EXPECT_EQ(floor->getChildrenCount() - waves(), floorBefore);
    EXPECT_EQ(conveyorChildren(), conveyorBefore);
    EXPECT_GE(waves(), 1) << "the wave keeps running around the closed belt";
    // At most one wave per conveyor on average, eight for this ring. Waves that were started but
    // never removed would pass this bound during the 80 s of the loop.
    EXPECT_LE(maxWaves, static_cast<int>(board->conveyorList.size()));
}

} // namespace
