#include "quillCore/AnimationPlayer.h"

#include "engine/Animate.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "quillCore/SceneCommonDataManager.h"

#include <set>

namespace qc {

namespace {

void logMissOnce(const std::string& what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second)
        engine::logAt(engine::LogLevel::Warn, "AnimationPlayer: no animation %s in the catalogue", what.c_str());
}

template <typename Init>
AnimationPlayer* make(Init init) {
    auto* player = new AnimationPlayer();
    if (!player->init() || !init(player)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

} // namespace

AnimationPlayer::AnimationPlayer() = default;

AnimationPlayer* AnimationPlayer::create(const AnimationID& id) {
    if (id.isEmpty()) return nullptr;
    const std::string what = std::to_string(id.animClassId) + "_" + std::to_string(id.actionIndex);
    const AnimationFrames* frames = SceneCommonDataManager::getInstance()->getAnimation(id);
    return make([&](AnimationPlayer* p) { return p->initWithFrames(frames, what); });
}

AnimationPlayer* AnimationPlayer::create(const std::string& setName, int number) {
    if (setName.empty()) return nullptr;
    const std::string what = setName + "_" + std::to_string(number);
    const AnimationFrames* frames = SceneCommonDataManager::getInstance()->getAnimation(setName, number);
    return make([&](AnimationPlayer* p) { return p->initWithFrames(frames, what); });
}

bool AnimationPlayer::initWithFrames(const AnimationFrames* frames, const std::string& what) {
    setName("anim_" + what);
    if (!frames || frames->frames.empty()) {
        logMissOnce(what);
        return true;
    }
    engine::Animation* animation = engine::Animation::create();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : frames->frames) {
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            animation->addSpriteFrame(frame);
        else
            animation->addSpriteFrameWithFile(name);
    }
    animation->setDelayPerUnit(static_cast<float>(frames->delayMs) / 1000.f);
    _animation = animation;
    // Shown on its first frame before it plays, so that callers can size and place it.
    setSpriteFrame(animation->getFrames().front().spriteFrame.get());
    return true;
}

float AnimationPlayer::getDuration() const { return _animation ? _animation->getDuration() : kMissingLength; }

int AnimationPlayer::getFrameCount() const {
    return _animation ? static_cast<int>(_animation->getFrames().size()) : 0;
}

void AnimationPlayer::play(bool loop) { start(loop, _onEnd); }

void AnimationPlayer::start(bool loop, const EndCallback& onEnd) {
    stopActionByTag(kPlayTag);
    _playing = true;
    _looping = loop;
    engine::Action* action = nullptr;
    if (loop) {
        // A missing animation loops over nothing: there is no end to report.
        if (_animation) action = engine::RepeatForever::create(engine::Animate::create(_animation.get()));
    } else {
        engine::FiniteTimeAction* body = nullptr;
        if (_animation)
            body = engine::Animate::create(_animation.get());
        else
            body = engine::DelayTime::create(kMissingLength);
        // The call-back lives in the action, not in the player: callers often hand over one that
        // holds the player, which would otherwise keep itself alive when it never gets to play.
        EndCallback fn = onEnd;
        action = engine::Sequence::create(body, engine::CallFunc::create([this, fn] { finish(fn); }));
    }
    if (!action) return;
    action->setTag(kPlayTag);
    runAction(action);
}

void AnimationPlayer::playOnce(const EndCallback& onEnd) { start(false, onEnd); }

void AnimationPlayer::stop() {
    stopActionByTag(kPlayTag);
    _playing = false;
}

void AnimationPlayer::finish(const EndCallback& onEnd) {
    _playing = false;
    // The call-back may remove this player (most do); keep it alive until the call returns.
    engine::RefPtr<AnimationPlayer> hold(this);
    if (onEnd) onEnd();
}

} // namespace qc
