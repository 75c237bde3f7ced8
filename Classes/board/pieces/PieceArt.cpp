// PieceArt: element fields, animation players, particle groups and sounds for the pieces.

#include "board/pieces/PieceArt.h"

#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Node.h"
#include "progress/rundata/RDElementData.h"
#include "progress/rundata/RunDataManager.h"

namespace PieceArt {

namespace {

ElementLookup& lookupSlot() {
    static ElementLookup lookup;
    return lookup;
}

// FIXME: the framework's animation player and particle groups plug in here. Until they exist a
// player is a bare node named after what it plays, and a one-shot play or a particle group lasts
// this long, so that everything waiting for their end still runs in order.
constexpr float kStandInLength = 0.5f; // seconds

engine::Node* standIn(const std::string& name) {
    engine::Node* node = engine::Node::create();
    if (node) node->setName(name);
    return node;
}

} // namespace

void setElementLookup(ElementLookup lookup) { lookupSlot() = std::move(lookup); }

const quill::Element* defaultElementOf(int kind) {
    auto* manager = quill::RunDataManager::getInstance();
    auto* elements = manager->getRunData<quill::RDElementData>(quill::RunDataManager::Index_Element);
    return elements ? elements->getElementByType(kind) : nullptr;
}

const quill::Element* elementOf(int kind) {
    const ElementLookup& lookup = lookupSlot();
    if (lookup) return lookup(kind);
    return defaultElementOf(kind);
}

std::string imageName(const quill::Element* e) { return e ? e->imageName : std::string(); }
qc::AnimationID idleAnimation(const quill::Element* e) { return e ? e->idleAni : qc::AnimationID(); }
qc::AnimationID deathAnimation(const quill::Element* e) { return e ? e->deathAni : qc::AnimationID(); }
qc::AnimationID appearAnimation(const quill::Element* e) { return e ? e->appearAni : qc::AnimationID(); }
qc::AnimationID pathFindingAnimation(const quill::Element* e) { return e ? e->pathFindingAni : qc::AnimationID(); }
std::string deathSound(const quill::Element* e) { return e ? e->sound : std::string(); }
std::string deathParticle(const quill::Element* e) { return e ? e->deathParticle : std::string(); }

engine::Node* createAnimation(const qc::AnimationID& id) {
    if (id.isEmpty()) return nullptr;
    return standIn("anim_" + std::to_string(id.animClassId) + "_" + std::to_string(id.actionIndex));
}

engine::Node* createAnimation(const std::string& setName, int number) {
    if (setName.empty()) return nullptr;
    return standIn("anim_" + setName + "_" + std::to_string(number));
}

void playOnce(engine::Node* player, const std::function<void()>& onEnd) {
    if (!player) return;
    std::function<void()> fn = onEnd;
    player->runAction(engine::Sequence::create(engine::DelayTime::create(kStandInLength),
                                               engine::CallFunc::create([fn] {
                                                   if (fn) fn();
                                               })));
}

void playLoop(engine::Node* player) { (void)player; }

engine::Node* createParticleGroup(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::Node* group = standIn("particle_" + name);
    if (group)
        group->runAction(engine::Sequence::create(engine::DelayTime::create(kStandInLength),
                                                  engine::RemoveSelf::create()));
    return group;
}

void playSound(const std::string& file) {
    if (!file.empty()) engine::AudioEngine::play2d(file);
}

} // namespace PieceArt
