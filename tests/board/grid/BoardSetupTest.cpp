// Board set-up from a loaded level: backgrounds, pieces from the file, exit markers, rim, cover
// tiles, signposts, and the cell lookups and factories.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "quillCore/Math.h"
#include "support/BoardPrinter.h"
#include "support/FrameStepper.h"
#include "support/LevelBuilder.h"
#include "support/TestEnvironment.h"

namespace {

// A drawn picture copied out as plain values, so that tests can compare pictures without holding
// nodes.
struct Pic {
    std::string name;
    float x, y, rotation;
};

// Looks at direct children only, and keeps those that are sprites. A z of -1000 means any z order,
// so that value cannot itself be used as a filter.
std::vector<Pic> picturesOf(engine::Node* parent, int z = -1000) {
    std::vector<Pic> out;
    for (engine::Node* n : parent->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        if (!s || (z != -1000 && n->getLocalZOrder() != z)) continue;
        out.push_back({s->getPictureName(), n->getPositionX(), n->getPositionY(), n->getRotation()});
    }
    return out;
}

// A negative rotation means the angle is not compared. To require an unrotated picture, 0 has to
// be passed explicitly. Positions and angles may differ by less than 0.01.
int countAt(const std::vector<Pic>& pics, const std::string& name, float x, float y, float rotation = -1) {
    int n = 0;
    for (const Pic& p : pics)
        if (p.name == name && std::fabs(p.x - x) < 0.01f && std::fabs(p.y - y) < 0.01f &&
            (rotation < 0 || std::fabs(p.rotation - rotation) < 0.01f))
            ++n;
    return n;
}

// Fixture for set-up tests. A test shapes a LevelBuilder, and start() streams it through the real
// level loader and puts the start board into the scene. Each start() replaces the level, so tests
// that loop over cases remove the old board from the scene first.
class BoardSetup : public ::testing::Test {
protected:
    lftest::TestEnvironment env;
    lftest::FrameStepper frames;
    engine::Scene* scene = nullptr;
    std::unique_ptr<Level> level;

    void SetUp() override {
        Math::randomize(3);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { level.reset(); }

    // With init false the board has its cells from the level but initBoard has not run, so there
    // are no pieces yet. Tests of lookups and factories use this to begin with empty collections.
    Board* start(const LevelBuilder& b, bool init = true) {
        level = std::make_unique<Level>();
        qc::InputStream in = b.stream();
        EXPECT_TRUE(level->initWithLevelNumber(1, in)) << level->getRefusal();
        Board* board = level->getBoard(level->getStartSlot());
        scene->addChild(board);
        if (init) board->initBoard(nullptr, nullptr);
        return board;
    }
    // Rows run from the top, so rows[0] is row 8 and rows[8] is row 0. Entrances are cleared, and
    // a test that wants some adds its own.
    static LevelBuilder shaped(const std::vector<std::string>& rows) {
        LevelBuilder b = LevelBuilder::plain();
        b.boards[0]->entrances.clear();
        EXPECT_TRUE(b.boards[0]->setRows(rows));
        return b;
    }
};

TEST_F(BoardSetup, InBoardAndCellLookupBounds) {
    Board* board = start(LevelBuilder::plain(), false);
    const struct {
        int row, col;
        bool in;
    } cases[] = {{0, 0, true}, {8, 8, true}, {-1, 0, false}, {0, 9, false}, {9, 0, false}, {0, -1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Board::inBoard(c.row, c.col), c.in) << c.row << "," << c.col;
        EXPECT_EQ(board->getCellInfo(c.row, c.col) != nullptr, c.in);
        // Null for every case: inside the board because no pieces have been made yet, outside it
        // because lookups must answer null for a cell that does not exist.
        EXPECT_EQ(board->getCandy(c.row, c.col), nullptr);
    }
}

TEST_F(BoardSetup, FreshBoardHasDefaultCells) {
    // Made without a level or a scene, so the RefPtr is what holds it.
    engine::RefPtr<Board> board(Board::create());
    const CellInfo& c = board->cells[5][6];
    EXPECT_EQ(c.boardSlot, 1);
    // Even row and col are 0 for cells[5][6]: a newly created board has not given its cells their
    // coordinates yet.
    EXPECT_EQ(c.row + c.col + c.pieceId + c.bottomId + c.topId + c.flowDirection, 0);
    EXPECT_FALSE(c.isVoid || c.isSpawner || c.isTreasureExit);
    EXPECT_FALSE(board->isBusy);
}

// The picture alternates with the parity of row + col. With nine columns this equals the parity of
// a running index: (0,8) is 8 and gets B1, and (1,0) is 9 and gets B2.
TEST_F(BoardSetup, BackgroundParityRunsAcrossRows) {
    Board* board = start(LevelBuilder::plain());
    const auto bgs = picturesOf(board, Board::ZORDER_CELL_BG);
    EXPECT_EQ(bgs.size(), 81u);
    EXPECT_EQ(countAt(bgs, "img/B1.png", 38, 38), 1);   // (0, 0)
    EXPECT_EQ(countAt(bgs, "img/B1.png", 646, 38), 1);  // (0, 8)
    EXPECT_EQ(countAt(bgs, "img/B2.png", 38, 114), 1);  // (1, 0)
    EXPECT_EQ(countAt(bgs, "img/B2.png", 114, 38), 1);  // (0, 1)
}

// Two real cells are too few to play and three are enough. The same number must come back as
// backgrounds and as pieces, so void cells produce neither.
TEST_F(BoardSetup, VoidCellsDrawNothingAndCountAgainstPlayability) {
    const struct {
        int real;
        bool playable;
    } cases[] = {{2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.real);
        std::vector<std::string> rows(9, ". . . . . . . . .");
        rows[8] = c.real == 2 ? "1 2 . . . . . . ." : "1 2 3 . . . . . .";
        Board* board = start(shaped(rows));
        EXPECT_EQ(board->isPlayable, c.playable);
        EXPECT_EQ(picturesOf(board, Board::ZORDER_CELL_BG).size(), static_cast<size_t>(c.real));
        EXPECT_EQ(board->getPieces().size(), static_cast<size_t>(c.real));
        // Takes this case's board out of the scene before the next start() adds another.
        board->removeFromParent();
    }
}

TEST_F(BoardSetup, PiecesFloorsAndCoversComeFromTheFile) {
    std::vector<std::string> rows(9, "0 0 0 0 0 0 0 0 0");
    // One row with a different kind of token in each column: piece with floor, -1, floor with
    // cover, void, treasure, two bare covers and plain pieces.
    rows[0] = "3/40 -1 0/20/110 . 30 0/0/92 0/0/201 5 1";
    Board* board = start(shaped(rows));
    const std::string printed = BoardPrinter::full(*board);
    // The first printed line is row 8. The -1 and the cover 92 both print as "_", since neither
    // gives a sprite, while cover 201 does and prints as "_/0/201".
    EXPECT_EQ(printed.substr(0, printed.find('\n')), "3/40 _ _/20/110 . 30 _ _/0/201 5 1");
    // No kind is made for cover 92, yet its cell takes part in no line.
    EXPECT_FALSE(board->getCellInfo(8, 5)->isMatching());
    // The lack of a sprite here and the refusal to match above belong together: matching depends
    // on the cell's data, not on a cover sprite being present.
    EXPECT_EQ(board->getTop(8, 5), nullptr);
}

TEST_F(BoardSetup, ExitMarkersOnRealAndVoidCells) {
    LevelBuilder b = LevelBuilder::plain();
    b.boards[0]->cell(0, 1) = LevelCell::voidCell();
    // exit() takes column then row, while cell() takes row then column. exit(1, 0) is therefore
    // cell (0,1), the one just made void, with its marker at x 1 * 76 + 38 = 114.
    b.boards[0]->exit(0, 0).exit(1, 0);
    Board* board = start(b);
    const auto marks = picturesOf(board->getLayer(Board::ZORDER_EXIT));
    EXPECT_EQ(countAt(marks, "img/blocks.png", 38, 38), 1);
    EXPECT_EQ(countAt(marks, "img/blocks.png", 114, 38), 1);
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(BoardSetup, RimAtTheBoardCornerAndAroundVoidCells) {
    LevelBuilder b = LevelBuilder::plain();
    b.boards[0]->cell(4, 4) = LevelCell::voidCell();
    b.boards[0]->cell(5, 4) = LevelCell::voidCell();
    Board* board = start(b);
    const auto rim = picturesOf(board->getLayer(Board::ZORDER_RIM));
    // Corner cell (0, 0): strips on its Down and Left sides and an outer corner at DownLeft.
    EXPECT_EQ(countAt(rim, "img/100_10.png", 38, 0), 1);
    // Called without a rotation, so any angle is accepted for this strip.
    EXPECT_EQ(countAt(rim, "img/100_10.png", 0, 38), 1);
    EXPECT_EQ(countAt(rim, "img/10_10_1.png", 0, 0, 270), 1);
    EXPECT_EQ(countAt(rim, "img/10_10_1.png", 684, 684, 90), 1); // (8, 8) UpRight
    // Void (4, 4): its upper neighbour is void, so no inner corner at UpLeft or UpRight; its
    // lower neighbours are real.
    const float x = 4 * 76 + 38, y = 4 * 76 + 38;
    // The point (304, 380) is also the lower left corner of void (5,4). The hole's side runs
    // straight through it, so there is nothing to round off.
    EXPECT_EQ(countAt(rim, "img/10_10_2.png", x - 38, y + 38), 0);
    EXPECT_EQ(countAt(rim, "img/10_10_2.png", x + 38, y + 38), 0);
    EXPECT_EQ(countAt(rim, "img/10_10_2.png", x - 38, y - 38, 0), 1);
    EXPECT_EQ(countAt(rim, "img/10_10_2.png", x + 38, y - 38, 270), 1);
    // Void (5, 4): left and upper neighbours real -> an inner corner at UpLeft.
    EXPECT_EQ(countAt(rim, "img/10_10_2.png", x - 38, y + 76 + 38, 90), 1);
    // Strips: the real cell below the hole gets one on its Up side.
    EXPECT_EQ(countAt(rim, "img/100_10.png", x, y - 38, 0), 1);
    // 36 edge strips around the board, 4 outer corners, 6 strips around the two-cell hole, and
    // 4 inner corners.
    EXPECT_EQ(rim.size(), 36u + 4 + 6 + 4);
}

TEST_F(BoardSetup, CoverTilesFrameTheBoardAndFillVoidCells) {
    LevelBuilder b = LevelBuilder::plain();
    b.boards[0]->cell(2, 2) = LevelCell::voidCell();
    Board* board = start(b);
    board->drawBGCoverImage();
    const auto tiles = picturesOf(board->getLayer(Board::ZORDER_BG_COVER));
    // Nine tiles just outside each of the four sides, with none at the diagonal corners, and one
    // for the void cell. The board is 9 * 76 = 684 wide, so the tiles beyond its far sides are
    // centred at 722; void (2,2) is centred at 190.
    EXPECT_EQ(tiles.size(), 36u + 1);
    EXPECT_EQ(countAt(tiles, "img/gamebg.jpg", 38, -38), 1);
    EXPECT_EQ(countAt(tiles, "img/gamebg.jpg", 646, 722), 1);
    EXPECT_EQ(countAt(tiles, "img/gamebg.jpg", -38, 38), 1);
    EXPECT_EQ(countAt(tiles, "img/gamebg.jpg", 722, 646), 1);
    EXPECT_EQ(countAt(tiles, "img/gamebg.jpg", -38, -38), 0);
    EXPECT_EQ(countAt(tiles, "img/gamebg.jpg", 190, 190), 1);
    board->clearBGCoverImage();
    EXPECT_TRUE(board->getLayer(Board::ZORDER_BG_COVER)->getChildren().empty());
}

TEST_F(BoardSetup, SignpostChainsStopAtEdgesVoidsLoopsAndMissingFlows) {
    std::vector<std::string> rows(9, "0 0 0 0 0 0 0 0 0");
    rows[0] = "0 0 0 0^ 0 0> 0< 0 0!0"; // row 8
    rows[3] = "0 0 . 0 0 0 0 0 0";      // row 5
    rows[6] = "0 0 0 0 0 0 0 0 0!0";    // row 2
    LevelBuilder b = shaped(rows);
    // One chain is expected per entrance, in the order they are added here, so signposts[0]
    // belongs to column 2 and signposts[3] to column 8.
    for (int col : {2, 3, 5, 8}) b.boards[0]->entrance(col, 8);
    Board* board = start(b);
    board->initSignpost();
    ASSERT_EQ(board->signposts.size(), 4u);
    auto cellsOf = [](const std::vector<CellInfo*>& chain) {
        std::vector<int> out;
        // An index is row * 9 + col: 74 is (8,2), and going down a row takes off 9, giving 65 and
        // 56.
        for (const CellInfo* c : chain) out.push_back(c->index());
        return out;
    };
    EXPECT_EQ(cellsOf(board->signposts[0]), (std::vector<int>{74, 65, 56})); // stops above the void at (5, 2)
    EXPECT_EQ(cellsOf(board->signposts[1]), (std::vector<int>{75}));          // flows up, out of the board
    // (8,5) flows right to (8,6), which flows left to (8,5) again. The chain must end when it
    // comes back to a cell it already holds, or it would never finish.
    EXPECT_EQ(cellsOf(board->signposts[2]), (std::vector<int>{77, 78}));      // 202 then 201: a loop
    EXPECT_EQ(cellsOf(board->signposts[3]), (std::vector<int>{80}));          // no flow code
    // Chains point at the board's own cells, not at copies.
    EXPECT_EQ(board->signposts[0].front(), board->getCellInfo(8, 2));
}

TEST_F(BoardSetup, SignpostNudgesMovablePiecesAlongTheChain) {
    LevelBuilder b = LevelBuilder::plain();
    // Entrances are (column, row), so this is the top of column 4, right above the two pieces set
    // below.
    b.boards[0]->entrances = {{4, 8}};
    b.boards[0]->cell(8, 4).piece = 1;
    b.boards[0]->cell(7, 4).piece = 2;
    Board* board = start(b);
    board->initSignpost();
    board->drawSignpost();
    BoxSprite* first = board->getCandy(8, 4);
    BoxSprite* second = board->getCandy(7, 4);
    ASSERT_TRUE(first && second);
    const float y1 = first->getPositionY(), y2 = second->getPositionY();
    // 1.75 s falls between the two start times, so only the first piece may have left its place.
    frames.stepSeconds(1.65 + 0.1); // first starts at 1.65 s, second at 1.8 s
    // y grows upwards, so a nudge along a downward chain makes it smaller.
    EXPECT_LT(first->getPositionY(), y1);
    EXPECT_FLOAT_EQ(second->getPositionY(), y2);
    frames.stepSeconds(1.0);
    // At 2.75 s both are back: the nudge is for show and must leave pieces where they belong.
    EXPECT_NEAR(first->getPositionY(), y1, 0.01);
    EXPECT_NEAR(second->getPositionY(), y2, 0.01);
}

TEST_F(BoardSetup, LookupsFollowMovesAndKeepCollectionOrder) {
    Board* board = start(LevelBuilder::plain(), false);
    BoxSprite* a = board->createBoxSprite(COLOR_2);
    BoxSprite* b = board->createBoxSprite(COLOR_3);
    ASSERT_TRUE(a && b);
    a->setPos(3, 3);
    b->setPos(3, 3); // both in one cell for a moment: the first in collection order answers
    EXPECT_EQ(board->getCandy(3, 3), a);
    // setPos tells the board about the move, so both the old and the new cell answer correctly at
    // once.
    a->setPos(3, 4);
    EXPECT_EQ(board->getCandy(3, 3), b);
    EXPECT_EQ(board->getCandy(3, 4), a);
    // A sprite whose fields were changed without telling the board is a fault of whoever moved
    // it: the development and test builds stop at the first lookup that finds it out; the
    // release re-files the index and still finds the sprite where it went.
    b->row = 6;
#if defined(LANTERNFALL_ASSERTS) && LANTERNFALL_ASSERTS
    // EXPECT_DEATH runs the lookup in a child process, so whatever it does to the index is lost
    // here. The parent has to call onSpriteMoved itself before the lookup at (6,3) below can
    // succeed.
    EXPECT_DEATH(board->getCandy(3, 3), "changed its cell without Board::onSpriteMoved");
    board->onSpriteMoved(b);
#else
    // In this build the failed lookup has already re-filed the sprite, so no call to onSpriteMoved
    // is needed before the next check.
    EXPECT_EQ(board->getCandy(3, 3), nullptr);
#endif
    EXPECT_EQ(board->getCandy(6, 3), b);
    EXPECT_TRUE(board->removeFromCollections(a));
    EXPECT_EQ(board->getCandy(3, 4), nullptr);
    // A second removal of the same sprite reports false and changes nothing, so b is still the one
    // piece left.
    EXPECT_FALSE(board->removeFromCollections(a));
    EXPECT_EQ(board->getPieces().size(), 1u);
}

TEST_F(BoardSetup, BoardStateIsTheHighestMoveState) {
    LevelBuilder b = LevelBuilder::plain();
    b.boards[0]->cell(2, 2).piece = 1;
    b.boards[0]->cell(5, 5).piece = 2;
    Board* board = start(b);
    EXPECT_EQ(board->getBoardState(), 0);
    ASSERT_TRUE(board->getCandy(2, 2) && board->getCandy(5, 5));
    board->getCandy(2, 2)->moveState = 4;
    board->getCandy(5, 5)->moveState = 1;
    // The highest of the two values, 4, and not their sum, 5. One busy piece is therefore enough
    // to keep the whole board from counting as idle.
    EXPECT_EQ(board->getBoardState(), 4);
}

// Each kind in the table is accepted by at most one of the three layer factories, and 7 and 131 by
// none. Copies follow a rule of their own: 205, 280 and 290 have a layer but no copy. Cover 92 is
// made only as a middle piece, which fits the bare cell it leaves when a level file names it as a
// cover.
TEST_F(BoardSetup, FactoriesRefuseKindsOfOtherLayers) {
    Board* board = start(LevelBuilder::plain(), false);
    const struct {
        int kind;
        bool middle, bottom, top, copy;
    } cases[] = {
        {1, true, false, false, true},     {20, false, true, false, true},   {40, false, true, false, true},
        {110, false, false, true, true},   {120, false, false, true, true},  {205, false, false, true, false},
        {280, true, false, false, false},  {92, true, false, false, true},   {131, false, false, false, false},
        {7, false, false, false, false},   {290, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto k = static_cast<CandyAndTargetID>(c.kind);
        EXPECT_EQ(board->createBoxSprite(k) != nullptr, c.middle);
        EXPECT_EQ(board->createBottomSprite(k) != nullptr, c.bottom);
        EXPECT_EQ(board->createTopSprite(k) != nullptr, c.top);
        EXPECT_EQ(board->createAllTargetCopySprite(k) != nullptr, c.copy);
    }
    // The factories also file what they make in the board's special lists. Of the kinds above, one
    // went to each of these; 290 is the conveyor.
    EXPECT_EQ(board->infectionList.size(), 1u);
    EXPECT_EQ(board->conveyorList.size(), 1u);
    // The kind is drawn at random, so many draws are checked against the range of plain colours, 1
    // to 6.
    for (int i = 0; i < 50; ++i) {
        BoxSprite* p = board->createBoxSprite(RANDOM_COLOR);
        ASSERT_TRUE(p);
        EXPECT_GE(p->kind, 1);
        EXPECT_LE(p->kind, 6);
        EXPECT_EQ(p->board, board);
    }
    // Asked first while no such ball exists, although the loops above have already filled the
    // collections with other kinds.
    EXPECT_FALSE(board->hasChangeColorBalls());
    board->createBoxSprite(CHANGE_COLOR_3);
    EXPECT_TRUE(board->hasChangeColorBalls());
}

// Three outcomes: a node for an overlay layer gets a parent and a position, a node for
// ZORDER_PIECE gets only the position, and a void or outside cell leaves the node untouched.
TEST_F(BoardSetup, AddToLayerWithPos) {
    LevelBuilder b = LevelBuilder::plain();
    b.boards[0]->cell(1, 1) = LevelCell::voidCell();
    Board* board = start(b, false);
    const struct {
        int row, col, order;
        engine::Node* parent;
        bool placed;
    } cases[] = {
        {2, 3, Board::ZORDER_TOP, board->getLayer(Board::ZORDER_TOP), true},
        {2, 3, Board::ZORDER_EFFECT, board->getLayer(Board::ZORDER_EFFECT), true},
        {2, 3, Board::ZORDER_PIECE, nullptr, true},
        {1, 1, Board::ZORDER_TOP, nullptr, false},
        {9, 1, Board::ZORDER_TOP, nullptr, false},
    };
    for (const auto& c : cases) {
        // Holds the node through the checks even when no layer takes it.
        engine::RefPtr<engine::Node> node(engine::Node::create());
        // A place that is no cell centre, so a node that was not moved can be told from one that
        // was.
        node->setPosition(-5, -5);
        board->addToLayerWithPos(node, c.row, c.col, static_cast<Board::BoardZOrder>(c.order));
        EXPECT_EQ(node->getParent(), c.parent) << c.order;
        EXPECT_EQ(node->getPosition() == engine::Vec2(c.col * 76 + 38.f, c.row * 76 + 38.f), c.placed);
    }
}

TEST_F(BoardSetup, LinkMarkersGoToBothEnds) {
    LevelBuilder b = LevelBuilder::plain();
    b.addBoard(1, 1);
    b.boards[1]->cell(8, 4).flow = 202;
    // Each end is given as board, column, row: from (0,4) on board 0 to (8,4) on board 1.
    b.addLink(0, 4, 0, 1, 4, 8);
    Board* board = start(b);
    Board* other = level->getBoard(1);
    // start() initialises only the start board, so the target board needs its own call before its
    // marker can be looked for.
    other->initBoard(nullptr, nullptr);
    // Source (0, 4) on board 0 flows down: its marker sits 30 below the centre on layer 11.
    auto* in = board->getLayer(Board::ZORDER_EFFECT_TOP)->getChildByName("get_in");
    ASSERT_NE(in, nullptr);
    // The centre of (0,4) is (342, 38), and 30 less in y gives 8.
    EXPECT_EQ(in->getPosition(), engine::Vec2(342, 8));
    EXPECT_EQ(in->getRotation(), 0.f);
    // Target (8, 4) on board 1 flows right: pieces enter through its left edge.
    auto* out = other->getLayer(Board::ZORDER_EFFECT)->getChildByName("get_out");
    ASSERT_NE(out, nullptr);
    // The centre of (8,4) is (342, 646). Entering from the left moves the marker 30 in x, to 312,
    // and turns it by 270.
    EXPECT_EQ(out->getPosition(), engine::Vec2(312, 646));
    EXPECT_EQ(out->getRotation(), 270.f);
}

} // namespace
