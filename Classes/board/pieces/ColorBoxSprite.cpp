// ColorBoxSprite: the coloured piece's destruction (score number, neighbour hits), its flight to a
// cell before destruction, the change into another kind and the effect colours.

#include "board/pieces/ColorBoxSprite.h"

#include "board/grid/Board.h"
#include "board/grid/LevelControl.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "engine/base/RefPtr.h"

#include <algorithm>
#include <string>

namespace {

// Implements how a coloured piece leaves the board and what it strikes on the way. The plain
// destroy shows the score, hits the surroundings through deleteOthers and then runs the base
// destruction; the flying variant hits first and ends the piece when it lands. changeBoxSprite
// reuses either route and then puts a new piece in the old cell. The hits all start from this
// piece's row, col and board, so they must come before the base destruction.
constexpr int kScoreCap = 900;

// Neighbours in the order every neighbour rule uses: row + 1, row - 1, column + 1, column - 1.
constexpr int kNeighbourRows[4] = {1, -1, 0, 0};
constexpr int kNeighbourCols[4] = {0, 0, 1, -1};

// Made once: the sound is asked for with every piece removed, and a name this long would be a
// new string each time.
const std::string kExplosionSound = "music/SOUND_BLOCK_EXPLOSION.mp3";
const std::string kChangeSound = "music/SOUND_BLOCK_CHANGE_BOMB.mp3";

// Kinds that break when a coloured piece is destroyed beside them; a kind left out here is skipped
// by deleteBlock.
bool isHitByNeighbour(int kind) {
    return CandyKind::isBlock(kind) || kind == ROCK || kind == ADD_MOVES || kind == SHELL || kind == INFECTION_SON;
}

} // namespace

ColorBoxSprite* ColorBoxSprite::create() { return makePiece<ColorBoxSprite>(); }

bool ColorBoxSprite::isMovable() { return true; }
bool ColorBoxSprite::isBreakable() { return true; }
bool ColorBoxSprite::isDropable() { return true; }
bool ColorBoxSprite::isDestroyable() { return true; }

bool ColorBoxSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void ColorBoxSprite::destroy() {
    if (destroyed) return;
    // The capped value is written back, so 1200 becomes 900 for the label and for whatever reads
    // scoreValue later; 0 shows no label.
    scoreValue = std::min(scoreValue, kScoreCap);
    if (scoreValue != 0) showScoreEffect();
    deleteOthers();
    BoxSprite::destroy();
}

void ColorBoxSprite::destroy(int cellIndex) {
    if (destroyed) return;
    deleteOthers();
    moveState = 2;
    // Nine cells to a row: index 31 gives row 31 / 9 = 3 and column 31 % 9 = 4. The qualified call
    // at the end bypasses the virtual destroy, which would hit the neighbours again.
    runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, cellCenter(cellIndex / 9, cellIndex % 9)),
                                       engine::CallFunc::create([this] { BoxSprite::destroy(); })));
}

void ColorBoxSprite::deleteOthers() {
    PieceArt::playSound(kExplosionSound);
    deleteBlock();
    deleteBottom();
    deleteTop();
}

void ColorBoxSprite::deleteBlock() {
    if (!board) return;
    for (int i = 0; i < 4; ++i) {
        // There is no range check here: a piece in row 0 asks for row -1, and a null answer is
        // skipped.
        BoxSprite* neighbour = board->getCandy(row + kNeighbourRows[i], col + kNeighbourCols[i]);
        if (!neighbour || !isHitByNeighbour(neighbour->kind)) continue;
        board->deleteBoxSprite(neighbour, -1, true, -1, true, true);
    }
}

void ColorBoxSprite::deleteBottom() {
    if (!board) return;
    CellInfo* cell = board->getCellInfo(row, col);
    BoxSprite* bottom = board->getBottom(row, col);
    if (bottom && CandyKind::isBoardBox(bottom->kind)) bottom->destroy();
    // Read through the cell pointer after the board box was hit, so a change that destruction
    // makes to bottomId is already seen here.
    if (cell && cell->bottomId == GOLDEN_FLOOR_PENDING) {
        if (BoxSprite* gold = board->createBottomSprite(GOLDEN_FLOOR)) {
            gold->setPos(row, col);
            gold->setScale(0.8f);
        }
        // Set even when no gold sprite could be made, so the same cell is not laid with gold
        // twice.
        cell->bottomId = GOLDEN_FLOOR;
    }
    if (bottom && bottom->kind == ICE) bottom->destroy();
}

void ColorBoxSprite::deleteTop() {
    if (!board) return;
    for (int i = 0; i < 4; ++i) {
        const int r = row + kNeighbourRows[i];
        const int c = col + kNeighbourCols[i];
        const CellInfo* cell = board->getCellInfo(r, c);
        // The cell's topId decides whether there is a box to hit; the sprite is fetched only
        // afterwards and may still be null.
        if (!cell || !CandyKind::isTBox(cell->topId)) continue;
        if (BoxSprite* top = board->getTop(r, c)) top->destroy();
    }
}

BoxSprite* ColorBoxSprite::changeBoxSprite(CandyAndTargetID newKind, bool virtualDestroy) {
    PieceArt::playSound(kChangeSound);
    scoreValue = 50;
    Board* home = board;
    const int oldRow = row;
    const int oldCol = col;
    // This piece may lose its last collection reference here; it stays alive until the end of
    // the call and, once destroyed, through the board's pending-removal hold.
    engine::RefPtr<BoxSprite> keep(this);
    if (home) home->removeFromCollections(this);
    if (virtualDestroy)
        destroy();
    else
        BoxSprite::destroy();
    BoxSprite* made = home ? home->createBoxSprite(newKind) : nullptr;
    if (made) made->setPos(oldRow, oldCol);
    return made;
}

// Picks by colour number, not by kind, so kinds that colorOf maps to the same number share a tint.
engine::Color4B ColorBoxSprite::getColortype(int kind) {
    switch (CandyKind::colorOf(kind)) {
    case 1: return {236, 51, 45, 255};
    case 2: return {248, 154, 56, 255};
    case 3: return {247, 232, 53, 255};
    case 4: return {54, 187, 181, 255};
    case 5: return {46, 167, 203, 255};
    case 6: return {176, 111, 191, 255};
    default: return {231, 56, 56, 255};
    }
}

void ColorBoxSprite::showScoreEffect() {
    // The number only shows the score already added; where nobody looks (the simulator) it is not
    // made at all: thousands of labels and their animations over a run, which also cut the frames
    // the simulator could pass.
    if (!PieceArt::isWatched()) return;
    LevelControl* control = levelControl();
    engine::Node* form = control ? control->getBattleForm() : nullptr;
    if (!form) return;
    engine::Label* label = engine::Label::createWithTTF(std::to_string(scoreValue), "fonts/san.ttf", 45.f);
    if (!label) return;
    label->enableOutline(engine::Color4B(255, 255, 255, 255), 2);
    label->setTextColor(getColortype(kind));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setScale(0.f);
    engine::Vec2 world = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    label->setPosition(form->convertToNodeSpace(world));
    form->addChild(label, 10000);
    label->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.3f),
        engine::Spawn::create(engine::MoveBy::create(0.4f, engine::Vec2(0.f, 30.f)), engine::FadeOut::create(0.4f)),
        engine::RemoveSelf::create()));
}

void ColorBoxSprite::showPathFindingEffect() {
    if (!board) return;
    engine::Node* layer = board->getLayer(Board::ZORDER_EFFECT);
    engine::Node* player = PieceArt::createAnimation(PieceArt::pathFindingAnimation(element));
    if (!layer || !player) return;
    player->setPosition(getPosition());
    layer->addChild(player, 20);
    engine::RefPtr<engine::Node> hold(player);
    PieceArt::playOnce(player, [hold] { hold->removeFromParent(); });
}
