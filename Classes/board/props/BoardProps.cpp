// Board props: which piece a finger is on, the marks a prop draws on its target, and what each
// prop does to the board. The board only carries out what the player's input mode decided; the
// stock, the reports and the panel live in the play layer above, which hears every effect through
// onPropEffect before the board changes.

#include <utility>
#include <vector>

#include "board/grid/Board.h"
#include "board/effects/PlayEffectLogic.h"
#include "board/specials/SpecialItemLogic.h"
#include "board/pieces/BombBoxSprite.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scheduler.h"
#include "engine/base/RefPtr.h"
#include "progress/rundata/RDGeneralData.h"
#include "progress/rundata/RDPropData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/Math.h"

namespace {

// Looked up by name in getPropMarkLayer, so one layer is made on first use and then shared by
// every draw call.
constexpr const char* kMarkLayerName = "propMarks";
constexpr const char* kMarkName = "propMark";
// Used twice: for the mark layer inside the effect layer, and for each mark inside the mark layer.
constexpr int kMarkZOrder = 10;
// The use animation hangs on the board itself, not on the mark layer, so clearing the marks does
// not remove it.
constexpr int kUseAnimationZOrder = 500;
// The three steps below run one after another on each shuffled piece: 0.5 + 0.3 + 0.2 = 1.0 s,
// which is kShuffleLength. Change one and the total must follow, or isBusy is cleared while pieces
// are still scaling.
constexpr float kShuffleShrink = 0.5f;  // seconds
constexpr float kShuffleGrow = 0.3f;
constexpr float kShuffleSettle = 0.2f;
constexpr float kShuffleLength = 1.0f;  // until touch and the frame update come back
// The scale a piece is left at after a shuffle; the bounce first takes it to 0.9, then it settles
// back to this.
constexpr float kPieceScale = 0.76f;

// The marks' art; without the general settings record the marks stand without pictures.
const quill::General* general() {
    // Static, so the pointer handed out stays valid after the call returns.
    static const quill::General kNoArt;
    auto* data = quill::RunDataManager::getInstance()->getRunData<quill::RDGeneralData>(
        quill::RunDataManager::Index_General);
    return data ? data->getGeneralData() : &kNoArt;
}

// A mark is a named holder at the cell with the table's animation in it, so that a mark whose
// art is missing still stands where the player would see it (and tests can count it).
engine::Node* addMark(engine::Node* layer, const qc::AnimationID& id, int row, int col) {
    // getPropMarkLayer gives null when the board has no effect layer; drawing then quietly does
    // nothing.
    if (!layer) return nullptr;
    engine::Node* holder = engine::Node::create();
    holder->setName(kMarkName);
    holder->setPosition(BoxSprite::cellCenter(row, col));
    if (engine::Node* art = PieceArt::createAnimation(id)) {
        holder->addChild(art);
        PieceArt::playLoop(art);
    }
    layer->addChild(holder, kMarkZOrder);
    return holder;
}

// True for a piece that exists, is not marked destroyed and is still held by this board. The null
// test must come first, as the next one reads the piece.
bool isLive(Board* board, BoxSprite* piece) { return piece && !piece->destroyed && board->containsSprite(piece); }

} // namespace

// The point comes in board coordinates, while a piece's box is in its parent's. It goes through
// world space once and then into each parent's space for the test. The first hit in getPieces()
// order wins; a piece without a parent cannot be touched.
BoxSprite* Board::getTouchBoxSprite(const engine::Vec2& point) {
    const engine::Vec2 world = convertToWorldSpace(point);
    for (const auto& piece : getPieces()) {
        if (piece->board != this) return nullptr;
        engine::Node* parent = piece->getParent();
        if (!parent) continue;
        if (getTouchBox(piece.get()).containsPoint(parent->convertToNodeSpace(world))) return piece.get();
    }
    return nullptr;
}

// The result is in the parent's space. When the bounding box has no width or no height, a square
// around the piece's position stands in, with a side of CELL_SIZE times the horizontal scale, so
// such a piece can still be touched.
engine::Rect Board::getTouchBox(BoxSprite* piece) {
    engine::Rect box = piece->getBoundingBox();
    if (box.size.width > 0.f && box.size.height > 0.f) return box;
    const float side = BoxSprite::CELL_SIZE * piece->getScaleX();
    const engine::Vec2 at = piece->getPosition();
    return engine::Rect(at.x - side / 2.f, at.y - side / 2.f, side, side);
}

// Treasures and fives are refused, as is null. The cross uses the same rule, so a change here
// changes both props.
bool Board::canUseHammer(BoxSprite* piece) { return piece && piece->kind != TREASURE && piece->kind != FIVE; }

bool Board::canUseCross(BoxSprite* piece) { return canUseHammer(piece); }

// Besides a coloured piece this asks for a movable cell, a condition the hammer and the cross do
// not have.
bool Board::canUseColor(BoxSprite* piece) {
    if (!piece || !CandyKind::hasColor(piece->kind)) return false;
    const CellInfo* cell = getCellInfo(piece->row, piece->col);
    return cell && cell->isMovable();
}

// Finds the layer by name or creates it, so the closing call may create an empty layer too. Null
// only when the effect layer is missing.
engine::Node* Board::getPropMarkLayer() {
    engine::Node* effects = getLayer(ZORDER_EFFECT);
    if (!effects) return nullptr;
    if (engine::Node* marks = effects->getChildByName(kMarkLayerName)) return marks;
    engine::Node* marks = engine::Node::create();
    marks->setName(kMarkLayerName);
    effects->addChild(marks, kMarkZOrder);
    return marks;
}

// Removes the marks but keeps their layer for the next draw. The draw methods all call this first,
// so only one prop's marks stand at a time and drawing with a null target just clears.
void Board::closePropUseRect() {
    if (engine::Node* marks = getPropMarkLayer()) marks->removeAllChildren();
}

void Board::drawSingleHammer(BoxSprite* target) {
    closePropUseRect();
    const quill::General* g = general();
    if (!target || !g) return;
    addMark(getPropMarkLayer(), g->cellMarkAni, target->row, target->col);
    addMark(getPropMarkLayer(), g->propTargetAni, target->row, target->col);
}

void Board::drawCrossHammer(BoxSprite* target) {
    closePropUseRect();
    const quill::General* g = general();
    if (!target || !g) return;
    // One index serves as column for the horizontal arm and as row for the vertical arm, which
    // relies on a square grid. Void cells get no mark.
    for (int i = 0; i < BoardGrid::kCols; ++i) {
        if (!cells[target->row][i].isVoid) addMark(getPropMarkLayer(), g->cellMarkAni, target->row, i);
        // The horizontal arm has already marked the target's own cell, so the vertical arm skips
        // that row to avoid a second mark there.
        if (i != target->row && !cells[i][target->col].isVoid)
            addMark(getPropMarkLayer(), g->cellMarkAni, i, target->col);
    }
    addMark(getPropMarkLayer(), g->crossLineAni, target->row, target->col);
}

void Board::drawOneColorHammer(BoxSprite* target) {
    closePropUseRect();
    const quill::General* g = general();
    if (!target || !g) return;
    const int color = CandyKind::colorOf(target->kind);
    // Colour 0 means the kind has no colour; without this stop, all colourless pieces would match
    // each other below.
    if (color == 0) return;
    for (const auto& piece : getPieces()) {
        if (piece->board != this || piece->destroyed || CandyKind::colorOf(piece->kind) != color) continue;
        const int top = cells[piece->row][piece->col].topId;
        if (top >= 110 && top <= 113) continue; // a box cover hides the piece from the hammer's marks
        addMark(getPropMarkLayer(), g->cellMarkAni, piece->row, piece->col);
    }
    addMark(getPropMarkLayer(), g->colorHammerAni, target->row, target->col);
}

void Board::drawExchangeItem(BoxSprite* piece) {
    closePropUseRect();
    const quill::General* g = general();
    if (!piece || !g) return;
    std::vector<BoxSprite*> neighbours;
    // Walks the enum by number, so the directions from Left to Down must stay consecutive.
    for (int d = ExchangeDirection_Left; d <= ExchangeDirection_Down; ++d) {
        BoxSprite* n = getExchangeDirectionBoxSprite(piece, static_cast<ExchangeDirection>(d));
        if (!n) continue;
        neighbours.push_back(n);
        addMark(getPropMarkLayer(), g->cellMarkAni, n->row, n->col);
    }
    // With no neighbour to swap with there is no arrow, and no empty sequence is put into an
    // endless repeat.
    if (neighbours.empty()) return;
    engine::Node* arrow = addMark(getPropMarkLayer(), g->exchangeArrowAni, piece->row, piece->col);
    if (!arrow) return;
    const engine::Vec2 home = BoxSprite::cellCenter(piece->row, piece->col);
    std::vector<engine::FiniteTimeAction*> steps;
    // Each neighbour adds one second: the arrow slides there while fading to 50, jumps back home
    // and is made opaque again. With three neighbours the loop lasts three seconds.
    for (BoxSprite* n : neighbours) {
        steps.push_back(engine::Spawn::create(engine::MoveTo::create(1.f, BoxSprite::cellCenter(n->row, n->col)),
                                             engine::FadeTo::create(1.f, 50)));
        steps.push_back(engine::Place::create(home));
        steps.push_back(engine::FadeTo::create(0.f, 255));
    }
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void Board::usePropAfterAni(int propType, BoxSprite* target) {
    // Only types 0, 1 and 2 act on a single target after an animation; anything else returns
    // before the board is made busy.
    if (propType < 0 || propType > 2 || !target) return;
    auto* props = quill::RunDataManager::getInstance()->getRunData<quill::RDPropData>(
        quill::RunDataManager::Index_Prop);
    const quill::Prop* prop = props ? props->getPropByType(propType) : nullptr;
    // The effect runs later, so these references keep the target and the board alive until then.
    engine::RefPtr<BoxSprite> hold(target);
    engine::RefPtr<Board> self(this);
    isBusy = true;
    auto effect = [self, hold, propType] {
        // Cleared before the check on the target, so the board does not stay busy when the target
        // has gone and nothing is done.
        self->isBusy = false;
        // The animation ran for a while: the target may have gone with a board change meanwhile.
        if (!isLive(self.get(), hold.get())) return;
        if (propType == 0) self->useSingleHammer(hold.get());
        else if (propType == 1) self->useCrossHammer(hold.get());
        else self->useColorHammer(hold.get());
    };
    // Null when the prop record is missing, when it has no entry for this type, or when no
    // animation could be made; all three take the timed path below.
    engine::Node* player = prop ? PieceArt::createAnimation(prop->useAni) : nullptr;
    if (!player) {
        // No animation named: the effect waits as long as a missing one would, so the timing of
        // the game does not depend on the art.
        runAction(engine::Sequence::create(engine::DelayTime::create(qc::AnimationPlayer::kMissingLength),
                                           engine::CallFunc::create(effect)));
        return;
    }
    player->setPosition(BoxSprite::cellCenter(target->row, target->col));
    addChild(player, kUseAnimationZOrder);
    engine::RefPtr<engine::Node> playerHold(player);
    PieceArt::playOnce(player, [effect, playerHold] {
        effect();
        playerHold->setVisible(false);
        // The end call-back runs inside the player's own action: it goes on the next frame.
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [playerHold] { playerHold->removeFromParent(); });
    });
}

void Board::useSingleHammer(BoxSprite* target) {
    if (!target) return;
    if (onPropEffect) onPropEffect(0);
    deleteBoxSprite(target, -1, true, -1, true, true);
    BombBoxSprite::shakeScene();
}

void Board::useCrossHammer(BoxSprite* target) {
    if (!target) return;
    if (onPropEffect) onPropEffect(1);
    // Read before the deletion, because the lines must start from the cell where the target stood.
    const int row = target->row, col = target->col;
    deleteBoxSprite(target, -1, true, -1, true, true);
    // The line pair's look takes colours: a random horizontal and a random vertical one.
    const int horizontal = Math::random(0, 6);
    const int vertical = Math::random(0, 6);
    // The line arms begin one cell away from their source, so they never hit the target's own
    // cell; that is why the target is deleted separately above.
    SpecialItemLogic::doLineAndLineLogicWithEffect(this, row, col, horizontal, vertical);
}

void Board::useColorHammer(BoxSprite* target) {
    if (!target) return;
    if (onPropEffect) onPropEffect(2);
    if (!CandyKind::hasColor(target->kind)) return;
    // The whole kind is passed, not just its colour. For a line or bomb target, doFiveItemLogic
    // first turns the plain pieces of that colour into specials and then removes them. The target
    // gets no deletion of its own here: it goes as one of the collected pieces.
    SpecialItemLogic::doFiveItemLogic(this, target->row, target->col, target->kind);
}

void Board::useRefreshHammer() {
    if (onPropEffect) onPropEffect(4);
    // The cover id stays tied to its cell: whole records are shuffled, so a cell is given back the
    // id it had, whichever piece lands there.
    struct Place {
        int row, col, top;
    };
    std::vector<engine::RefPtr<BoxSprite>> pieces;
    std::vector<Place> places;
    for (int i = 0; i < BoardGrid::kCellCount; ++i) {
        const int row = i / BoardGrid::kCols, col = i % BoardGrid::kCols;
        BoxSprite* piece = getCandy(row, col);
        if (!piece || !CandyKind::isNormalColor(piece->kind)) continue;
        const int top = cells[row][col].topId;
        if (top != 0 && !(top >= 200 && top <= 214)) continue; // covered pieces stay put
        pieces.emplace_back(piece);
        places.push_back({row, col, top});
    }
    // A Fisher-Yates shuffle of the places alone; the pieces keep their order. At i = 1 the swap
    // partner is 0 or 1, at i = 2 it is 0, 1 or 2. A piece may draw its own place again, and with
    // fewer than two places the loop does not run.
    for (size_t i = 1; i < places.size(); ++i) std::swap(places[i], places[lrand48() % static_cast<long>(i + 1)]);

    isBusy = true;
    engine::RefPtr<Board> self(this);
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::RefPtr<BoxSprite> piece = pieces[i];
        // Places are only permuted, so no two pieces are sent to the same cell.
        const Place to = places[i];
        piece->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kShuffleShrink, 0.f), engine::CallFunc::create([self, piece, to] {
                // The move happens at scale 0, so the jump to the new cell is not seen.
                piece->setPos(to.row, to.col);
                self->cells[to.row][to.col].topId = to.top;
            }),
            engine::EaseBounceOut::create(engine::ScaleTo::create(kShuffleGrow, 0.9f)),
            engine::ScaleTo::create(kShuffleSettle, kPieceScale)));
    }
    // Timed on the board rather than on the pieces, so the flags come back even when there was
    // nothing to shuffle.
    runAction(engine::Sequence::create(engine::DelayTime::create(kShuffleLength), engine::CallFunc::create([self] {
                                           self->touchEnabled = true;
                                           self->isBusy = false;
                                       })));
}

// Both pieces must be given, or nothing is reported and the marks stay. No test for adjacency is
// made here; the pair goes to swap as it is.
void Board::useExchangeHammer(BoxSprite* first, BoxSprite* second) {
    if (!first || !second) return;
    if (onPropEffect) onPropEffect(5);
    swap(first, second);
    closePropUseRect();
}
