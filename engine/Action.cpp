// Action bases: the frame-time accumulation of interval actions (timing rule in Action.h).
#include "engine/Action.h"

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
