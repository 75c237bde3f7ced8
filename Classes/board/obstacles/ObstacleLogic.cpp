// ObstacleLogic: per-move obstacle step, growth searches, colour change and goal set-back.

#include "board/obstacles/ObstacleLogic.h"

#include <string>
#include <vector>

#include "board/grid/Board.h"
#include "board/conveyors/ConveyorLogic.h"
#include "board/grid/Level.h"
#include "board/grid/LevelControl.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/IceBoxSprite.h"
#include "board/pieces/InfectionBlockBoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "board/pieces/RockBoxSprite.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "quillCore/Math.h"

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

// Animation number of the "huanseqiu" set for each new colour 1-6.
// Made once rather than a new string with every growth.
const std::string kAppearSound = "music/SOUND_BLOCK_APPEAR.mp3";

int recolourAnimation(int color) {
    static const int kByColor[7] = {0, 4, 2, 5, 1, 0, 3};
    return (color >= 1 && color <= 6) ? kByColor[color] : 0;
}

CandyAndTargetID randomColor(Board& board) {
    // A board outside a level (tests, tools) draws evenly from the six colours.
    return board.level ? board.level->getRandNormalColorId() : static_cast<CandyAndTargetID>(Math::random(1, 7));
}

} // namespace

void ObstacleLogic::doSpecilBoxSpriteLogic(Board& board) {
    if (!board.isMoveMade()) return;
    if (board.hasChangeColorBalls()) disposeChangeColorBalls(board);
    if (!board.wasRockBroken()) {
        makeNewRock(board);
        makeNewInfection(board);
    }
    if (!board.wasIceBroken()) makeIceNeighbour(board);
    ConveyorLogic::runConveyors(&board);
    board.finishMoveStep();
}

bool ObstacleLogic::makeNewRock(Board& board) {
    for (int i = 0; i < kCellCount; ++i) {
        // The kind first: the type test is dear and almost every cell holds a plain piece.
        BoxSprite* piece = board.getCandy(i / kCols, i % kCols);
        if (!piece || piece->destroyed || piece->kind != ROCK) continue;
        auto* rock = dynamic_cast<RockBoxSprite*>(piece);
        if (!rock) continue;
        if (rock->makeRockNeighbour()) {
            PieceArt::playSound(kAppearSound);
            return true;
        }
    }
    return false;
}

bool ObstacleLogic::makeIceNeighbour(Board& board) {
    for (int i = 0; i < kCellCount; ++i) {
        BoxSprite* bottom = board.getBottom(i / kCols, i % kCols);
        if (!bottom || bottom->destroyed || bottom->kind != ICE) continue;
        auto* ice = dynamic_cast<IceBoxSprite*>(bottom);
        if (!ice) continue;
        if (ice->makeIceNeighbour()) {
            PieceArt::playSound(kAppearSound);
            return true;
        }
    }
    return false;
}

void ObstacleLogic::makeNewInfection(Board& board) {
    // A copy: an infection never adds a source, but the list must not shift under the loop.
    const Board::SpriteList sources = board.infectionList;
    for (const auto& held : sources)
        if (auto* source = dynamic_cast<InfectionBlockBoxSprite*>(held.get())) source->createSonBoxByNeighbour();
}

void ObstacleLogic::disposeChangeColorBalls(Board& board) {
    for (int pass = 0; pass < kMaxRecolourPasses; ++pass) {
        bool changed = false;
        for (int i = 0; i < kCellCount; ++i) {
            BoxSprite* piece = board.getCandy(i / kCols, i % kCols);
            if (!piece || !CandyKind::isChangeColor(piece->kind)) continue;
            const CandyAndTargetID next = static_cast<CandyAndTargetID>(randomColor(board) + 189);
            changed = changeColorSprite(board, piece, next) != nullptr || changed;
        }
        // Without a ball to recolour another pass cannot remove a line.
        if (!changed || !board.hasMatch()) return;
    }
    // A pool too poor to draw a line-free set: the line stays for the next turn to clear.
    engine::logAt(engine::LogLevel::Warn, "ObstacleLogic: colour balls still in a line after %d recolourings",
                  kMaxRecolourPasses);
}

BoxSprite* ObstacleLogic::changeColorSprite(Board& board, BoxSprite* piece, CandyAndTargetID kind) {
    if (!piece) return nullptr;
    const int row = piece->row, col = piece->col;
    const CellInfo* cell = board.getCellInfo(row, col);
    if (!cell) return nullptr;
    if (cell->isMovable()) {
        if (engine::Node* player = PieceArt::createAnimation("huanseqiu", recolourAnimation(CandyKind::colorOf(kind)))) {
            player->setPosition(BoxSprite::cellCenter(row, col));
            board.addChild(player, 10);
            engine::RefPtr<engine::Node> hold(player);
            PieceArt::playOnce(player, [hold] { hold->removeFromParent(); });
        }
    }
    // The ball goes first so that the new piece is the one the cell answers.
    takeOutWithoutDestroy(piece);
    BoxSprite* made = board.createBoxSprite(kind);
    if (made) made->setPos(row, col);
    return made;
}

void ObstacleLogic::takeOutWithoutDestroy(BoxSprite* piece) {
    if (!piece) return;
    engine::RefPtr<BoxSprite> keep(piece);
    if (piece->board) piece->board->removeFromCollections(piece);
    piece->removeFromParentAndCleanup(true);
}

void ObstacleLogic::lowerTargets(Board& board, CandyAndTargetID kind) {
    LevelControl* control = board.getLevelControl();
    if (!control) return;
    control->lowerTarget(kind);
    control->updateTargetInfo();
}

