// Animate; see Animate.h.
#include "engine/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrames().empty()) return nullptr;
    Animate* a = new Animate();
    a->_animation = animation;
    // The length is fixed here: two loops of 0.4 s last 0.8 s, and zero loops give an action that
    // ends on its first step.
    a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update after every start or restart sets the sprite's
    // frame.
    _currentFrame = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    _originalFrame = sprite ? sprite->getSpriteFrame() : nullptr;
}

void Animate::stop() {
    // The restore has to come before ActionInterval::stop(), which clears _target.
    if (_animation->getRestoreOriginalFrame() && _originalFrame)
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(_originalFrame.get());
    ActionInterval::stop();
}

void Animate::updateExact(double t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite) return;
    const auto& frames = _animation->getFrames();
    const unsigned int loops = std::max(1u, _animation->getLoops());
    const double units = _animation->getTotalDelayUnits();
    // The last frame is the answer at t = 1 and when the delay units sum to zero.
    int index = static_cast<int>(frames.size()) - 1;
    if (t < 1.0 && units > 0.0) {
        // Position inside the current loop, in delay units; the epsilon keeps a frame boundary
        // that is reached exactly from showing the previous frame one more tick.
        double loopPos = t * loops;
        // With two loops of four one-unit frames, t = 0.625 gives loopPos 1.25 and inLoop 1.0,
        // which is frame 1.
        double inLoop = (loopPos - std::floor(loopPos + 1e-9)) * units;
        // A loopPos just under 1 is floored to 1 by the epsilon, leaving a tiny negative remainder
        // that belongs to frame 0.
        if (inLoop < 0.0) inLoop = 0.0;
        double start = 0.0;
        for (size_t i = 0; i < frames.size(); ++i) {
            double end = start + frames[i].delayUnits;
            if (inLoop < end - 1e-9) {
                index = static_cast<int>(i);
                break;
            }
            start = end;
        }
    }
    if (index != _currentFrame) {
        _currentFrame = index;
        sprite->setSpriteFrame(frames[static_cast<size_t>(index)].spriteFrame.get());
    }
}

} // namespace engine
