// PieceArt: element fields, animation players, particle groups and sounds for the pieces.

#include "board/pieces/PieceArt.h"

#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Node.h"
#include "progress/rundata/RDElementData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/ParticleGroup.h"

namespace PieceArt {

namespace {

// The name getters return references, so the fallback for a null record must outlive the call; a
// temporary string would dangle.
const std::string& noName() {
    static const std::string empty;
    return empty;
}

// Built on first use, so it is ready even for a call made during static initialisation. It starts
// empty, which sends elementOf to the table.
ElementLookup& lookupSlot() {
    static ElementLookup lookup;
    return lookup;
}

} // namespace

void setElementLookup(ElementLookup lookup) { lookupSlot() = std::move(lookup); }

// Null has two causes here: the run data holds no element table, or the table gives no record for
// the kind.
const quill::Element* defaultElementOf(int kind) {
    auto* manager = quill::RunDataManager::getInstance();
    auto* elements = manager->getRunData<quill::RDElementData>(quill::RunDataManager::Index_Element);
    return elements ? elements->getElementByType(kind) : nullptr;
}

// A set lookup has the final say: its null is returned as it is, without trying the table. The
// lookup must not call setElementLookup while it runs, since that would replace the function being
// executed.
const quill::Element* elementOf(int kind) {
    const ElementLookup& lookup = lookupSlot();
    if (lookup) return lookup(kind);
    return defaultElementOf(kind);
}

const std::string& imageName(const quill::Element* e) { return e ? e->imageName : noName(); }
qc::AnimationID idleAnimation(const quill::Element* e) { return e ? e->idleAni : qc::AnimationID(); }
qc::AnimationID deathAnimation(const quill::Element* e) { return e ? e->deathAni : qc::AnimationID(); }
qc::AnimationID appearAnimation(const quill::Element* e) { return e ? e->appearAni : qc::AnimationID(); }
qc::AnimationID pathFindingAnimation(const quill::Element* e) { return e ? e->pathFindingAni : qc::AnimationID(); }
// A null record gives an empty name, which playSound skips, so the two can be chained without a
// check.
const std::string& deathSound(const quill::Element* e) { return e ? e->sound : noName(); }
const std::string& deathParticle(const quill::Element* e) { return e ? e->deathParticle : noName(); }

engine::Node* createAnimation(const qc::AnimationID& id) { return qc::AnimationPlayer::create(id); }

engine::Node* createAnimation(const std::string& setName, int number) {
    return qc::AnimationPlayer::create(setName, number);
}

// A null player runs nothing, onEnd included, so a caller waiting for the end must check the
// player first.
void playOnce(engine::Node* player, const std::function<void()>& onEnd) {
    if (auto* animation = dynamic_cast<qc::AnimationPlayer*>(player)) {
        animation->playOnce(onEnd);
        return;
    }
    // Any other node (a caller's own) takes the player's time for a missing animation.
    if (!player) return;
    // The callback fires after this function has returned, so the action keeps its own copy
    // instead of the caller's reference.
    std::function<void()> fn = onEnd;
    player->runAction(engine::Sequence::create(engine::DelayTime::create(qc::AnimationPlayer::kMissingLength),
                                               engine::CallFunc::create([fn] {
                                                   // Calling an empty std::function would throw.
                                                   if (fn) fn();
                                               })));
}

void playLoop(engine::Node* player) {
    // Null and other node types fail the cast and are left alone.
    if (auto* animation = dynamic_cast<qc::AnimationPlayer*>(player)) animation->playLoop();
}

engine::Node* createParticleGroup(const std::string& name) {
    if (name.empty()) return nullptr;
    return qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName(name);
}

void playSound(const std::string& file) {
    if (!file.empty()) engine::AudioEngine::play2d(file);
}

bool isWatched() {
    // With no director the answer is true, so effects are left out only when an existing director
    // reports nobody watching.
    const engine::Director* director = engine::Director::peekInstance();
    return !director || director->isWatched();
}

} // namespace PieceArt
