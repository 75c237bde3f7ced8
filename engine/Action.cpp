// Action bases: the frame-time accumulation of interval actions (timing rule in Action.h).
#include "engine/Action.h"
#include "engine/base/Assert.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    // ActionManager::removeAction finds the action's element through this pointer, so it must keep
    // naming the node the manager runs the action on.
    _originalTarget = target;
}

void Action::stop() { _target = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    // Negative and NaN lengths also become 0, so the first step with a non-negative dt ends the
    // action and never reaches the division by _duration.
    _duration = duration > 0.f ? static_cast<double>(duration) : 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
    _done = false;
}

void ActionInterval::step(float dt) {
    if (_done) return;
    _elapsed += static_cast<double>(dt);
    if (_elapsed >= _duration - kTimeEpsilon) {
        _done = true;
        updateExact(1.0);
    } else {
        updateExact(_elapsed / _duration);
    }
}

int framesBefore(double elapsed, double until, float dt, int limit) {
    const double step = static_cast<double>(dt);
    if (step <= 0.0) return 0;  // a clock that does not move says nothing about later frames
    int frames = 0;
    while (frames < limit) {
        elapsed += step;
        if (elapsed >= until - kTimeEpsilon) break;
        ++frames;
    }
    return frames;
}

int ActionInterval::quietFrames(float dt, int limit, bool) const {
    if (_done || !_target || !isTimeFunction()) return 0;
    return framesBefore(_elapsed, _duration, dt, limit);
}

// The frames in between set nothing that the last one does not set again.
void ActionInterval::skipQuietFrames(float dt, int frames) {
    if (frames <= 0) return;
    for (int i = 0; i < frames; ++i) _elapsed += static_cast<double>(dt);
    ENGINE_ASSERT(_elapsed < _duration - kTimeEpsilon, "skipped past the end of an action");
    updateExact(_elapsed / _duration);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    if (_done) return;
    _done = true;
    updateExact(1.0);
}

} // namespace engine
