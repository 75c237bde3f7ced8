// Pre-level props: each flies onto a piece of its colour and turns it into the prop's kind, with
// touches off while they are delivered; the extra moves count at once, delivered or not (without
// the panel's moves label there is nowhere to fly).
#include <gtest/gtest.h>

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "support/BoardPrinter.h"
#include "support/PlayScenario.h"

using playtest::PlayScenario;

namespace {

int piecesOfKind(Board& board, int kind) {
    int n = 0;
    for (const auto& p : board.getPieces()) n += !p->destroyed && p->kind == kind;
    return n;
}

TEST(PreLevelProps, EachLandsOnAPieceOfItsColourAndExtraMovesCountAtOnce) {
    LevelBuilder b = LevelBuilder::plain();
    b.setMoves(10);
    playtest::fillPattern(*b.boards[0]);
    PlayScenario s;
    ASSERT_TRUE(s.load(b));
    ASSERT_TRUE(s.start(false));
    LevelController& c = s.controller();
    GamePlayLayer* layer = c.playLayer;
    const int bombsBefore = piecesOfKind(s.board(), BOMB_1);
    const int linesBefore = piecesOfKind(s.board(), HORIZONTAL_3);

    layer->useProps({BOMB_1, HORIZONTAL_3, PLUS_THREE_MOVES}, true);
    EXPECT_EQ(c.movesLeft, 13);
    EXPECT_FALSE(layer->isAllTouchEnabled()) << "no touches while the props are delivered";
    s.step(60 * 2.6);
    EXPECT_TRUE(layer->isAllTouchEnabled());
    EXPECT_EQ(piecesOfKind(s.board(), BOMB_1), bombsBefore + 1) << BoardPrinter::pieces(s.board());
    EXPECT_EQ(piecesOfKind(s.board(), HORIZONTAL_3), linesBefore + 1) << BoardPrinter::pieces(s.board());
    EXPECT_EQ(c.movesLeft, 13);

    // Bought later (not at the start), the extra moves are the buyer's business: nothing is added.
    layer->useProps({PLUS_THREE_MOVES}, false);
    EXPECT_EQ(c.movesLeft, 13);
}

} // namespace
