// Starting a level: the opening fill, its attempt cap, and the pan over the boards.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayScenario.h"
#include "board/Board.h"
#include "board/Level.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

struct OpeningCase {
    const char* name;
    int boards;
    bool fixedPieces; // a few pieces placed by the file
    int colours = 6;  // equal weights; with four a line-free fill takes thousands of attempts
};

class OpeningFill : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningFill, LeavesNoLineAndNoEmptyCell) {
    const OpeningCase& c = GetParam();
    for (long seed = 1; seed <= 8; ++seed) {
        LevelBuilder b = LevelBuilder::plain();
        b.colors.clear();
        for (int colour = 1; colour <= c.colours; ++colour) b.colors.push_back({colour, 20});
        for (int slot = 1; slot < c.boards; ++slot) b.addBoard(slot, slot);
        if (c.fixedPieces) {
            b.boards[0]->cell(0, 0).piece = 2;
            b.boards[0]->cell(0, 1).piece = 2;
            b.boards[0]->cell(4, 4).piece = ROCK;
        }
        PlayScenario s;
        ASSERT_TRUE(s.load(b, seed));
        ASSERT_TRUE(s.startOnly(true)) << c.name << " seed " << seed;
        for (int slot = 0; slot < c.boards; ++slot) {
            Board& board = s.board(slot);
            EXPECT_FALSE(board.hasMatch()) << c.name << " seed " << seed << " board " << slot;
            for (int i = 0; i < 81; ++i) EXPECT_NE(board.getCandy(i / 9, i % 9), nullptr) << "cell " << i;
        }
        if (c.fixedPieces) {
            EXPECT_EQ(s.board(0).getCandy(4, 4)->kind, ROCK);
        }
        EXPECT_TRUE(s.controller().openingPieces.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningFill,
                         ::testing::Values(OpeningCase{"one board", 1, false}, OpeningCase{"three boards", 3, false},
                                           OpeningCase{"file pieces stay", 1, true},
                                           OpeningCase{"four colours", 1, false, 4}));

TEST(OpeningFill, GivesUpWhenNoLineFreeFillExists) {
    // One colour only: every fill lines up. A small limit keeps the test quick.
    LevelController::setOpeningFillAttemptLimit(500);
    LevelBuilder b;
    b.addColor(3, 100);
    b.addBoard(0, 0).entrancesAlongTop();
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    EXPECT_FALSE(s.startOnly(true));
    EXPECT_FALSE(s.controller().getStartFailure().empty());
    s.step(120);
    EXPECT_FALSE(s.controller().isStarted());
    EXPECT_TRUE(s.board().isBusy);
    LevelController::setOpeningFillAttemptLimit(0);
}

// The attempts are one budget for the whole level: boards 0-4 take one fill each (a single open
// cell cannot line up), so the hopeless board 5 gets what is left, not a budget of its own.
TEST(OpeningFill, AttemptsAreSharedByAllBoards) {
    LevelController::setOpeningFillAttemptLimit(300);
    LevelBuilder b;
    b.addColor(3, 100);
    for (int id = 0; id < 6; ++id) {
        LevelBoard& board = b.addBoard(id, id);
        if (id == 5) continue;
        for (int i = 0; i < 81; ++i) board.cells[i / 9][i % 9] = LevelCell::voidCell();
        board.cell(4, 4) = LevelCell{};
    }
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    EXPECT_FALSE(s.startOnly(true));
    EXPECT_EQ(s.controller().openingFillAttempts, 300);
    EXPECT_NE(s.controller().getStartFailure().find("board 5"), std::string::npos) << s.controller().getStartFailure();
    LevelController::setOpeningFillAttemptLimit(0);
}

TEST(StartPan, LastBoardFirstThenBackToBoardZero) {
    LevelBuilder b = LevelBuilder::plain();
    // A board box goal with its box on board 0 keeps play there once the pan is over.
    b.goals = {{20, 1}};
    b.boards[0]->cell(0, 0).bottom = 20;
    b.addBoard(1, 1);
    b.addBoard(2, 2);
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.startOnly(true));
    LevelController& c = s.controller();
    auto at = [&](int slot) {
        const engine::Vec2 p = c.boardsNode->getPosition();
        return std::abs(p.x - LevelController::viewX(slot)) < 0.01f && std::abs(p.y - LevelController::viewY(slot)) < 0.01f;
    };
    EXPECT_TRUE(at(2));
    EXPECT_TRUE(s.board(0).isBusy && s.board(1).isBusy && s.board(2).isBusy);

    struct Mark {
        int frame; // frames since the start, 60 a second
        int slot;  // where the view is then
    };
    // 0.5 s wait, 1 s to board 1, 0.3 s wait, 1 s to board 0, 0.3 s wait.
    const Mark marks[] = {{30, 2}, {90, 1}, {108, 1}, {168, 0}, {180, 0}};
    int frame = 0;
    for (const Mark& m : marks) {
        s.step(m.frame - frame);
        frame = m.frame;
        EXPECT_TRUE(at(m.slot)) << "frame " << m.frame << " x " << c.boardsNode->getPositionX();
    }
    EXPECT_TRUE(s.board(0).isBusy) << "still in the last 0.3 s wait";
    EXPECT_FALSE(c.isStarted());
    s.step(8); // past 3.1 s
    EXPECT_TRUE(c.isStarted());
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(s.board(slot).isBusy) << slot;
    EXPECT_TRUE(s.board(0).touchEnabled);
    EXPECT_EQ(c.currentBoardId, 0);
    s.step(30);
    EXPECT_EQ(c.currentBoardId, 0);
}

TEST(StartPan, OneBoardStartsAfterHalfASecond) {
    PlayScenario s;
    ASSERT_TRUE(s.load(LevelBuilder::plain()));
    ASSERT_TRUE(s.startOnly(true));
    s.step(29);
    EXPECT_FALSE(s.controller().isStarted());
    s.step(2);
    EXPECT_TRUE(s.controller().isStarted());
    EXPECT_EQ(s.controller().boardsNode->getPosition(), engine::Vec2(0.f, 0.f));
}

} // namespace
