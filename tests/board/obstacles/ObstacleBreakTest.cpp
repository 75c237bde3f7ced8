// What obstacles do when they are hit: layers stepping down in place with the cell's layer values
// in step, crowns freed by their box, treasures collected at exits, masks that keep their piece,
// gold laid under destroyed coloured pieces, and the add-moves flight.

#include "ObstacleTestSupport.h"

#include "board/pieces/ColorBoxSprite.h"

namespace {

using Goal = lftest::FakeGoal;

// Adds two lookups to the shared fixture: one finds a flying picture on the goal panel, the other
// counts effects on the board. The table tests build a new board for each case while the level
// control lives through the whole test, so its records are cleared or reset by hand where a later
// check depends on them.
class ObstacleBreak : public obstacletest::ObstacleTest {
protected:
    BoxSprite* formPicture() {
        for (engine::Node* child : goals->form->getChildren())
            if (auto* p = dynamic_cast<BoxSprite*>(child)) return p;
        return nullptr;
    }
    // Nodes on the board whose name starts with the text (death animations are "anim_5_...").
    int boardChildrenNamed(const std::string& prefix) {
        int n = 0;
        for (engine::Node* child : board->getChildren())
            if (child->getName().compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }
};

TEST_F(ObstacleBreak, NeighbourHitStepsABlockDownInPlace) {
    const struct {
        int kind;
        int after; // 0: gone
    } cases[] = {{BLOCK_4, BLOCK_3}, {BLOCK_3, BLOCK_2}, {BLOCK_2, BLOCK_1}, {BLOCK_1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        start({std::to_string(c.kind) + " 1 . . . . . . ."});
        BoxSprite* block = at(0, 0);
        // The last case takes the block off the board and reads its destroyed flag afterwards, so
        // this reference has to keep it alive.
        engine::RefPtr<BoxSprite> hold(block);
        const int deathsBefore = boardChildrenNamed("anim_5_");
        at(0, 1)->destroy();
        EXPECT_TRUE(played("music/SOUND_BREAK_SLATE.mp3"));
        if (c.after != 0) {
            EXPECT_EQ(at(0, 0), block) << "the same sprite stays";
            EXPECT_EQ(block->kind, c.after);
            EXPECT_FALSE(block->destroyed);
            // Its own death effect, besides the coloured piece's.
            EXPECT_EQ(boardChildrenNamed("anim_5_") - deathsBefore, 2);
            EXPECT_TRUE(goals->scores.size() == 1u) << "only the coloured piece scored";
        } else {
            EXPECT_EQ(at(0, 0), nullptr);
            EXPECT_TRUE(block->destroyed);
        }
        settle(1.0);
        board->removeFromParent();
        // The level control outlives the board: without this the second case would find two scores
        // where one is expected.
        goals->scores.clear();
    }
}

TEST_F(ObstacleBreak, LayeredFloorsAndCoversKeepTheCellValueInStep) {
    // The parts of a token are piece, floor and cover, so "1/0/113" is piece 1 with no floor,
    // under a cover. A 22 floor takes three hits (21, 20, 0) and a 113 cover four (112, 111, 110,
    // 0), while 40 and 120 go at the first.
    const struct {
        const char* token;
        bool cover;
        std::vector<int> values; // the cell's layer value after each hit; the last is 0
    } cases[] = {
        {"1/22", false, {21, 20, 0}},
        {"1/40", false, {0}},
        {"1/0/113", true, {112, 111, 110, 0}},
        {"1/0/120", true, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        start({std::string(c.token) + " . . . . . . . ."});
        BoxSprite* layer = c.cover ? board->getTop(0, 0) : board->getBottom(0, 0);
        ASSERT_NE(layer, nullptr);
        engine::RefPtr<BoxSprite> hold(layer);
        for (size_t hit = 0; hit < c.values.size(); ++hit) {
            // The same pointer is hit every time. That works because a layer changes its kind in
            // place, and hold covers the final hit, which takes the sprite off the board.
            layer->destroy();
            const CellInfo* cell = board->getCellInfo(0, 0);
            EXPECT_EQ(c.cover ? cell->topId : cell->bottomId, c.values[hit]) << "hit " << hit;
            BoxSprite* now = c.cover ? board->getTop(0, 0) : board->getBottom(0, 0);
            if (c.values[hit] == 0) {
                EXPECT_EQ(now, nullptr);
            } else {
                EXPECT_EQ(now, layer) << "one sprite through its layers";
                EXPECT_EQ(now->kind, c.values[hit]);
            }
        }
        EXPECT_NE(at(0, 0), nullptr) << "the piece under it stays";
        settle(1.0);
        board->removeFromParent();
    }
}

TEST_F(ObstacleBreak, IceBreakingSetsTheIceFlag) {
    start({"1/40 2/22 . . . . . . ."});
    // The board box goes first because the flag stays set once an ice has broken: in the other
    // order the false check could not tell the two floors apart.
    at(0, 1)->destroy();
    EXPECT_FALSE(board->wasIceBroken()) << "a board box is no ice";
    at(0, 0)->destroy();
    EXPECT_TRUE(board->wasIceBroken());
    EXPECT_TRUE(played("music/SOUND_GLASS_CAP_BREAK.mp3"));
}

TEST_F(ObstacleBreak, CrownIsCollectedWhenItsBoxBreaks) {
    goals->goals = {{CROWN, 1, 0}};
    start({"100/0/111 1 . . . . . . ."});
    BoxSprite* crown = at(0, 0);
    engine::RefPtr<BoxSprite> hold(crown);
    // A coloured piece beside it hits the box, never the crown.
    at(0, 1)->destroy();
    EXPECT_FALSE(crown->destroyed);
    // The neighbour hit took one layer, 111 to 110, so the next hit is the last. It clears the
    // cover value and collects the crown in the same call.
    EXPECT_EQ(board->getTop(0, 0)->kind, TBOX_1);
    board->getTop(0, 0)->destroy();
    EXPECT_TRUE(crown->destroyed);
    EXPECT_EQ(board->getCellInfo(0, 0)->topId, 0);
    EXPECT_EQ(goals->goals[0].progress, 1);
    EXPECT_TRUE(played("music/sound_crown_col.mp3"));
}

TEST_F(ObstacleBreak, TreasureIsCollectedOnlyOnAnExit) {
    goals->goals = {{TREASURE, 2, 0}};
    start({"30 30 . . . . . . ."}, {{0, 1}});
    BoxSprite* stays = at(0, 0);
    BoxSprite* goes = at(0, 1);
    engine::RefPtr<BoxSprite> hold(goes);
    // The two calls differ in the cell alone: (0,1) is listed as an exit, (0,0) is not. The
    // refused piece must stay in its cell, so progress ends at 1 of 2.
    stays->destroy();
    goes->destroy();
    EXPECT_FALSE(stays->destroyed);
    EXPECT_EQ(at(0, 0), stays);
    EXPECT_TRUE(goes->destroyed);
    EXPECT_EQ(at(0, 1), nullptr);
    EXPECT_EQ(goals->goals[0].progress, 1);
    EXPECT_TRUE(played("music/sound_treasure_col.mp3"));
}

TEST_F(ObstacleBreak, RemovingAMaskedPieceRemovesTheMaskAndKeepsThePiece) {
    start({"2/0/120 . . . . . . . ."});
    BoxSprite* piece = at(0, 0);
    // The call names the piece, but the 120 mask over it takes the removal. The piece must end at
    // rest (moveState 0) in a cell that is movable again.
    board->deleteBoxSprite(piece, -1, true, -1, true, true);
    EXPECT_EQ(at(0, 0), piece);
    EXPECT_FALSE(piece->destroyed);
    EXPECT_EQ(piece->moveState, 0);
    EXPECT_EQ(board->getTop(0, 0), nullptr);
    EXPECT_EQ(board->getCellInfo(0, 0)->topId, 0);
    EXPECT_TRUE(board->getCellInfo(0, 0)->isMovable());
}

TEST_F(ObstacleBreak, PendingGoldIsLaidOnlyWhereAColouredPieceIsDestroyed) {
    goals->goals = {{GOLDEN_FLOOR, 5, 0}};
    // A plain piece, a special, a shell and a rock, each on pending gold, with empty cells
    // between them so that no destruction hits a neighbour.
    start({"3/131 0 52/131 0 410/131 0 90/131 0 0/131"});
    // Stops before column 8, which has pending gold but no piece to destroy. The second loop still
    // reads that cell and expects its value unchanged.
    for (int col = 0; col < 7; col += 2) {
        engine::RefPtr<BoxSprite> hold(at(0, col));
        ASSERT_NE(hold.get(), nullptr);
        hold->destroy();
    }
    const int expected[9] = {GOLDEN_FLOOR, 0, GOLDEN_FLOOR, 0, GOLDEN_FLOOR_PENDING, 0, GOLDEN_FLOOR_PENDING, 0,
                             GOLDEN_FLOOR_PENDING};
    for (int col = 0; col < 9; col += 2) {
        SCOPED_TRACE(col);
        EXPECT_EQ(board->getCellInfo(0, col)->bottomId, expected[col]);
        BoxSprite* floor = board->getBottom(0, col);
        // Pending gold is a cell value without a sprite; the sprite comes when the gold is laid.
        // Columns 0 and 2 must therefore have one, and 4, 6 and 8 none.
        EXPECT_EQ(floor != nullptr, expected[col] == GOLDEN_FLOOR);
        if (floor) {
            EXPECT_FLOAT_EQ(floor->getScale(), 0.8f);
        }
    }
    EXPECT_EQ(goals->goals[0].progress, 2) << "counted when laid";
}

TEST_F(ObstacleBreak, AddMovesPieceGivesThreeMovesAndFliesToTheScoreLabel) {
    const struct {
        bool levelOver;
        int moves;
    } cases[] = {{false, 3}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelOver);
        goals->levelOver = c.levelOver;
        goals->movesAdded = 0;
        start({"92 1 . . . . . . ."});
        BoxSprite* piece = at(0, 0);
        engine::RefPtr<BoxSprite> hold(piece);
        at(0, 1)->destroy();
        EXPECT_TRUE(piece->destroyed);
        EXPECT_EQ(goals->movesAdded, c.moves);
        BoxSprite* copy = formPicture();
        EXPECT_EQ(copy != nullptr, !c.levelOver) << "the flying copy";
        if (copy) {
            EXPECT_EQ(copy->kind, ADD_MOVES);
            EXPECT_EQ(copy->getLocalZOrder(), 20);
            EXPECT_FLOAT_EQ(copy->getScale(), 0.608f);
        }
        // The longest flight is 1.0 s.
        settle(1.2);
        EXPECT_EQ(formPicture(), nullptr);
        EXPECT_EQ(played("sounds/sound_get.mp3"), !c.levelOver);
        board->removeFromParent();
        // Recorded sounds outlast the board. Left in place, the first case's sound_get would fail
        // the second case, which expects none.
        engine::AudioEngine::clearRecordedCalls();
    }
}

} // namespace
