// Moving pieces: path walks, the landing bounce, the wall bump and the swap move.

#include "PieceTestSupport.h"

#include "board/grid/Level.h"

#include <gtest/gtest.h>

namespace {

class PieceWalk : public ::testing::Test {
protected:
    piecetest::BoardFixture f;

    // Gives all 81 cells the same flow. The landing bounce needs this, because a piece on a cell
    // with no flow set does not bounce.
    void flows(int flow) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) f.board->getCellInfo(r, c)->flowDirection = flow;
    }
};

TEST_F(PieceWalk, DuplicateStepIsRefused) {
    BoxSprite* piece = f.put(COLOR_1, 8, 0);
    EXPECT_TRUE(piece->addNextPt(PathPos::to(7, 0, 0)));
    PathPos same = PathPos::to(7, 0, 0);
    same.entryRow = 3; // entry words take no part in sameness
    EXPECT_FALSE(piece->addNextPt(same));
    // Same cell as the first step but another slot, which is enough to make it a different step.
    EXPECT_TRUE(piece->addNextPt(PathPos::to(7, 0, 1)));
    EXPECT_EQ(piece->pathPoints.size(), 2u);
    // Queuing a step already moves the piece in the board's books: row and cell are those of the
    // last step although no walk has started.
    EXPECT_EQ(piece->row, 7);
    EXPECT_EQ(f.board->getCandy(7, 0), piece);
}

TEST_F(PieceWalk, WalkThenLandingBounce) {
    flows(FLOW_DOWN);
    BoxSprite* piece = f.put(COLOR_2, 8, 3);
    piece->addNextPt(PathPos::to(7, 3, 0));
    piece->addNextPt(PathPos::to(6, 3, 0));
    piece->goNextPt();
    EXPECT_EQ(piece->moveState, 4);
    EXPECT_TRUE(piece->justMoved);
    EXPECT_EQ(piece->pathRunCount, 1);
    // The walk takes the queued steps over when it starts, so the queue is free for new ones while
    // the piece is still moving.
    EXPECT_TRUE(piece->pathPoints.empty());

    // 0.05 s pause (first walk since a landing), then 0.08 s per cell: 0.21 s is frame 13.
    f.frames.step(12);
    EXPECT_EQ(piece->moveState, 4);
    f.frames.step(1);
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(6, 3));
    EXPECT_EQ(piece->moveState, 0);

    // A second walk before any landing has no pause: 0.08 s is frame 5.
    piece->addNextPt(PathPos::to(5, 3, 0));
    piece->goNextPt();
    f.frames.step(4);
    EXPECT_EQ(piece->moveState, 4);
    f.frames.step(1);
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(5, 3));
    EXPECT_EQ(piece->pathRunCount, 2);

    // The bounce recoils against the flow (ordinary gravity: up), 6 units then 3, in 0.2 s.
    const engine::Vec2 centre = BoxSprite::cellCenter(5, 3);
    // State 1 is set by hand because upspring is called directly here. The bounce itself puts it
    // back to 0 when it ends.
    piece->moveState = 1;
    piece->upspring();
    f.frames.step(5);
    EXPECT_NEAR(piece->getPosition().y, centre.y + 6.f, 0.5f);
    // 5 + 6 = 11 frames, one short of the 12 that make 0.2 s, so the piece must still count as
    // moving.
    f.frames.step(6);
    EXPECT_EQ(piece->moveState, 1);
    f.frames.step(1);
    EXPECT_EQ(piece->getPosition(), centre);
    EXPECT_EQ(piece->moveState, 0);
}

TEST_F(PieceWalk, LongWalkPassesEveryCellInTurn) {
    // Seven cells: more parts than a walk keeps in itself.
    flows(FLOW_DOWN);
    BoxSprite* piece = f.put(COLOR_1, 8, 6);
    for (int row = 7; row >= 1; --row) piece->addNextPt(PathPos::to(row, 6, 0));
    piece->goNextPt();
    // 0.05 s pause, then 0.08 s per cell: the last cell is reached at 0.61 s, frame 37; at frame
    // 36 the piece is on its way from row 2 to row 1.
    f.frames.step(36);
    EXPECT_EQ(piece->moveState, 4);
    EXPECT_EQ(piece->getPosition().x, BoxSprite::cellCenter(1, 6).x);
    // y grows with the row, so lying between rows 1 and 2 means below the centre of row 2 and
    // above that of row 1.
    EXPECT_LT(piece->getPosition().y, BoxSprite::cellCenter(2, 6).y);
    EXPECT_GT(piece->getPosition().y, BoxSprite::cellCenter(1, 6).y);
    f.frames.step(1);
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(1, 6));
    EXPECT_EQ(piece->moveState, 0);
}

TEST_F(PieceWalk, CrossingStepMovesToTheOtherBoardWithoutPause) {
    // The level is local while both boards outlive the test body, so the links between them have
    // to be cut before it ends.
    Level level;
    Board* other = Board::create();
    other->setLevelControl(f.level.get());
    level.boards[0] = f.board;
    level.boards[2] = other;
    f.board->level = &level;
    other->level = &level;
    f.scene->addChild(other);

    BoxSprite* piece = f.put(COLOR_6, 0, 4);
    // Row -1 lies just past the edge of this board; the entry words name the cell and the slot
    // where the piece comes in, here (8,2) on boards[2].
    PathPos crossing = PathPos::to(-1, 4, 0);
    crossing.entryRow = 8;
    crossing.entryCol = 2;
    crossing.entrySlot = 2;
    crossing.crossesBoard = 1;
    ASSERT_TRUE(piece->addNextPt(crossing));
    // The piece belongs to the other board as soon as the step is queued, but its node changes
    // parent only once the walk runs. The next step is therefore given in the other board's cells.
    EXPECT_EQ(piece->board, other);
    ASSERT_TRUE(piece->addNextPt(PathPos::to(7, 2, 2)));
    piece->goNextPt();

    f.frames.step(1);
    EXPECT_EQ(piece->getParent(), other->getLayer(Board::ZORDER_PIECE));
    f.frames.step(4); // 0.08 s from frame 1, no opening pause
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(7, 2));
    EXPECT_EQ(piece->moveState, 0);

    // A slot without a board leaves the piece without one.
    BoxSprite* lost = f.put(COLOR_1, 1, 1);
    // Keeps the piece alive for the reads below, whatever happens to it once it has no board.
    engine::RefPtr<BoxSprite> hold(lost);
    crossing.entrySlot = 4;
    lost->addNextPt(crossing);
    EXPECT_EQ(lost->board, nullptr);
    lost->goNextPt();
    f.frames.step(2);
    f.board->level = nullptr;
    other->level = nullptr;
    level.boards[0] = nullptr;
    level.boards[2] = nullptr;
}

TEST_F(PieceWalk, BounceDirectionFollowsTheFlow) {
    const struct {
        int flow;
        // The expected offset is the reverse of the flow: a piece that arrived moving left recoils
        // to the right, so x is +6.
        engine::Vec2 offset;
    } cases[] = {{FLOW_LEFT, {6.f, 0.f}}, {FLOW_RIGHT, {-6.f, 0.f}}, {FLOW_UP, {0.f, -6.f}}, {FLOW_DOWN, {0.f, 6.f}}};
    int col = 0;
    for (const auto& c : cases) {
        // Each case has its own column, so the four flows and pieces do not disturb one another.
        f.board->getCellInfo(4, col)->flowDirection = c.flow;
        BoxSprite* piece = f.put(COLOR_3, 4, col);
        piece->upspring();
        f.frames.step(5);
        const engine::Vec2 moved = piece->getPosition() - BoxSprite::cellCenter(4, col);
        EXPECT_NEAR(moved.x, c.offset.x, 0.5f) << c.flow;
        EXPECT_NEAR(moved.y, c.offset.y, 0.5f) << c.flow;
        ++col;
    }
}

TEST_F(PieceWalk, NoBounceWithoutFlow) {
    BoxSprite* piece = f.put(COLOR_3, 4, 4);
    // A bounce that ran would end in state 0, so starting from 3 shows that none was begun. The 20
    // frames below are well over its 12.
    piece->moveState = 3;
    piece->upspring();
    f.frames.step(20);
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(4, 4));
    EXPECT_EQ(piece->moveState, 3);
}

TEST_F(PieceWalk, EmptyWalkOnlyResets) {
    BoxSprite* piece = f.put(COLOR_4, 2, 2);
    piece->moveState = 3;
    // Deliberately off the cell's centre, to show that an empty walk puts the piece back at
    // lastPosition and not at its cell.
    piece->lastPosition = engine::Vec2(10.f, 20.f);
    piece->setOpacity(40);
    piece->goNextPt();
    EXPECT_EQ(piece->getPosition(), engine::Vec2(10.f, 20.f));
    EXPECT_EQ(piece->getOpacity(), 255);
    EXPECT_TRUE(piece->justMoved);
    EXPECT_EQ(piece->moveState, 3);
    // Only walks that have steps are counted, so an empty call leaves the count alone.
    EXPECT_EQ(piece->pathRunCount, 0);
}

TEST_F(PieceWalk, TreasureIsCollectedOnlyAtAnExit) {
    f.board->getCellInfo(0, 1)->isTreasureExit = true;
    BoxSprite* stays = f.put(TREASURE, 2, 0);
    BoxSprite* collected = f.put(TREASURE, 2, 1);
    // The collected piece is destroyed during the walk; these references keep both pieces readable
    // afterwards.
    engine::RefPtr<BoxSprite> holds[] = {stays, collected};
    stays->addNextPt(PathPos::to(1, 0, 0));
    collected->addNextPt(PathPos::to(1, 1, 0));
    collected->addNextPt(PathPos::to(0, 1, 0));
    stays->goNextPt();
    collected->goNextPt();
    // Three frames of pause and five for each of two cells. The piece with a single step has
    // finished by then as well, so its survival is not a matter of timing.
    f.frames.step(3 + 5 + 5);
    EXPECT_FALSE(stays->destroyed);
    EXPECT_TRUE(collected->destroyed);
    // A single entry of 10 shows that the treasure was scored once and that the other piece added
    // nothing.
    EXPECT_EQ(f.level->scores, std::vector<int>{10});
}

TEST_F(PieceWalk, WallBumpAndSwapMove) {
    BoxSprite* piece = f.put(COLOR_5, 3, 3);
    piece->collideStick(SLIDE_LEFT);
    EXPECT_EQ(piece->moveState, 1);
    // The bump takes 12 frames, and frame 6 is its turning point, 25 units towards the wall.
    f.frames.step(6);
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(3, 3) + engine::Vec2(-25.f, 0.f));
    f.frames.step(6);
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(3, 3));
    EXPECT_EQ(piece->moveState, 0);

    piece->go(3, 4);
    EXPECT_EQ(piece->moveState, 1);
    // The board lists the piece in its new cell at once, while the picture needs 12 frames to get
    // there.
    EXPECT_EQ(f.board->getCandy(3, 4), piece);
    f.frames.step(12);
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(3, 4));
    EXPECT_EQ(piece->moveState, 0);
}

} // namespace
