// IConvoyer: answers, the kind table, the per-cell refresh, the one-cell move of the load, the
// boat and the travelling wave.

#include "board/pieces/IConvoyer.h"

#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Sprite.h"

namespace {

struct ConveyorShape {
    int kind;
    int rowStep;
    int colStep;
    int wave;   // animation number in "hailang"
    bool corner;
    bool start;
};

const ConveyorShape kShapes[] = {
    {CONVOYER_CR, 0, 1, 8, true, false},
    {CONVOYER_R, 0, 1, 0, false, false},
    {CONVOYER_CD, -1, 0, 10, true, false},
    {CONVOYER_D, -1, 0, 1, false, false},
    {CONVOYER_CL, 0, -1, 11, true, false},
    {CONVOYER_L, 0, -1, 3, false, false},
    {CONVOYER_CU, 1, 0, 9, true, false},
    {CONVOYER_U, 1, 0, 2, false, false},
    {CONVOYER_AGAINST_D, -1, 0, 6, true, false},
    {CONVOYER_AGAINST_R, 0, 1, 4, true, false},
    {CONVOYER_AGAINST_U, 1, 0, 5, true, false},
    {CONVOYER_AGAINST_L, 0, -1, 7, true, false},
    {CONVOYER_START_U, 1, 0, 2, false, true},
    {CONVOYER_START_D, -1, 0, 1, false, true},
    {CONVOYER_START_L, 0, -1, 3, false, true},
    {CONVOYER_START_R, 0, 1, 0, false, true},
};

const ConveyorShape* shapeOf(int kind) {
    for (const ConveyorShape& s : kShapes)
        if (s.kind == kind) return &s;
    return nullptr;
}

constexpr const char* kWaveSet = "hailang";
constexpr int kWaveZ = 499;
constexpr int kBoatZ = 500;
constexpr int kRunningAnimationZ = 20;
constexpr float kBoatScale = 0.8f;
constexpr int kFadeInTag = 0x4c46; // the wave's fade-in, stopped when it starts fading out

} // namespace

bool IConvoyer::isMovable() { return false; }
bool IConvoyer::isBreakable() { return false; }
bool IConvoyer::isDropable() { return true; }
bool IConvoyer::isDestroyable() { return false; }

void IConvoyer::destroy() {}

bool IConvoyer::initWithType(CandyAndTargetID kind, bool fromBoard) {
    (void)fromBoard;
    return BoxSprite::initWithType(kind);
}

bool IConvoyer::onBoard() const { return board && getParent(); }

void IConvoyer::disposeData(bool atLevelStart) {
    if (!board) return;
    carriedPiece = board->getCandy(row, col);
    carriedCover = board->getTop(row, col);
    loadHeld = false;
    int rowStep = 0;
    int colStep = 0;
    stepOfKind(kind, &rowStep, &colStep);
    nextRow = row + rowStep;
    nextCol = col + colStep;
    nextCell = board->getCellInfo(nextRow, nextCol);
    if (!atLevelStart) return;

    createLeaf();
    if (nextCell && board->isConvoyerBottom(nextRow, nextCol)) {
        nextConveyor = dynamic_cast<IConvoyer*>(board->getBottom(nextRow, nextCol));
        if (nextConveyor) nextConveyor->previousConveyor = this;
    }
}

void IConvoyer::createLeaf() {
    engine::Node* layer = board ? board->getLayer(Board::ZORDER_BOTTOM) : nullptr;
    if (!layer) return;
    if (boat) boat->removeFromParent();
    boat = engine::Sprite::createWithSpriteFrameName("bubbles/chuan.png");
    if (!boat) return;
    boat->setScale(kBoatScale);
    boat->setPosition(cellCenter(row, col));
    layer->addChild(boat, kBoatZ);
}

void IConvoyer::run() {
    if (!onBoard()) return;
    const int toRow = nextRow;
    const int toCol = nextCol;
    const engine::Vec2 target = cellCenter(toRow, toCol);

    // A belt that runs out of the board or onto a cell without a conveyor is not something the
    // levels build; we keep the load on the last belt cell rather than push it off the belt.
    if (nextConveyor && !loadHeld) {
        if (BoxSprite* piece = carriedPiece.get()) {
            piece->moveState = 1;
            piece->runAction(engine::Sequence::create(engine::DelayTime::create(moveDelay),
                                                      engine::MoveTo::create(moveTime, target),
                                                      engine::CallFunc::create([piece, toRow, toCol] {
                                                          piece->setPos(toRow, toCol);
                                                          piece->moveState = 0;
                                                      })));
        }
        if (BoxSprite* cover = carriedCover.get()) {
            cover->moveState = 1;
            cover->runAction(engine::Sequence::create(
                engine::DelayTime::create(moveDelay), engine::MoveTo::create(moveTime, target),
                engine::CallFunc::create([cover, toRow, toCol] {
                    cover->setPos(toRow, toCol);
                    if (CellInfo* cell = cover->board ? cover->board->getCellInfo(toRow, toCol) : nullptr)
                        cell->topId = cover->kind;
                    cover->moveState = 0;
                })));
            // Where nothing rides in behind the departing cover (the first cell of an open belt),
            // the cell would keep the cover's value for good: clear it now.
            const bool fed = previousConveyor && previousConveyor->nextConveyor == this && !previousConveyor->loadHeld;
            if (!fed)
                if (CellInfo* own = board->getCellInfo(row, col)) own->topId = 0;
        } else if (nextCell) {
            nextCell->topId = 0;
        }
        if (boat) {
            boat->stopAllActions();
            boat->setPosition(cellCenter(row, col));
            boat->runAction(engine::Sequence::create(engine::DelayTime::create(moveDelay),
                                                     engine::MoveTo::create(moveTime, target)));
        }
    }

    // The belt runs even where its load is held: the running animation is the belt's own.
    runAction(engine::Sequence::create(engine::DelayTime::create(moveDelay), engine::CallFunc::create([this] {
        engine::Node* player = PieceArt::createAnimation(PieceArt::deathAnimation(element));
        if (!player) return;
        player->setPosition(50.f, 50.f);
        addChild(player, kRunningAnimationZ);
        // The player keeps its end call-back, so the call-back must not hold the player: a
        // plain pointer, alive while the player reports its end.
        PieceArt::playOnce(player, [player] { player->removeFromParent(); });
    })));
}

void IConvoyer::createWave() {
    if (!onBoard()) return;
    engine::Node* layer = board->getLayer(Board::ZORDER_BOTTOM);
    engine::Node* player = layer ? PieceArt::createAnimation(kWaveSet, waveAnimationOfKind(kind)) : nullptr;
    if (!player) return;
    player->setOpacity(0);
    player->setPosition(cellCenter(row, col));
    layer->addChild(player, kWaveZ);
    engine::Action* fadeIn = engine::FadeIn::create(waveFadeTime);
    fadeIn->setTag(kFadeInTag);
    player->runAction(fadeIn);
    wave = player;
    if (isCornerKind(kind)) {
        playTurn(player);
    } else {
        PieceArt::playLoop(player);
        waveRun();
    }
}

void IConvoyer::waveRun() {
    if (!onBoard() || !wave) return;
    engine::Node* node = wave.get();
    // The end of an open belt: the wave does not travel off the belt, it fades out here.
    if (!nextConveyor) {
        fadeOutWave(node);
        return;
    }
    engine::RefPtr<IConvoyer> self(this);
    engine::RefPtr<engine::Node> hold(node);
    node->runAction(engine::Sequence::create(
        engine::MoveTo::create(waveMoveTime, cellCenter(nextRow, nextCol)), engine::CallFunc::create([self, hold] {
            if (!self->onBoard() || !hold->getParent() || !self->nextConveyor) return;
            if (self->wave == hold) self->wave = nullptr;
            IConvoyer* next = self->nextConveyor;
            next->wave = hold;
            next->setWaveRotate();
        })));
}

void IConvoyer::setWaveRotate() {
    if (!onBoard() || !wave) return;
    if (!isCornerKind(kind)) {
        waveRun();
        return;
    }
    // A player plays one animation; switching to the turn means a player for the turn in the
    // arriving wave's place, with its opacity.
    engine::RefPtr<engine::Node> arrived = wave;
    engine::Node* layer = arrived->getParent();
    engine::Node* turn = layer ? PieceArt::createAnimation(kWaveSet, waveAnimationOfKind(kind)) : nullptr;
    if (!turn) {
        fadeOutWave(arrived.get());
        return;
    }
    turn->setOpacity(arrived->getOpacity());
    turn->setPosition(cellCenter(row, col));
    layer->addChild(turn, kWaveZ);
    arrived->removeFromParent();
    wave = turn;
    playTurn(turn);
}

void IConvoyer::playTurn(engine::Node* node) {
    // Plain pointers: the player keeps this call-back for good, and a reference to itself or to
    // the conveyor (which holds the wave) would keep both alive forever. The player is alive while
    // it reports its end; while it is still on the floor layer, so is the conveyor.
    IConvoyer* self = this;
    PieceArt::playOnce(node, [self, node] {
        if (!node->getParent() || !self->onBoard()) return;
        self->fadeOutWave(node);
        if (self->nextConveyor) self->nextConveyor->createWave();
    });
}

void IConvoyer::fadeOutWave(engine::Node* node) {
    if (!node) return;
    if (wave.get() == node) wave = nullptr;
    if (!node->getParent()) return;
    node->stopActionByTag(kFadeInTag);
    node->runAction(engine::Sequence::create(engine::FadeOut::create(waveFadeTime), engine::RemoveSelf::create()));
}

bool IConvoyer::stepOfKind(int kind, int* rowStep, int* colStep) {
    const ConveyorShape* s = shapeOf(kind);
    if (!s) return false;
    if (rowStep) *rowStep = s->rowStep;
    if (colStep) *colStep = s->colStep;
    return true;
}

int IConvoyer::waveAnimationOfKind(int kind) {
    const ConveyorShape* s = shapeOf(kind);
    return s ? s->wave : -1;
}

bool IConvoyer::isCornerKind(int kind) {
    const ConveyorShape* s = shapeOf(kind);
    return s && s->corner;
}

bool IConvoyer::isStartKind(int kind) {
    const ConveyorShape* s = shapeOf(kind);
    return s && s->start;
}
