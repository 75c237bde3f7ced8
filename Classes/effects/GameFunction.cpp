/*
 * Starts short visual effects on engine nodes and returns at once; the engine's actions and
 * animation callbacks finish the work later. Curved flights, scale pulses and particle groups keep
 * their state on the node they act on, and a tag found there stops a second pulse or group from
 * starting. The leaf transition also uses two process-wide values, a flag and a hook, held in
 * function-local statics. Its end callback queues a last step on the engine thread, which removes
 * an arriving cover or runs the hook, then continues the caller.
 */
#include "effects/GameFunction.h"

#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/base/RefPtr.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/Math.h"
#include "quillCore/ParticleGroup.h"

namespace {

bool& leafFlag() {
    static bool flag = false;
    return flag;
}

std::function<void()>& leaveHook() {
    static std::function<void()> hook;
    return hook;
}

// The sound manager of the form framework is not there yet; its one-play-per-frame limit is its
// own business, so playing straight through the engine keeps what callers rely on.
void playSound(const std::string& file) {
    if (!file.empty()) engine::AudioEngine::play2d(file, false, 1.0f);
}

} // namespace

// For example, from (100, 200) to (300, 600) with spread 2 and remainders 5 and 3, kx is 0.5 and
// ky is 0.3, so the second control point is (100 + 200 * 0.5 * 2, 200 + 400 * 0.3 * 2) = (300,
// 440). A spread above 1 can push it past the target.
engine::BezierConfig GameFunction::makeRandCurve(const engine::Vec2& start, const engine::Vec2& target, int spread) {
    const float dx = target.x - start.x;
    const float dy = target.y - start.y;
    // Two separate statements: the x draw must come first.
    const long drawX = Math::rand48();
    const long drawY = Math::rand48();
    const float kx = static_cast<float>(drawX % 9) * 0.1f;
    const float ky = static_cast<float>(drawY % 9) * 0.1f;
    engine::BezierConfig curve;
    curve.controlPoint_1 = start;
    curve.controlPoint_2 = engine::Vec2(start.x + dx * kx * static_cast<float>(spread),
                                        start.y + dy * ky * static_cast<float>(spread));
    curve.endPosition = target;
    return curve;
}

void GameFunction::curveRandFlight(engine::Node* node, const engine::Vec2& target, float delay, float duration,
                                   int spread, const std::function<void()>& callback) {
    // A null node also means the callback never runs, so a caller must not rely on it to continue
    // in that case.
    if (!node) return;
    // The path is computed now, before the delay, so the node should stay where it is until the
    // flight starts.
    const engine::BezierConfig curve = makeRandCurve(node->getPosition(), target, spread);
    std::function<void()> done = callback;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::EaseSineInOut::create(engine::BezierTo::create(duration, curve)),
                                             engine::CallFunc::create([done] {
                                                 // Calling an empty std::function throws, hence the
                                                 // test.
                                                 if (done) done();
                                             })));
}

void GameFunction::nodeShake(engine::Node* node, float strength, const std::string& soundFile) {
    // A second pulse started midway would read the enlarged scale as its resting scale and leave
    // the node too big.
    if (!node || node->getActionByTag(kShakeActionTag)) return;
    const float s = node->getScale();
    // With scale 1 and strength 2 the node grows to 1.2 and returns to 1. The last step sets the
    // stored scale exactly, whatever the interpolation left.
    engine::Action* pulse = engine::Sequence::create(engine::ScaleTo::create(0.08f, s + strength * 0.1f),
                                                     engine::ScaleTo::create(0.08f, s),
                                                     engine::CallFunc::create([node, s] { node->setScale(s); }));
    pulse->setTag(kShakeActionTag);
    node->runAction(pulse);
    playSound(soundFile);
}

engine::Node* GameFunction::playPartical(const std::string& effectName, const std::string& soundFile,
                                         engine::Node* parent, bool above, const engine::Vec2& position) {
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent || parent->getChildByTag(kParticalNodeTag)) return nullptr;
    qc::ParticleGroup* group = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName(effectName);
    // An unknown effect leaves before the sound, so the sound is not heard without its picture.
    if (!group) return nullptr;
    group->setTag(kParticalNodeTag);
    playSound(soundFile);
    parent->addChild(group, above ? 100 : -100, kParticalNodeTag);
    group->setPosition(position);
    return group;
}

void GameFunction::playEnterSceneAnimation(engine::Node* element, bool entering,
                                           const std::function<void()>& callback) {
    // Without an element the flag stays as it was and the callback is not run.
    if (!element) return;
    // Nothing in this function clears the flag again; that is left to
    // setPlayEnterSceneLeafAnimationEnable.
    leafFlag() = true;
    qc::AnimationPlayer* leaf = qc::AnimationPlayer::create("xinloading", entering ? 2 : 0);
    playSound(entering ? "music/sound_leaves1.mp3" : "music/sound_leaves2.mp3");
    element->addChild(leaf);
    // The cover closes over the screen being left and opens over the screen arriving: the
    // arriving one's cover goes when it has opened, so that it never stays over the form.
    const float seconds = leaf->getDuration();
    if (entering) {
        leaf->runAction(engine::FadeOut::create(seconds));
    } else {
        leaf->setOpacity(0);
        leaf->runAction(engine::FadeIn::create(seconds));
    }
    std::function<void()> done = callback;
    leaf->playOnce([leaf, entering, done] {
        // Held until the queued step has taken the arriving cover away (it is still alive here,
        // in its own end call).
        engine::RefPtr<qc::AnimationPlayer> held(leaf);
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([held, entering, done] {
            if (entering) held->removeFromParent();
            if (!entering) {
                // The hook is copied before the call, so it may replace itself through
                // setLeaveLeafHook while it runs.
                std::function<void()> hook = leaveHook();
                if (hook) hook();
            }
            if (done) done();
        });
    });
}

void GameFunction::setLeaveLeafHook(const std::function<void()>& hook) { leaveHook() = hook; }

bool GameFunction::isPlayLeafEnterSceneAnimationEnable() { return leafFlag(); }

void GameFunction::setPlayEnterSceneLeafAnimationEnable(bool enable) { leafFlag() = enable; }

void GameFunction::resetForTests() {
    leafFlag() = false;
    leaveHook() = nullptr;
}
