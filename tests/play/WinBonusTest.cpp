// The end-of-level bonus: each move left turns one normal piece into a line special that goes off;
// with fewer normal pieces than moves the rest of the moves stay on the counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/HeadlessPlayLayer.h"
#include "play/LevelController.h"
#include "support/BoardPrinter.h"
#include "support/PlayScenario.h"

using playtest::PlayScenario;

namespace {

struct BonusCase {
    const char* name;
    int moves;
    int normalPieces; // on a board of rocks, none lined up
    int movesLeftAfter;
};

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class WinBonus : public ::testing::TestWithParam<BonusCase> {};

int count(Board& board, bool (*is)(int)) {
    int n = 0;
    for (const auto& p : board.getPieces()) n += !p->destroyed && is(p->kind);
    return n;
}

bool isLine(int kind) { return CandyKind::isVertical(kind) || CandyKind::isHorizontal(kind); }

TEST_P(WinBonus, MovesLeftBecomeLineSpecialsThatGoOff) {
    const BonusCase& bc = GetParam();
    LevelBuilder b = LevelBuilder::plain();
    b.setMoves(bc.moves);
    b.goals.clear(); // nothing to collect: won at the first rest
    LevelBoard& board = *b.boards[0];
    board.entrances.clear();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) board.cell(r, c).piece = ROCK;
    // Far apart, in different colours: no line, and no special takes another piece with it.
    const int corners[6][2] = {{0, 0}, {0, 8}, {8, 0}, {8, 8}, {4, 0}, {4, 8}};
    for (int i = 0; i < bc.normalPieces; ++i) board.cell(corners[i][0], corners[i][1]).piece = i + 1;

    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    auto* layer = static_cast<HeadlessPlayLayer*>(s.controller().playLayer);
    layer->playOutWin = true;
    ASSERT_TRUE(s.start(false));
    LevelController& c = s.controller();
    int mostLines = 0;
    for (int i = 0; i < 1200 && layer->record().winLayerShown == 0; ++i) {
        s.step(1);
        mostLines = std::max(mostLines, count(s.board(), isLine));
    }
    ASSERT_EQ(layer->record().winLayerShown, 1);
    EXPECT_TRUE(c.winProcessed);
    EXPECT_EQ(c.movesLeft, bc.movesLeftAfter);
    const int converted = bc.moves - bc.movesLeftAfter;
    EXPECT_EQ(mostLines, converted) << "every converted piece was a line special at the same time";
    EXPECT_EQ(count(s.board(), isLine), 0) << "the specials went off\n" << BoardPrinter::pieces(s.board());
}

INSTANTIATE_TEST_SUITE_P(Table, WinBonus,
                         ::testing::Values(BonusCase{"fewerPiecesThanMoves", 7, 4, 3},
                                           BonusCase{"fewerMovesThanPieces", 3, 6, 0},
                                           BonusCase{"noNormalPiece", 5, 0, 5}),
                         [](const ::testing::TestParamInfo<BonusCase>& i) { return std::string(i.param.name); });

} // namespace
