// ConveyorLogic: linking at level start, the simultaneous belt move, belt shadows.

#include "board/conveyors/ConveyorLogic.h"

#include "board/grid/Board.h"
#include "board/pieces/IConvoyer.h"
#include "board/pieces/PieceArt.h"
#include "engine/Sprite.h"

namespace {

constexpr float kShadowOffset = 33.f;
constexpr float kShadowScale = 0.76f;

void addShadow(Board* board, const char* picture, int row, int col, float dx, float dy) {
    engine::Node* layer = board->getLayer(Board::ZORDER_BOTTOM);
    engine::Sprite* shadow = layer ? engine::Sprite::create(picture) : nullptr;
    if (!shadow) return;
    shadow->setScale(kShadowScale);
    shadow->setPosition(BoxSprite::cellCenter(row, col) + engine::Vec2(dx, dy));
    layer->addChild(shadow);
}

bool hasLoad(const IConvoyer* c) { return c->carriedPiece || c->carriedCover; }

} // namespace

void ConveyorLogic::initConvoyersData(Board* board) {
    if (!board) return;
    for (auto& conveyor : board->conveyorList) conveyor->disposeData(true);
    convoyersWaveRun(board);
}

void ConveyorLogic::convoyersWaveRun(Board* board) {
    if (!board) return;
    for (auto& conveyor : board->conveyorList)
        if (IConvoyer::isStartKind(conveyor->kind)) conveyor->createWave();
}

// Closed belts always have a conveyor ahead, so every load moves. Where a belt ends (out of the
// board or onto a cell without a conveyor) we do not move a load past the end: the load on the
// last cell stays, and so does every load queued right behind it, so that no cell ends up with
// two pieces. Likewise, where two belts feed one cell only the conveyor that cell recorded as
// its previous one at linking passes its load on; the other's load waits.
void ConveyorLogic::holdLoadsAtBeltEnds(Board* board) {
    auto& list = board->conveyorList;
    for (auto& c : list) {
        IConvoyer* next = c->nextConveyor;
        c->loadHeld = !next || next->previousConveyor != c.get();
    }
    // A load waits when the cell ahead keeps its own load. Each round holds at least one more
    // conveyor or ends, so this stops after at most list-size rounds.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto& c : list) {
            // An empty conveyor is held too: it would otherwise clear the top value of the cell
            // ahead, where a cover stays.
            if (c->loadHeld) continue;
            IConvoyer* next = c->nextConveyor;
            if (next->loadHeld && hasLoad(next)) {
                c->loadHeld = true;
                changed = true;
            }
        }
    }
}

bool ConveyorLogic::runConveyors(Board* board) {
    if (!board || board->conveyorList.empty()) return false;
    // A copy, so that the pass never depends on the board's list staying as it is.
    const std::vector<engine::RefPtr<IConvoyer>> list = board->conveyorList;
    for (auto& c : list) c->disposeData(false);
    holdLoadsAtBeltEnds(board);
    bool moved = false;
    for (auto& c : list)
        if (c->nextConveyor && !c->loadHeld && hasLoad(c.get())) moved = true;
    for (auto& c : list) c->run();
    PieceArt::playSound("sounds/sound_csd.mp3");
    return moved;
}

void ConveyorLogic::drawConveyorRim(Board* board) {
    if (!board) return;
    for (auto& c : board->conveyorList) {
        const int row = c->row;
        const int col = c->col;
        switch (c->kind) {
        case CONVOYER_D:
        case CONVOYER_U:
            if (board->isConvoyerBottom(row + 1, col))
                addShadow(board, "img/conveyor_shadow_up.png", row, col, 0.f, kShadowOffset);
            if (board->isConvoyerBottom(row - 1, col))
                addShadow(board, "img/conveyor_shadow_down.png", row, col, 0.f, -kShadowOffset);
            break;
        case CONVOYER_R:
        case CONVOYER_L:
            if (board->isConvoyerBottom(row, col + 1))
                addShadow(board, "img/conveyor_shadow_right.png", row, col, kShadowOffset, 0.f);
            if (board->isConvoyerBottom(row, col - 1))
                addShadow(board, "img/conveyor_shadow_left.png", row, col, -kShadowOffset, 0.f);
            break;
        default: break; // corners and start pieces get none
        }
    }
}
