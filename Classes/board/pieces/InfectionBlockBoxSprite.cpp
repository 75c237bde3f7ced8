// InfectionBlockBoxSprite: never breaks or moves; spreads infection after a move.

#include "board/pieces/InfectionBlockBoxSprite.h"

#include <functional>

#include "board/grid/Board.h"
#include "board/obstacles/ObstacleLogic.h"
#include "board/pieces/PieceArt.h"
#include "effects/GameFunction.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/base/RefPtr.h"
#include "quillCore/Math.h"

InfectionBlockBoxSprite* InfectionBlockBoxSprite::create() { return makePiece<InfectionBlockBoxSprite>(); }

bool InfectionBlockBoxSprite::isMovable() { return false; }
bool InfectionBlockBoxSprite::isBreakable() { return false; }
bool InfectionBlockBoxSprite::isDropable() { return false; }
bool InfectionBlockBoxSprite::isDestroyable() { return false; }

bool InfectionBlockBoxSprite::initWithType(CandyAndTargetID newKind, bool fromBoard) {
    (void)fromBoard;
    return BoxSprite::initWithType(newKind);
}

// The source is never removed.
void InfectionBlockBoxSprite::destroy() {}

std::vector<BoxSprite*> InfectionBlockBoxSprite::getCanInfectBoxSprite() {
    std::vector<BoxSprite*> found;
    if (!board) return found;
    for (int i = 0; i < BoardGrid::kCellCount; ++i) {
        const int r = i / BoardGrid::kCols, c = i % BoardGrid::kCols;
        const CellInfo* cell = board->getCellInfo(r, c);
        BoxSprite* piece = board->getCandy(r, c);
        if (!cell || !piece || !CandyKind::hasColor(piece->kind)) continue;
        if (cell->isSpawner || cell->topId != 0 || cell->hasConveyor() || board->isConvoyerBottom(r, c)) continue;
        found.push_back(piece);
    }
    return found;
}

void InfectionBlockBoxSprite::createSonBoxByNeighbour() {
    const std::vector<BoxSprite*> candidates = getCanInfectBoxSprite();
    if (candidates.empty()) return;
    BoxSprite* claimed = candidates[static_cast<size_t>(Math::random(0, static_cast<int>(candidates.size())))];
    infectRow = claimed->row;
    infectCol = claimed->col;
    // Claimed: the board stays busy until the cloud has arrived.
    claimed->moveState = 3;

    // The claimed piece stays busy (state 3) until the cloud arrives, so the cloud must always
    // fly: without an effect layer it flies on the board itself.
    engine::Node* layer = board->getLayer(Board::ZORDER_EFFECT);
    if (!layer) layer = board;
    // The cloud flies on a carrier of its own: a particle group may end (and remove itself)
    // before the flight does, and the arrival must still happen.
    engine::Node* cloud = engine::Node::create();
    cloud->setPosition(cellCenter(row, col));
    layer->addChild(cloud);
    if (engine::Node* particles = PieceArt::createParticleGroup("duye")) cloud->addChild(particles);

    Board* home = board;
    const int targetRow = infectRow, targetCol = infectCol;
    engine::RefPtr<engine::Node> cloudHold(cloud);
    auto arrive = [home, targetRow, targetCol, cloudHold] {
        PieceArt::playSound("sounds/sound_crzk_gen.mp3");
        // Whatever stands in the cell now is infected; an empty cell has nothing to infect.
        if (BoxSprite* victim = home->getCandy(targetRow, targetCol)) {
            ObstacleLogic::takeOutWithoutDestroy(victim);
            if (BoxSprite* son = home->createBoxSprite(INFECTION_SON)) son->setPos(targetRow, targetCol);
        }
        // The cloud's own action is running this call: it goes after the frame.
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [cloudHold] { cloudHold->removeFromParent(); });
    };
    const engine::Vec2 target = cellCenter(targetRow, targetCol);
    auto fly = [cloudHold, target, arrive] {
        GameFunction::curveRandFlight(cloudHold.get(), target, 0.f, kFlightTime, kFlightSpread, arrive);
    };
    // The source spits first: its idle animation plays once, then the cloud leaves.
    if (engine::Node* idle = getChildByName("element_ani"))
        PieceArt::playOnce(idle, fly);
    else
        fly();
}
