// GamePlayLayer, pre-level props: each prop's picture appears over a gift box at the screen
// centre, rises, and flies onto a piece of its colour (which becomes the prop's kind) or, for the
// extra moves, onto the moves label.

#include <map>
#include <set>
#include <vector>

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/ColorBoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "board/pieces/PieceFactory.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "quillCore/Math.h"
#include "quillCore/UIBase.h"

namespace {

constexpr float kDeliveryTouchLock = 2.5f; // seconds without touches while props are delivered
constexpr int kDeliveryZ = 1000;
const engine::Vec2 kPieceCentre(38.f, 38.f);

// A target must be alive, of a normal or colour-changing kind, and in a movable cell; a position
// without a cell is refused.
bool isPieceTarget(Board* board, BoxSprite* p) {
    if (!p || p->destroyed) return false;
    if (!CandyKind::isNormalColor(p->kind) && !CandyKind::isChangeColor(p->kind)) return false;
    const CellInfo* cell = board->getCellInfo(p->row, p->col);
    return cell && cell->isMovable();
}

// The pieces each colour-bearing prop may land on (getCanConvertCandyByIdVec); for the colour
// bomb (getCanConvertFiveCandyVec) every such piece, keyed 0.
std::map<int, std::vector<BoxSprite*>> convertTargets(Board* board) {
    // Each target is filed twice, under its own colour and under 0: a piece of colour 3 is in
    // byColour[3] and in byColour[0].
    std::map<int, std::vector<BoxSprite*>> byColour;
    if (!board) return byColour;
    for (const auto& p : board->getPieces()) {
        if (!isPieceTarget(board, p.get())) continue;
        byColour[CandyKind::colorOf(p->kind)].push_back(p.get());
        byColour[0].push_back(p.get());
    }
    return byColour;
}

void attachGlow(engine::Node* to, int z) {
    if (engine::ParticleSystemQuad* glow = engine::ParticleSystemQuad::create("particle/guanqian.plist")) {
        glow->setPosition(kPieceCentre);
        glow->setAutoRemoveOnFinish(true);
        to->addChild(glow, z);
    }
}

// A node's position is in its parent's space, so the parent converts it; a node without a parent
// is taken as already in world space.
engine::Vec2 worldOf(engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

} // namespace

// Null for a kind that cannot be delivered; useProps then skips that prop.
engine::Node* GamePlayLayer::createFrontPropSprite(CandyAndTargetID kind, bool atStart) {
    if (kind == PLUS_THREE_MOVES) return engine::Sprite::create(atStart ? "img/3move.png" : "img/5move.png");
    if (CandyKind::isLineOrBomb(kind) || kind == FIVE) return PieceFactory::createMiddle(kind);
    return nullptr;
}

void GamePlayLayer::useProps(std::vector<CandyAndTargetID> props, bool atStart) {
    if (props.empty() || !_controller) return;
    setAllTouchEnable(false);
    // The lock ends by time, not by a landing. The steps of one delivery add up to the same 2.5 s:
    // 1.4 before the flight, 0.6 in flight and 0.5 at rest.
    scheduleOnce([this](float) { setAllTouchEnable(true); }, kDeliveryTouchLock, "GamePlayLayer::propsTouchLock");

    Board* board = _controller->getCurrentBoard();
    std::map<int, std::vector<BoxSprite*>> targets = convertTargets(board);
    std::set<BoxSprite*> used;
    qc::UIBase* hud = getHudForm();
    engine::Node* movesLabel = hud ? hud->findElement("tb4") : nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const int n = static_cast<int>(props.size());

    for (int i = 0; i < n; ++i) {
        const CandyAndTargetID kind = props[static_cast<size_t>(i)];
        // The moves are added before the label is looked at, so they count even when no panel is
        // open and nothing flies.
        if (atStart && kind == PLUS_THREE_MOVES) _controller->addMoves(3);
        engine::Node* picture = createFrontPropSprite(kind, atStart);
        engine::Node* target = nullptr;
        if (kind == PLUS_THREE_MOVES) {
            target = movesLabel;
        } else if (picture) {
            // A colour with no piece on the board gives an empty pool here, which leaves the
            // target null.
            std::vector<BoxSprite*>& pool = targets[kind == FIVE ? 0 : CandyKind::colorOf(kind)];
            // Each piece takes one prop: drop the ones another prop has taken.
            std::vector<BoxSprite*> free;
            for (BoxSprite* p : pool)
                if (!used.count(p)) free.push_back(p);
            if (!free.empty()) {
                BoxSprite* chosen = free[static_cast<size_t>(Math::random(0, static_cast<int>(free.size())))];
                // One set serves all pools, so a piece taken through its colour cannot be taken
                // again through pool 0.
                used.insert(chosen);
                target = chosen;
            }
        }
        // A skipped prop is not counted as in flight, so it cannot hold back the tutorial.
        if (!picture || !target || !scene) continue;
        // Spreads the pictures 100 apart around the screen centre: for three props the offsets are
        // -100, 0 and 100, for one it is 0.
        picture->setPosition(screen.width / 2.f + 100.f * i - (100.f * n - 100.f) / 2.f, screen.height / 2.f + 50.f);
        scene->addChild(picture, kDeliveryZ);
        ++_propsInFlight;
        propGoTarget(picture, target);
    }
    props.clear();
    // With nothing in flight no landing will come to start the tutorial, so it starts here;
    // otherwise the last landing does it.
    if (_propsInFlight == 0) initTeach();
}

// Runs the gift box and the picture's own timeline side by side, then hands the picture to
// propFly.
void GamePlayLayer::propGoTarget(engine::Node* picture, engine::Node* target) {
    if (!picture || !target) {
        initTeach();
        return;
    }
    picture->setScale(1.f);
    picture->setVisible(false);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (engine::Node* box = PieceArt::createAnimation("lihedonghua", 4)) {
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        box->setPosition(screen.width / 2.f, screen.height / 2.f);
        if (scene) scene->addChild(box, kDeliveryZ);
        engine::RefPtr<engine::Node> hold(box);
        // The box is removed through the scheduler, not inside its own animation's callback; the
        // held reference keeps it alive until then.
        PieceArt::playOnce(box, [hold] {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([hold] { hold->removeFromParent(); });
        });
    }
    PieceArt::playSound("music/box.mp3");
    engine::RefPtr<engine::Node> pictureHold(picture);
    // The target may leave the board during the delay and flight; the reference keeps the object
    // valid so that its state can still be tested on arrival.
    engine::RefPtr<engine::Node> targetHold(target);
    // Hidden for 0.8 s, then grows and rises 300 until 1.3 s, then shrinks until 1.8 s. The rise
    // is over before propFly reads the start position at 1.4 s.
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8f), engine::Show::create(),
        engine::Spawn::create(engine::EaseExponentialOut::create(engine::ScaleTo::create(0.5f, 1.8f)),
                              engine::EaseExponentialOut::create(engine::MoveBy::create(0.5f, engine::Vec2(0.f, 300.f)))),
        engine::ScaleTo::create(0.5f, 1.f)));
    // The flight starts while the picture still shrinks back.
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.4f),
        engine::CallFunc::create([this, pictureHold, targetHold] { propFly(pictureHold.get(), targetHold.get()); })));
}

void GamePlayLayer::propFly(engine::Node* picture, engine::Node* target) {
    attachGlow(picture, 0);
    auto* piece = dynamic_cast<BoxSprite*>(target);
    engine::Vec2 end = worldOf(target);
    // A flight to a piece ends at its middle, so the centre offset is added in the piece's parent
    // space before the conversion to world space.
    if (piece && piece->getParent()) end = piece->getParent()->convertToWorldSpace(piece->getPosition() + kPieceCentre);
    // The Bezier action moves the picture in its own parent's space, so the end point is converted
    // to that space.
    if (picture->getParent()) end = picture->getParent()->convertToNodeSpace(end);
    const engine::Vec2 start = picture->getPosition();
    engine::BezierConfig curve;
    curve.controlPoint_1 = start;
    // Both control points lie on the line from start to end, so the path is straight: from (0, 0)
    // to (100, 200) they are (0, 0) and (50, 100).
    curve.controlPoint_2 = (start + end) * 0.5f;
    curve.endPosition = end;

    engine::RefPtr<engine::Node> pictureHold(picture);
    engine::RefPtr<engine::Node> targetHold(target);
    auto arrive = engine::CallFunc::create([this, pictureHold, targetHold] {
        auto* p = dynamic_cast<ColorBoxSprite*>(targetHold.get());
        auto* prop = dynamic_cast<BoxSprite*>(pictureHold.get());
        // Only a prop picture that is itself a piece changes its target, and only if that piece is
        // still alive on a board. The extra-moves picture is a plain sprite and passes through
        // without effect.
        if (p && prop && !p->destroyed && p->board) {
            if (BoxSprite* made = p->changeBoxSprite(static_cast<CandyAndTargetID>(prop->kind), false))
                attachGlow(made, 100);
        }
        // Hidden, not removed: removing the picture now would stop its sequence, and the landing
        // step that lowers the count would not run.
        pictureHold->setVisible(false);
    });
    auto landed = engine::CallFunc::create([this] {
        // Only the landing that brings the count to 0 starts the tutorial: with two props, 2 to 1
        // does nothing and 1 to 0 starts it.
        if (_propsInFlight > 0 && --_propsInFlight == 0) initTeach();
    });
    picture->runAction(engine::Sequence::create(engine::EaseIn::create(engine::BezierTo::create(0.6f, curve), 1.f), arrive,
                                                engine::DelayTime::create(0.5f), landed, engine::RemoveSelf::create()));
}
