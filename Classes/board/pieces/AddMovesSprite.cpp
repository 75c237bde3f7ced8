// AddMovesSprite: the add-moves piece's destruction and its flight to the score label.

#include "board/pieces/AddMovesSprite.h"

#include "board/grid/Board.h"
#include "board/grid/LevelControl.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/base/RefPtr.h"
#include "quillCore/Math.h"

namespace {

// Form elements sit at any depth of the form.
engine::Node* findByName(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    // Depth-first search: a child's whole subtree is searched before its next sibling, so the
    // first match in that order wins. The root's own name is never compared.
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = findByName(child, name)) return found;
    }
    return nullptr;
}

// Goes through world space, since the two nodes may sit in unrelated branches. A null `from` means
// the point is already in world space; a null `to` leaves it there.
engine::Vec2 toNodeSpace(engine::Node* from, const engine::Vec2& point, engine::Node* to) {
    const engine::Vec2 world = from ? from->convertToWorldSpace(point) : point;
    return to ? to->convertToNodeSpace(world) : world;
}

} // namespace

AddMovesSprite* AddMovesSprite::create() { return makePiece<AddMovesSprite>(); }

bool AddMovesSprite::isMovable() { return false; }
bool AddMovesSprite::isBreakable() { return true; }
bool AddMovesSprite::isDropable() { return true; }
bool AddMovesSprite::isDestroyable() { return true; }

void AddMovesSprite::destroy() {
    if (destroyed) return;
    LevelControl* control = levelControl();
    // fly() reads the piece's parent, position and board, so it runs before the base destruction.
    // Once the level is over the piece still breaks but grants no moves.
    if (control && !control->isLevelOver()) fly();
    BoxSprite::destroy();
}

void AddMovesSprite::fly() {
    LevelControl* control = levelControl();
    if (!control) return;
    engine::Node* form = control->getBattleForm();
    engine::Node* label = findByName(form, "tb7");
    // A copy is made only when the label was found, so past the `!picture` return `label` is not
    // null.
    BoxSprite* picture = (label && board) ? board->createAllTargetCopySprite(ADD_MOVES) : nullptr;
    // The moves are the piece's worth; without the panel (or its score label) there is only no
    // flight to show.
    control->addMoves(3);
    if (!picture) return;

    picture->setPosition(toNodeSpace(getParent(), getPosition(), form));
    picture->setScale(0.608f);
    form->addChild(picture, 20);

    engine::BezierConfig curve;
    // With both control points on the start, the path is a straight line covered as t cubed: at
    // half time the copy has gone only 1/8 of the way.
    curve.controlPoint_1 = picture->getPosition();
    curve.controlPoint_2 = curve.controlPoint_1;
    curve.endPosition = toNodeSpace(label->getParent(), label->getPosition(), form);
    // The upper bound is exclusive, as in the six-colour draw random(1, 7), so the flight takes
    // 0.7, 0.8, 0.9 or 1.0 s.
    const float duration = 0.7f + 0.1f * Math::random(0, 4);

    // The reference keeps the label alive until the copy lands.
    engine::RefPtr<engine::Node> labelHold(label);
    auto arrive = engine::CallFunc::create([labelHold] {
        PieceArt::playSound("sounds/sound_get.mp3");
        engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create("particle/+3.plist");
        if (!burst) return;
        burst->setPosition(0.f, 0.f);
        labelHold->addChild(burst);
        // A negative duration counts as 0, so such a burst is still removed after one second.
        const float lasts = burst->getDuration() > 0.f ? burst->getDuration() : 0.f;
        burst->runAction(engine::Sequence::create(engine::DelayTime::create(lasts + 1.f), engine::RemoveSelf::create()));
    });
    picture->runAction(engine::Sequence::create(engine::EaseIn::create(engine::BezierTo::create(duration, curve), 1.f),
                                                arrive, engine::RemoveSelf::create()));
}

bool AddMovesSprite::initWithType(CandyAndTargetID newKind, bool fromBoard) {
    (void)fromBoard;
    return BoxSprite::initWithType(newKind);
}
