// The move cycle as the level controller drives it: cascade scoring, the combo celebration, the
// five-moves warning, the end-of-move outcomes and the move past a board without cells to play.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/PlayScenario.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/HeadlessPlayLayer.h"
#include "play/LevelController.h"

using playtest::PlayScenario;

namespace {

// Columns 0-3 of a board (the rest void), laid out so that the swap of (2,1) with (2,0) lines up
// three 1s in column 0 and the falls that follow line up three 2s in row 0 and then three 3s in
// row 0 (columns 1-3), and nothing else. The fillers keep columns 0/2 in 5-6 and 1/3 in 1-2.
LevelBuilder cascadeLevel() {
    LevelBuilder b;
    b.setMoves(20).addGoal(6, 100);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    LevelBoard& board = b.addBoard(0, 0);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if (c > 3) {
                board.cell(r, c) = LevelCell::voidCell();
                continue;
            }
            const int filler = (c % 2 == 0 ? 5 : 1) + r % 2;
            board.cell(r, c).piece = filler;
        }
    const int layout[][3] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 4}, {3, 0, 2}, {0, 1, 2}, {1, 1, 3},
                             {2, 1, 1}, {0, 2, 2}, {1, 2, 3}, {0, 3, 3}};
    for (const auto& cell : layout) board.cell(cell[0], cell[1]).piece = cell[2];
    return b;
}

TEST(MoveCycle, CascadesScoreByWaveAndEndAtTwentyFive) {
    PlayScenario s;
    ASSERT_TRUE(s.load(cascadeLevel()));
    ASSERT_TRUE(s.start(false));
    LevelController& c = s.controller();
    ASSERT_FALSE(s.board().hasMatch());

    const sim::SwapOutcome swap = s.game().swap({2, 1, 2, 0});
    ASSERT_TRUE(swap.accepted) << "code " << swap.code;
    EXPECT_EQ(c.pieceScore, 10);

    // (piece score, score) each time a wave has been removed: 10 a piece, then 15, then 20.
    std::vector<std::pair<int, int>> waves;
    int lastPieceScore = c.pieceScore;
    for (int i = 0; i < 3600; ++i) {
        s.step(1);
        if (c.pieceScore != lastPieceScore) {
            waves.emplace_back(c.pieceScore, c.score);
            lastPieceScore = c.pieceScore;
        }
        if (c.isSettled) break;
    }
    ASSERT_TRUE(c.isSettled);
    const std::vector<std::pair<int, int>> expected{{15, 20}, {20, 50}, {25, 90}};
    EXPECT_EQ(waves, expected);
    EXPECT_EQ(c.pieceScore, 25);
    EXPECT_EQ(c.movesLeft, 19);
    auto* layer = static_cast<HeadlessPlayLayer*>(c.playLayer);
    EXPECT_EQ(layer->record().combos, std::vector<int>{3});
    EXPECT_EQ(c.comboCount, 0);
}

TEST(MoveCount, FiveMovesWarningOnlyOnce) {
    PlayScenario s;
    ASSERT_TRUE(s.load(LevelBuilder::plain()));
    ASSERT_TRUE(s.start(true));
    LevelController& c = s.controller();
    auto* layer = static_cast<HeadlessPlayLayer*>(c.playLayer);
    c.movesLeft = 7;
    c.reduceMoveCount();
    EXPECT_EQ(layer->record().lowMovesWarnings, 0);
    c.reduceMoveCount(); // 6 -> 5
    EXPECT_EQ(layer->record().lowMovesWarnings, 1);
    EXPECT_EQ(c.movesLeft, 5);
    c.buyMoreMoves();
    EXPECT_EQ(c.movesLeft, 10);
    while (c.movesLeft > 5) c.reduceMoveCount();
    EXPECT_EQ(layer->record().lowMovesWarnings, 1);
    c.movesLeft = 0;
    c.reduceMoveCount();
    EXPECT_EQ(c.movesLeft, 0);
}

struct OutcomeCase {
    bool goalsReached;
    int movesLeft;
    int winShown, moreFormShown;
};

class EndOfMove : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(EndOfMove, WinBeatsOutOfMoves) {
    const OutcomeCase& oc = GetParam();
    PlayScenario s;
    ASSERT_TRUE(s.load(LevelBuilder::plain()));
    LevelController& c = s.controller();
    c.movesLeft = oc.movesLeft;
    if (oc.goalsReached)
        for (LevelTarget& t : c.targets) t.progress = t.required;
    ASSERT_TRUE(s.start(true));
    s.step(3);
    auto* layer = static_cast<HeadlessPlayLayer*>(c.playLayer);
    EXPECT_EQ(layer->record().winShown, oc.winShown);
    EXPECT_EQ(layer->record().moreFormShown, oc.moreFormShown);
    EXPECT_EQ(c.levelOver, oc.winShown + oc.moreFormShown > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, EndOfMove,
                         ::testing::Values(OutcomeCase{true, 0, 1, 0}, OutcomeCase{false, 0, 0, 1},
                                           OutcomeCase{true, 5, 1, 0}, OutcomeCase{false, 5, 0, 0}));

TEST(NextBoard, BoardWithTwoCellsIsPassedWithoutGoalChecks) {
    LevelBuilder b;
    b.setMoves(20).addGoal(1, 5);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    LevelBoard& passage = b.addBoard(0, 0);
    for (int i = 2; i < 81; ++i) passage.cell(i / 9, i % 9) = LevelCell::voidCell();
    b.addBoard(1, 1).entrancesAlongTop();

    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    LevelController& c = s.controller();
    c.movesLeft = 0; // out of moves: only a playable board may say so
    ASSERT_TRUE(s.startOnly(true));
    auto* layer = static_cast<HeadlessPlayLayer*>(c.playLayer);
    int frames = 0;
    while (c.currentBoardId == 0 && frames < 600) {
        s.step(1);
        ++frames;
    }
    ASSERT_EQ(c.currentBoardId, 1);
    EXPECT_EQ(c.currentSlot, 1);
    EXPECT_EQ(layer->record().moreFormShown, 0);
    EXPECT_EQ(layer->record().winShown, 0);
    EXPECT_TRUE(s.board(1).isBusy) << "the 1.2 s pan owns the new board";

    s.step(72); // 1.2 s
    EXPECT_FALSE(s.board(1).isBusy);
    EXPECT_TRUE(s.board(1).touchEnabled);
    EXPECT_FALSE(s.board(0).touchEnabled);
    EXPECT_EQ(c.boardsNode->getPosition(), engine::Vec2(LevelController::viewX(1), LevelController::viewY(1)));
    ASSERT_TRUE(s.waitSettled());
    EXPECT_EQ(layer->record().moreFormShown, 1);
}

TEST(EndOfMove, DeadBoardIsReshuffled) {
    // The pattern has no swap that makes a line; no entrances, so nothing else moves.
    LevelBuilder b;
    b.setMoves(20).addGoal(1, 100);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    playtest::fillPattern(b.addBoard(0, 0));
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.start(false));
    // The pieces trade cells 0.3 s into the exchange and are back at rest 0.3 s later; looking in
    // between, no line the reshuffle made has been cleared yet.
    s.step(24);
    Board& board = s.board();
    int moved = 0;
    int counts[7] = {}, before[7] = {};
    for (int i = 0; i < 81; ++i) {
        BoxSprite* piece = board.getCandy(i / 9, i % 9);
        ASSERT_NE(piece, nullptr);
        ++counts[CandyKind::colorOf(piece->kind)];
        ++before[playtest::patternColor(i / 9, i % 9)];
        if (piece->kind != playtest::patternColor(i / 9, i % 9)) ++moved;
    }
    EXPECT_GT(moved, 0);
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(counts[c], before[c]) << "colour " << c; // pieces only trade cells
}

TEST(EndOfMove, WinPlaysOutToTheResult) {
    LevelBuilder b = LevelBuilder::plain();
    b.goals.clear(); // nothing to collect: won at the first rest
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    auto* layer = static_cast<HeadlessPlayLayer*>(s.controller().playLayer);
    layer->playOutWin = true;
    ASSERT_TRUE(s.start(true));
    LevelController& c = s.controller();
    for (int i = 0; i < 600 && layer->record().winLayerShown == 0; ++i) s.step(1);
    EXPECT_EQ(layer->record().winShown, 1);
    EXPECT_TRUE(c.afterWinStarted);
    EXPECT_TRUE(c.winProcessed);
    EXPECT_EQ(layer->record().superTimeCalls, 1);
    EXPECT_EQ(layer->record().winLayerShown, 1);
    EXPECT_FALSE(c.isStarted()) << "the frame update stops with the result";
    EXPECT_FALSE(s.board().touchEnabled);
}

TEST(Goals, PercentOfALevelWithoutGoalsIsComplete) {
    LevelBuilder b = LevelBuilder::plain();
    b.goals.clear();
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    EXPECT_FLOAT_EQ(s.controller().getTargetCountPersent(), 1.f);
    EXPECT_TRUE(s.controller().isGoalAttainment());
}

TEST(Goals, PercentCountsUpToWhatEachGoalNeeds) {
    LevelBuilder b = LevelBuilder::plain();
    b.goals = {{1, 10}, {2, 30}};
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    LevelController& c = s.controller();
    c.targets[0].progress = 25; // over-collected: counts as 10
    c.targets[1].progress = 10;
    EXPECT_FLOAT_EQ(c.getTargetCountPersent(), 20.f / 40.f);
    c.onCandyAcquired(COLOR_1); // complete goals take nothing more
    EXPECT_EQ(c.targets[0].progress, 25);
    c.onCandyAcquired(static_cast<CandyAndTargetID>(61)); // a horizontal special of colour 2
    EXPECT_EQ(c.targets[1].progress, 11);
}

} // namespace
