// Growth after a move: rocks over coloured neighbours, ice under movable neighbours, infection
// with its flight, and the recolouring of colour-changing balls; the goals they set back.

#include "ObstacleTestSupport.h"

#include "board/pieces/IceBoxSprite.h"
#include "board/pieces/InfectionBlockBoxSprite.h"
#include "board/pieces/RockBoxSprite.h"
#include "quillCore/AnimationPlayer.h"

namespace {

using Goal = lftest::FakeGoal;

class ObstacleGrowth : public obstacletest::ObstacleTest {};

TEST_F(ObstacleGrowth, RockGrowsOverTheFirstColouredNeighbourInOrder) {
    // Neighbour order: above, below, right, left. Blocks, crowns and fives have no colour.
    const struct {
        // Rows are listed top first and row 0 is the bottom one, so above the rock at (1,1) is
        // (2,1), where the first case takes the 4. With block 11 there, the 5 below is next; with
        // crown 100 below as well, the 52 on the right, since a special has a colour; with 80 on
        // the right, the ball 193 on the left. A crown on the left too leaves nothing to grow
        // over.
        std::vector<std::string> rows;
        int row, col; // where the new rock stands; -1: none
    } cases[] = {
        {{"10 4 .", "3 90 2", "10 5 ."}, 2, 1},
        {{"10 11 .", "3 90 2", "10 5 ."}, 0, 1},
        {{"10 11 .", "3 90 52", "10 100 ."}, 1, 2},
        {{"10 11 .", "193 90 80", "10 100 ."}, 1, 0},
        {{"10 11 .", "100 90 80", "10 100 ."}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows[1]);
        std::vector<std::string> rows;
        for (const std::string& r : c.rows) rows.push_back(r + " . . . . . .");
        start(rows);
        goals->scores.clear();
        // Looked up before the growth, because afterwards the cell returns the new rock. The
        // reference lets the removed piece still be examined.
        BoxSprite* victim = c.row >= 0 ? at(c.row, c.col) : nullptr;
        engine::RefPtr<BoxSprite> hold(victim);
        auto* rock = dynamic_cast<RockBoxSprite*>(at(1, 1));
        ASSERT_NE(rock, nullptr);
        EXPECT_EQ(rock->makeRockNeighbour(), c.row >= 0);
        if (c.row >= 0) {
            EXPECT_EQ(at(c.row, c.col)->kind, ROCK);
            EXPECT_FALSE(victim->destroyed) << "overgrown, not broken";
            EXPECT_EQ(victim->getParent(), nullptr);
            EXPECT_FALSE(board->containsSprite(victim));
            EXPECT_FLOAT_EQ(at(c.row, c.col)->getScale(), 0.5f) << "the open effect starts small";
        }
        EXPECT_TRUE(goals->scores.empty());
        EXPECT_TRUE(goals->acquired.empty());
        settle(0.3);
        board->removeFromParent();
    }
}

TEST_F(ObstacleGrowth, NewObstaclesSetTheirGoalsBack) {
    // progress := min(progress, required) - 1, below 0 allowed, a completed goal re-opened.
    const struct {
        // Traced for required 3: progress 0 gives min(0, 3) - 1 = -1, a full 3 gives 2 and so
        // opens the goal again, and -1 goes on down to -2.
        int required, progress, after;
    } cases[] = {{3, 0, -1}, {3, 2, 1}, {3, 3, 2}, {3, -1, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        goals->goals = {{ICE, c.required, c.progress}, {ROCK, c.required, c.progress}, {1, 5, 0}};
        // Both growths have a place here: the ice at (1,0) has a rock below it and spreads right,
        // under the 2, and the rock at (0,0) takes the 1 above it.
        start({"1/40 2 . . . . . . .", "90 3 . . . . . . ."});
        const int refreshes = goals->targetRefreshes;
        ASSERT_TRUE(ObstacleLogic::makeIceNeighbour(*board));
        ASSERT_TRUE(ObstacleLogic::makeNewRock(*board));
        EXPECT_EQ(goals->goals[0].progress, c.after);
        EXPECT_EQ(goals->goals[1].progress, c.after);
        EXPECT_EQ(goals->goals[2].progress, 0) << "other goals untouched";
        // The counter runs on through the cases, so the difference is taken: one refresh for the
        // ice and one for the rock.
        EXPECT_EQ(goals->targetRefreshes - refreshes, 2);
        EXPECT_TRUE(played("music/SOUND_BLOCK_APPEAR.mp3"));
        settle(0.3);
        board->removeFromParent();
    }
}

TEST_F(ObstacleGrowth, IceSpreadsUnderTheFirstMovableNeighbourWithoutAFloor) {
    const struct {
        // The source is at (1,1) and the order is above, below, right, left. Case 2 passes the 22
        // floor above. Case 3 passes block 10 and takes the 4 below, since pending gold (131) does
        // not count as a floor. Case 4 also passes the rock below and goes right. Case 5 passes
        // the void below and the 130 floor on the right, and ends under the shell 410. Case 6 has
        // an empty cell on the right and ice on the left, so nothing is made.
        std::vector<std::string> rows;
        int row, col; // the new ice; -1: none
    } cases[] = {
        {{". 1 .", "2 1/40 3", ". 4 ."}, 2, 1},
        {{". 1/22 .", "2 1/40 3", ". 4 ."}, 0, 1},
        {{". 10 .", "2 1/40 3", ". 4/131 ."}, 0, 1},
        {{". 10 .", "2 1/40 3", ". 90 ."}, 1, 2},
        {{". 10 .", "410 1/40 3/130", ". . ."}, 1, 0},
        {{". 10 .", "30/40 1/40 0", ". . ."}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows[0] + "|" + c.rows[1] + "|" + c.rows[2]);
        std::vector<std::string> rows;
        for (const std::string& r : c.rows) rows.push_back(r + " . . . . . .");
        start(rows);
        auto* ice = dynamic_cast<IceBoxSprite*>(board->getBottom(1, 1));
        ASSERT_NE(ice, nullptr);
        EXPECT_EQ(ice->makeIceNeighbour(), c.row >= 0);
        if (c.row >= 0) {
            BoxSprite* made = board->getBottom(c.row, c.col);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->kind, ICE);
            EXPECT_EQ(board->getCellInfo(c.row, c.col)->bottomId, ICE);
        }
        settle(0.3);
        board->removeFromParent();
    }
}

TEST_F(ObstacleGrowth, InfectionReplacesItsTargetWithoutScoreOrCredit) {
    goals->goals = {{2, 5, 0}};
    // The only piece that may be infected is the 2: the 1 is under a box, the 3 on a drop
    // entrance, the 4 on a conveyor, the rock has no colour.
    start({"280 2 1/0/110 3 4/290 90 . . ."}, {}, {}, {{0, 3}});
    auto* source = dynamic_cast<InfectionBlockBoxSprite*>(at(0, 0));
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(board->infectionList.size(), 1u);
    const std::vector<BoxSprite*> candidates = source->getCanInfectBoxSprite();
    ASSERT_EQ(candidates.size(), 1u);
    BoxSprite* target = at(0, 1);
    EXPECT_EQ(candidates[0], target);
    engine::RefPtr<BoxSprite> hold(target);

    ObstacleLogic::makeNewInfection(*board);
    // The target is claimed at once through moveState 3; the replacement comes later, when the
    // flight lands.
    EXPECT_EQ(target->moveState, 3) << "claimed";
    EXPECT_EQ(source->infectRow * 9 + source->infectCol, 1);
    EXPECT_NE(board->getLayer(Board::ZORDER_EFFECT)->getChildrenCount(), 0u) << "the cloud";
    // Spit (0.5 s) and flight (0.6 s).
    settle(1.3);
    // The 1.3 s stepped above cover 0.5 + 0.6 = 1.1 s, so the cell is read after the exchange. The
    // old 2 must have left the board without being destroyed, as a destruction would score and
    // credit the open goal for 2s.
    BoxSprite* son = at(0, 1);
    ASSERT_NE(son, nullptr);
    EXPECT_EQ(son->kind, INFECTION_SON);
    EXPECT_FALSE(target->destroyed);
    EXPECT_FALSE(board->containsSprite(target));
    EXPECT_TRUE(goals->scores.empty());
    EXPECT_TRUE(goals->acquired.empty());
    EXPECT_EQ(goals->goals[0].progress, 0);
    EXPECT_TRUE(played("sounds/sound_crzk_gen.mp3"));
    EXPECT_EQ(board->getLayer(Board::ZORDER_EFFECT)->getChildrenCount(), 0u) << "the cloud is gone";
    // After its appear animation it shows its grown picture.
    settle(0.6);
    EXPECT_EQ(son->getPictureName(), "bubbles/zombie_2.png");
    EXPECT_EQ(son->getChildByName("appear_ani"), nullptr);
    EXPECT_EQ(board->getBoardState(), 0);

    // The infected piece breaks like a rock and stops growth for the move.
    board->finishMoveStep(); // a fresh move: nothing broken yet
    ASSERT_FALSE(board->wasRockBroken());
    son->destroy();
    EXPECT_TRUE(board->wasRockBroken());
}

TEST_F(ObstacleGrowth, InfectionWithoutCandidatesDoesNothing) {
    // Each piece beside the source is ruled out for its own reason: 10 is a block, the 1 lies
    // under a 120 mask and 90 is a rock. No cloud may start, and the board state must stay 0.
    start({"280 10 1/0/120 90 . . . . ."});
    ObstacleLogic::makeNewInfection(*board);
    EXPECT_EQ(board->getLayer(Board::ZORDER_EFFECT)->getChildrenCount(), 0u);
    EXPECT_EQ(board->getBoardState(), 0);
}

TEST_F(ObstacleGrowth, RecolouredBallsNeverLeaveALine) {
    // Two colours and nine balls: about four first recolourings in five make a line.
    const std::vector<std::string> rows(3, "190 191 190");
    for (long seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        start(rows, {}, {1, 2});
        // Seeding follows start, so draws made while building the board cannot shift the sequence
        // used for recolouring.
        Math::randomize(seed);
        // A copy with its own references: recolouring replaces the entries of the board's list,
        // and the old balls are examined afterwards.
        std::vector<engine::RefPtr<BoxSprite>> before(board->getPieces().begin(), board->getPieces().end());
        ObstacleLogic::disposeChangeColorBalls(*board);
        EXPECT_FALSE(board->hasMatch());
        EXPECT_EQ(board->getPieces().size(), before.size());
        for (const auto& old : before) {
            EXPECT_FALSE(board->containsSprite(old.get())) << "every ball was replaced";
            EXPECT_FALSE(old->destroyed);
        }
        for (const auto& p : board->getPieces()) EXPECT_TRUE(p->kind == CHANGE_COLOR_1 || p->kind == CHANGE_COLOR_2);
        EXPECT_TRUE(goals->scores.empty());
        settle(0.6);
        board->removeFromParent();
    }
}

TEST_F(ObstacleGrowth, RecolouringGivesUpWhenNoColourCanAvoidALine) {
    start({"190 191 192"}, {}, {4});
    // With 4 as the single colour in the pool, every choice gives the same line of three. The
    // search has to stop and accept it, so the call returning at all is part of the test.
    ObstacleLogic::disposeChangeColorBalls(*board);
    EXPECT_EQ(countKind(CHANGE_COLOR_4), 3);
    EXPECT_TRUE(board->hasMatch()) << "left for the turn processing to clear";
}

TEST_F(ObstacleGrowth, RecolouringPlaysItsAnimationOnlyOnMovableCells) {
    // The animation number follows the colour by no fixed step: 5 has 0, 1 has 4 and 6 has 3. In
    // the last row the 120 mask makes the cell unmovable, and the ball still changes but without
    // an animation.
    const struct {
        const char* token;
        int kind;
        bool animated;
        const char* animation;
    } cases[] = {
        {"190", CHANGE_COLOR_5, true, "anim_huanseqiu_0"},
        {"190", CHANGE_COLOR_1, true, "anim_huanseqiu_4"},
        {"190", CHANGE_COLOR_6, true, "anim_huanseqiu_3"},
        {"190/0/120", CHANGE_COLOR_2, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        start({std::string(c.token) + " . . . . . . . ."});
        BoxSprite* made = ObstacleLogic::changeColorSprite(*board, at(0, 0), static_cast<CandyAndTargetID>(c.kind));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(at(0, 0), made);
        EXPECT_EQ(made->kind, c.kind);
        engine::Node* player = nullptr;
        // The animation is a child of the board, not of the new ball, so it needs a position of
        // its own at the cell's centre.
        for (engine::Node* child : board->getChildren())
            if (dynamic_cast<qc::AnimationPlayer*>(child)) player = child;
        EXPECT_EQ(player != nullptr, c.animated);
        if (player) {
            EXPECT_EQ(player->getName(), c.animation);
        }
        if (player) {
            EXPECT_EQ(player->getLocalZOrder(), 10);
            EXPECT_EQ(player->getPosition(), BoxSprite::cellCenter(0, 0));
        }
        settle(0.6);
        if (c.animated) {
            EXPECT_EQ(board->getChildByName(c.animation), nullptr) << "removed when it ends";
        }
        board->removeFromParent();
    }
}

} // namespace
