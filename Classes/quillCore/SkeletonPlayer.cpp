/*
 * Builds a tree of nodes from skeleton data and plays an animation as a timed action: a delay of
 * its length, then a call-back. Names, lengths and positions are copied at creation, so a player
 * does not depend on the skeleton data afterwards. Replaced, cleared and finished one-shot plays
 * end through endTrack. Listeners may start or clear plays themselves, so _generation tells one
 * play from the next.
 */
#include "quillCore/SkeletonPlayer.h"

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "quillCore/SkeletonDataManager.h"

#include <vector>

namespace qc {

SkeletonPlayer::SkeletonPlayer() = default;

SkeletonPlayer* SkeletonPlayer::createWithName(const std::string& skeleton) {
    const SkeletonData* data = SkeletonDataManager::getInstance()->findSkeleton(skeleton);
    return data ? createWithData(*data) : nullptr;
}

SkeletonPlayer* SkeletonPlayer::createWithData(const SkeletonData& data) {
    auto* player = new SkeletonPlayer();
    if (!player->init() || !player->initWithData(data)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool SkeletonPlayer::initWithData(const SkeletonData& data) {
    if (data.bones.empty()) return false;
    _skeleton = data.name;
    setName("skeleton_" + data.name);
    for (const SkeletonAnimationData& a : data.animations) _lengths[a.name] = a.lengthMs;
    // nodes[i] is the node of bone i, so a parent index can be resolved directly.
    std::vector<engine::Node*> nodes;
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const SkeletonBoneData& b = data.bones[i];
        engine::Node* bone = engine::Node::create();
        bone->setName(b.name);
        bone->setPosition(static_cast<float>(b.x), static_cast<float>(b.y));
        // The reader guarantees parents come first; anything else hangs on the skeleton itself.
        engine::Node* parent = (b.parent >= 0 && static_cast<size_t>(b.parent) < i) ? nodes[static_cast<size_t>(b.parent)] : this;
        parent->addChild(bone);
        nodes.push_back(bone);
        _bones.emplace(b.name, bone);
    }
    return true;
}

float SkeletonPlayer::getAnimationLength(const std::string& animation) const {
    auto found = _lengths.find(animation);
    return found == _lengths.end() ? 0.f : static_cast<float>(found->second) / 1000.f;
}

engine::Node* SkeletonPlayer::findBone(const std::string& bone) const {
    auto found = _bones.find(bone);
    return found == _bones.end() ? nullptr : found->second;
}

bool SkeletonPlayer::setAnimation(const std::string& animation, bool loop) {
    if (!hasAnimation(animation)) return false;
    // clearAnimation can run the end listener, which may drop the last other reference to this
    // node; the hold keeps it alive until the new track is started.
    engine::RefPtr<SkeletonPlayer> hold(this);
    clearAnimation();
    _current = animation;
    const unsigned generation = ++_generation;
    const float length = getAnimationLength(animation);
    engine::Action* track = nullptr;
    if (loop)
        track = engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(length), engine::CallFunc::create([this] { loopCompleted(); })));
    else
        track = engine::Sequence::create(engine::DelayTime::create(length),
                                         engine::CallFunc::create([this, generation] { onceCompleted(generation); }));
    track->setTag(kTrackTag);
    runAction(track);
    return true;
}

void SkeletonPlayer::clearAnimation() {
    if (_current.empty()) return;
    // The action is stopped first, so its call-back cannot fire for a play that has already ended.
    stopActionByTag(kTrackTag);
    endTrack();
}

void SkeletonPlayer::loopCompleted() {
    // A copy is called because the listener may replace _onComplete while it runs.
    Listener onComplete = _onComplete;
    if (onComplete) onComplete();
}

void SkeletonPlayer::onceCompleted(unsigned generation) {
    // Listeners may remove this node or start another play; hold it, and end the track only if
    // no new play replaced it meanwhile.
    engine::RefPtr<SkeletonPlayer> hold(this);
    Listener onComplete = _onComplete;
    if (onComplete) onComplete();
    // If the complete listener of play 1 starts play 2, setAnimation has already ended play 1 and
    // _generation is 2, so play 2 is left running. If the listener only cleared the play, _current
    // is empty and the end listener is not called twice.
    if (generation == _generation && !_current.empty()) endTrack();
}

void SkeletonPlayer::endTrack() {
    // Cleared before the listener runs, so isPlaying is already false there and a play started
    // from it has nothing to end.
    _current.clear();
    Listener onEnd = _onEnd;
    if (onEnd) onEnd();
}

} // namespace qc
