// Destruction: score, goal credit and its flight, the pending-removal hold, neighbour hits.

#include "PieceTestSupport.h"

#include "board/pieces/BombBoxSprite.h"
#include "board/pieces/ColorBoxSprite.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Goal = lftest::FakeGoal;

// Each test gets a fresh board and level control through f. What a destruction did is read from
// two places: the lists the level control records (scores, acquired, tasks) and the nodes on its
// form, where a label is the score number and a sprite is a picture flying to a goal.
class PieceDestroy : public ::testing::Test {
protected:
    piecetest::BoardFixture f;

    // Returns the first label found, so a test that destroys several pieces has to empty the form
    // in between or it reads an older number.
    engine::Label* scoreLabel() {
        for (engine::Node* child : f.level->form->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return nullptr;
    }
    int formPictures() {
        int n = 0;
        for (engine::Node* child : f.level->form->getChildren()) n += dynamic_cast<BoxSprite*>(child) != nullptr;
        return n;
    }
};

TEST_F(PieceDestroy, ScoreIsCappedAt900AndShown) {
    const struct {
        // 2000 is cut to 900, 900 is the edge that passes unchanged, and 0 is still reported to
        // the level control as a score but puts up no label.
        int value;
        int added;
        bool shown;
    } cases[] = {{2000, 900, true}, {900, 900, true}, {15, 15, true}, {0, 0, false}};
    int col = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        f.level->scores.clear();
        f.level->form->removeAllChildren();
        BoxSprite* piece = f.put(COLOR_2, 0, col++);
        piece->scoreValue = c.value;
        piece->destroy();
        EXPECT_EQ(f.level->scores, std::vector<int>{c.added});
        engine::Label* label = scoreLabel();
        ASSERT_EQ(label != nullptr, c.shown);
        if (label) {
            EXPECT_EQ(label->getString(), std::to_string(c.added));
            EXPECT_EQ(label->getFontFile(), "fonts/san.ttf");
            EXPECT_EQ(label->getTextColor(), ColorBoxSprite::getColortype(COLOR_2));
            EXPECT_EQ(label->getLocalZOrder(), 10000);
        }
    }
}

TEST_F(PieceDestroy, DestructionIsNotRepeated) {
    BoxSprite* piece = f.put(COLOR_1, 4, 4);
    // The first call takes the piece off the board; this reference keeps the second call on a live
    // object.
    engine::RefPtr<BoxSprite> hold(piece);
    piece->destroy();
    piece->destroy();
    EXPECT_EQ(f.level->scores.size(), 1u);
    EXPECT_EQ(f.level->tasks, std::vector<int>{COLOR_1});
}

TEST_F(PieceDestroy, GoalCreditByKind) {
    const struct {
        const char* what;
        int kind;
        std::vector<Goal> goals;
        bool countsForGoals;
        bool allReached;
        // The ids credited, in order. VERTICAL_3 counts as plain colour 3 for a colour goal and as
        // its own kind, 52, for a vertical goal; with both open it credits 3, then 52, and two
        // pictures fly. A score goal is offered kind 4 but gets no picture.
        std::vector<int> acquired;
        int pictures;
    } cases[] = {
        {"colour goal takes a special of its colour as the colour", VERTICAL_3, {{3, false}}, true, false, {3}, 1},
        {"vertical goal takes the special itself", VERTICAL_3, {{TARGET_VERTICAL, false}}, true, false, {52}, 1},
        {"both goals", VERTICAL_3, {{3, false}, {TARGET_VERTICAL, false}}, true, false, {3, 52}, 2},
        {"horizontal and bomb goals", HORIZONTAL_1, {{TARGET_HORIZONTAL, false}, {TARGET_BOMB, false}}, true, false, {60}, 1},
        {"bomb goal", BOMB_6, {{TARGET_BOMB, false}}, true, false, {75}, 1},
        {"exact kind", SHELL, {{SHELL, false}}, true, false, {SHELL}, 1},
        {"other colour", COLOR_2, {{3, false}}, true, false, {}, 0},
        {"complete goal gets nothing", COLOR_3, {{3, true}}, true, false, {}, 0},
        {"no credit when not counted", COLOR_3, {{3, false}}, false, false, {}, 0},
        {"no credit once every goal is reached", COLOR_3, {{3, false}}, true, true, {}, 0},
        {"score goal is offered the kind", COLOR_4, {{TARGET_SCORE, false}}, true, false, {COLOR_4}, 0},
    };
    int cell = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.level->acquired.clear();
        f.level->scores.clear();
        f.level->form->removeAllChildren();
        f.level->icons.clear();
        f.level->goals = c.goals;
        f.level->allReached = c.allReached;
        // Each case has a cell of its own, nine to a row: the tenth, with cell 9, stands in row 9
        // / 9 = 1, column 9 % 9 = 0.
        BoxSprite* piece = f.put(static_cast<CandyAndTargetID>(c.kind), cell / 9, cell % 9);
        ++cell;
        piece->countsForGoals = c.countsForGoals;
        piece->destroy();
        // The same 10 points are expected in every case: the score depends neither on the credit,
        // nor on countsForGoals, nor on the goals being reached.
        EXPECT_EQ(f.level->scores, std::vector<int>{10});
        EXPECT_EQ(f.level->acquired, c.acquired);
        EXPECT_EQ(formPictures(), c.pictures);
    }
}

TEST_F(PieceDestroy, ColourGoalFlightCarriesThePlainColour) {
    f.level->goals = {{3, false}};
    f.put(VERTICAL_3, 2, 2)->destroy();
    BoxSprite* picture = nullptr;
    for (engine::Node* child : f.level->form->getChildren())
        if (auto* p = dynamic_cast<BoxSprite*>(child)) picture = p;
    ASSERT_NE(picture, nullptr);
    // The picture shows what the goal asked for, not what was destroyed, so the special flies as a
    // plain 3.
    EXPECT_EQ(picture->kind, COLOR_3);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.608f);
    engine::RefPtr<BoxSprite> hold(picture);

    // The flight lasts 1.2 s to 1.5 s; then the sound, the icon's pop and the goal refresh.
    engine::AudioEngine::clearRecordedCalls();
    // The flight's length varies, so the wait takes the longest one, 1.5 s, and adds 0.2 s for the
    // icon's pop and the refresh: 1.7 s together.
    f.frames.stepSeconds(1.5 + 0.15 + 0.05);
    EXPECT_EQ(picture->getParent(), nullptr);
    const auto& sounds = engine::AudioEngine::recordedCalls();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& s) {
        return s.find("sounds/sound_goals.mp3") != std::string::npos;
    }));
    EXPECT_EQ(f.level->targetRefreshes, 1);
    EXPECT_FLOAT_EQ(f.level->icons[0]->getScale(), 0.75f);
}

TEST_F(PieceDestroy, NoGoalPanelStillCredits) {
    // Without the panel there is no picture to fly, but the goal counts all the same: a goal
    // must not depend on a form having loaded.
    f.level->goals = {{1, false}};
    f.level->formOpen = false;
    f.put(COLOR_1, 0, 0)->destroy();
    EXPECT_EQ(f.level->acquired, std::vector<int>{1});
    EXPECT_EQ(f.level->scores, std::vector<int>{10});
}

TEST_F(PieceDestroy, DeathAnimationOnlyWhenNoUnfinishedGoalWantsTheKind) {
    const struct {
        // An open goal for the kind puts the flight in place of the death effect, hence 0. A
        // finished goal, or one for another colour, leaves the effect, hence 1. The last case has
        // no goals and is kept quiet by showEffects alone.
        std::vector<Goal> goals;
        bool showEffects;
        int deathAnimations;
    } cases[] = {
        {{{COLOR_5, false}}, true, 0}, {{{COLOR_5, true}}, true, 1}, {{{COLOR_2, false}}, true, 1}, {{}, false, 0}};
    int col = 0;
    for (const auto& c : cases) {
        // No frame runs between the cases, so earlier effects can still be on the board; the
        // difference leaves them out.
        const int before = f.boardChildrenNamed("anim_5_");
        f.level->goals = c.goals;
        BoxSprite* piece = f.put(COLOR_5, 1, col++);
        piece->showEffects = c.showEffects;
        piece->destroy();
        EXPECT_EQ(f.boardChildrenNamed("anim_5_") - before, c.deathAnimations) << col;
    }
}

TEST_F(PieceDestroy, HeldUntilRemovedAfterHideDelay) {
    BoxSprite* piece = f.put(COLOR_1, 3, 3);
    // The delay holds back the removal, not the hiding: the piece is invisible after one frame yet
    // stays in the node tree until 0.3 s have passed. At 60 frames a second that is 0.3 * 60 = 18
    // frames, stepped below as 1 + 16 + 1.
    piece->hideDelay = 0.3f;
    engine::RefPtr<BoxSprite> watch(piece);
    piece->destroy();

    EXPECT_TRUE(piece->destroyed);
    EXPECT_EQ(f.board->getCandy(3, 3), nullptr);
    EXPECT_FALSE(f.board->containsSprite(piece));
    ASSERT_EQ(f.board->getPendingRemoval().size(), 1u);
    EXPECT_EQ(f.board->getPendingRemoval()[0].get(), piece);

    f.frames.step(1);
    EXPECT_FALSE(piece->isVisible());
    EXPECT_NE(piece->getParent(), nullptr);
    f.frames.step(16); // 0.3 s is frame 18
    EXPECT_EQ(f.board->getPendingRemoval().size(), 1u);
    f.frames.step(1);
    EXPECT_TRUE(f.board->getPendingRemoval().empty());
    EXPECT_EQ(piece->getParent(), nullptr);
    // The one reference left is the test's own, which shows that the board, the pending list and
    // the node tree have all let go.
    EXPECT_EQ(watch->getReferenceCount(), 1u);
}

TEST_F(PieceDestroy, NeighbourHitsAroundAColouredPiece) {
    // Around (4, 4): a rock above, a strength-4 block below, a shell right, a colour left (kept).
    BoxSprite* rock = f.put(ROCK, 5, 4);
    BoxSprite* block = f.put(BLOCK_4, 3, 4);
    BoxSprite* shell = f.put(SHELL, 4, 5);
    BoxSprite* color = f.put(COLOR_6, 4, 3);
    BoxSprite* crown = f.put(CROWN, 6, 4); // two away: untouched
    // A box over the left neighbour (a box over the rock would take the rock's hit), ice under
    // the piece itself.
    BoxSprite* box = f.board->createTopSprite(TBOX_4);
    // Position and cell number are set by hand here and must agree, since the checks below read
    // both the sprite's kind and the cell's topId.
    box->setPos(4, 3);
    f.board->getCellInfo(4, 3)->topId = TBOX_4;
    BoxSprite* ice = f.board->createBottomSprite(ICE);
    ice->setPos(4, 4);
    f.board->getCellInfo(4, 4)->bottomId = ICE;
    engine::RefPtr<BoxSprite> holds[] = {rock, block, shell, color, crown, box, ice};

    f.put(COLOR_1, 4, 4)->destroy();

    EXPECT_TRUE(rock->destroyed);
    EXPECT_TRUE(shell->destroyed);
    EXPECT_FALSE(block->destroyed);
    EXPECT_EQ(block->kind, BLOCK_3);
    EXPECT_FALSE(color->destroyed);
    EXPECT_FALSE(crown->destroyed);
    // The box took the hit in place of the colour under it and lost one layer, in the sprite and
    // in the cell alike.
    EXPECT_EQ(box->kind, TBOX_3);
    EXPECT_EQ(f.board->getCellInfo(4, 3)->topId, TBOX_3);
    EXPECT_TRUE(ice->destroyed);
    EXPECT_EQ(f.board->getCellInfo(4, 4)->bottomId, 0);
    EXPECT_TRUE(f.board->wasRockBroken());
    EXPECT_TRUE(f.board->wasIceBroken());
}

TEST_F(PieceDestroy, PendingGoldIsLaidUnderTheDestroyedPiece) {
    // Set as a bare cell value, with no sprite. Destroying the piece above it creates the floor
    // sprite and turns the value into GOLDEN_FLOOR.
    f.board->getCellInfo(2, 7)->bottomId = GOLDEN_FLOOR_PENDING;
    f.put(COLOR_2, 2, 7)->destroy();
    BoxSprite* gold = f.board->getBottom(2, 7);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->kind, GOLDEN_FLOOR);
    EXPECT_FLOAT_EQ(gold->getScale(), 0.8f);
    EXPECT_EQ(f.board->getCellInfo(2, 7)->bottomId, GOLDEN_FLOOR);
    EXPECT_NE(std::find(f.level->acquired.begin(), f.level->acquired.end(), GOLDEN_FLOOR), f.level->acquired.end());
}

TEST_F(PieceDestroy, FlyToACellThenPlainDestruction) {
    auto* piece = dynamic_cast<ColorBoxSprite*>(f.put(COLOR_3, 0, 0));
    ASSERT_NE(piece, nullptr);
    engine::RefPtr<BoxSprite> hold(piece);
    // The argument is a cell number, row * 9 + column, here 2 * 9 + 5 = 23. The piece first flies
    // there with moveState 2 and is destroyed on arrival, so no score is recorded yet.
    piece->destroy(2 * 9 + 5);
    EXPECT_EQ(piece->moveState, 2);
    EXPECT_TRUE(f.level->scores.empty());
    f.frames.stepSeconds(0.2);
    EXPECT_EQ(piece->getPosition(), BoxSprite::cellCenter(2, 5));
    EXPECT_TRUE(piece->destroyed);
    EXPECT_EQ(f.level->scores, std::vector<int>{10});
    EXPECT_EQ(scoreLabel(), nullptr);
}

TEST_F(PieceDestroy, ChangeIntoAnotherKind) {
    auto* piece = dynamic_cast<ColorBoxSprite*>(f.put(COLOR_4, 6, 2));
    ASSERT_NE(piece, nullptr);
    engine::RefPtr<BoxSprite> hold(piece);
    // The bomb already stands in the cell when the call returns. The old piece counts as
    // destroyed, and the score is 50 instead of the 10 of a plain destruction.
    BoxSprite* made = piece->changeBoxSprite(BOMB_4, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind, BOMB_4);
    EXPECT_EQ(f.board->getCandy(6, 2), made);
    EXPECT_TRUE(piece->destroyed);
    EXPECT_EQ(f.level->scores, std::vector<int>{50});
    EXPECT_EQ(scoreLabel(), nullptr); // the base destruction shows no number
}

TEST_F(PieceDestroy, BombShakesTheSceneAndPutsItBack) {
    // Starting from the origin lets the position read during the shake be taken as the offset
    // itself.
    f.scene->setPosition(0.f, 0.f);
    f.put(BOMB_1, 4, 4)->destroy();
    EXPECT_TRUE(f.scene->isScheduled("updateShake"));
    f.frames.step(2);
    const engine::Vec2 shaken = f.scene->getPosition();
    EXPECT_GE(std::abs(shaken.x), 1.f);
    EXPECT_LE(std::abs(shaken.x), 3.f);
    EXPECT_GE(std::abs(shaken.y), 1.f);
    EXPECT_LE(std::abs(shaken.y), 4.f);
    // After the shake the scene must be back exactly at its start, with the update unscheduled; a
    // remainder would leave everything on the scene shifted.
    f.frames.stepSeconds(0.35);
    EXPECT_EQ(f.scene->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_FALSE(f.scene->isScheduled("updateShake"));
}

} // namespace
