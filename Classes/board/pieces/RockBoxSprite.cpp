// RockBoxSprite: one hit; grows after a move in which no rock broke.

#include "board/pieces/RockBoxSprite.h"

#include "board/grid/Board.h"
#include "board/obstacles/ObstacleLogic.h"
#include "engine/IntervalActions.h"

// Marks each rock break on the board and, on request, grows over one coloured neighbour. Growth
// takes the neighbour out first, then makes a new rock in the same cell and sets the rock goal
// back.
RockBoxSprite* RockBoxSprite::create() { return makePiece<RockBoxSprite>(); }

bool RockBoxSprite::isMovable() { return false; }
bool RockBoxSprite::isBreakable() { return true; }
bool RockBoxSprite::isDropable() { return true; }
bool RockBoxSprite::isDestroyable() { return true; }

bool RockBoxSprite::initWithType(CandyAndTargetID newKind, bool fromBoard) {
    (void)fromBoard;
    return BoxSprite::initWithType(newKind);
}

void RockBoxSprite::destroy() {
    if (destroyed) return;
    // Infected pieces set this same mark when they break.
    if (board) board->markRockBroken();
    BoxSprite::destroy();
}

void RockBoxSprite::playOpenEffect() {
    setScale(0.5f);
    runAction(engine::ScaleTo::create(0.2f, PIECE_SCALE));
}

bool RockBoxSprite::makeRockNeighbour() {
    if (!board) return false;
    static const int kRows[4] = {1, -1, 0, 0};
    static const int kCols[4] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        const int r = row + kRows[i], c = col + kCols[i];
        // Cells off the grid are dropped before getCandy is asked: a rock in row 0 tries row 1,
        // then skips row -1.
        if (!Board::inBoard(r, c)) continue;
        BoxSprite* victim = board->getCandy(r, c);
        if (!victim || !CandyKind::hasColor(victim->kind)) continue;
        // The piece is overgrown, not broken: it scores nothing and credits no goal.
        Board* home = board;
        // The victim is not read after this call; r and c carry its cell on to the new rock.
        ObstacleLogic::takeOutWithoutDestroy(victim);
        if (BoxSprite* rock = home->createBoxSprite(ROCK)) {
            rock->setPos(r, c);
            rock->playOpenEffect();
        }
        ObstacleLogic::lowerTargets(*home, ROCK);
        return true;
    }
    return false;
}
