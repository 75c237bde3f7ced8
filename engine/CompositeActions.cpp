// Sequence, Spawn, Repeat, RepeatForever. Parts are driven with updateExact (progress in double)
// so that step boundaries fall in the frame the timing rule says (Action.h). After every part
// that may run game code the composite checks whether it was stopped meanwhile (its target is
// then null) and, if so, runs nothing further.
#include "engine/CompositeActions.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/base/Assert.h"

namespace engine {

namespace {
// Skips nulls and takes one reference on each action kept, so the caller owns those references;
// Spawn's destructor gives them back.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        kept.push_back(a);
    }
    return kept;
}
} // namespace

// --- Sequence ---

Sequence* Sequence::create(FiniteTimeAction* const* actions, size_t size) {
    // Counting the non-null entries first lets the step array be sized exactly, and an empty list
    // returns before anything is retained.
    size_t count = 0;
    for (size_t i = 0; i < size; ++i) count += actions[i] != nullptr;
    if (count == 0) return nullptr;
    Sequence* s = new Sequence();
    if (count > kInlineSteps) {
        s->_moreSteps.reset(new Step[count]);
        s->_steps = s->_moreSteps.get();
    }
    double start = 0.0;
    for (size_t i = 0; i < size; ++i) {
        FiniteTimeAction* a = actions[i];
        if (!a) continue;
        a->retain();
        double length = a->getDurationExact();
        // Each start is the sum of the lengths before it: lengths 0.5, 0 and 1.0 give starts 0,
        // 0.5 and 0.5, and a duration of 1.5.
        s->_steps[s->_stepCount++] = Step{a, start, length, length > 0.0 ? 1.0 / length : 0.0};
        start += a->getDurationExact();
    }
    s->_duration = start;
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    for (size_t i = 0; i < _stepCount; ++i) _steps[i].action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

// Only the step under way needs stopping: advanceTo has already stopped the earlier ones and not
// yet started the later ones. The flag is cleared first, so a nested stop cannot stop the step
// twice.
void Sequence::stop() {
    if (_current < _stepCount && _currentStarted) {
        _currentStarted = false;
        _steps[_current].action->stop();
    }
    ActionInterval::stop();
}

// Same as ActionInterval::step, without turning the time into a fraction and back.
void Sequence::step(float dt) {
    if (_done) return;
    _elapsed += static_cast<double>(dt);
    _done = _elapsed >= _duration - kTimeEpsilon;
    advanceTo(_done ? _duration : _elapsed, _done);
}

void Sequence::updateExact(double t) {
    const bool all = t >= 1.0;
    advanceTo(all ? _duration : t * _duration, all);
}

// One call may finish several steps. With lengths 0.5, 0 and 1.0 and now = 0.7, the first two are
// each started, given 1.0 and stopped, then the third starts and receives 0.2.
void Sequence::advanceTo(double now, bool all) {
    while (_target && _current < _stepCount) {
        FiniteTimeAction* step = _steps[_current].action;
        const double start = _steps[_current].start;
        const double length = _steps[_current].length;
        if (!_currentStarted) {
            step->startWithTarget(_target);
            _currentStarted = true;
        }
        if (all || now >= start + length - kTimeEpsilon) {
            step->updateExact(1.0);
            // In that case stop() has already stopped this step, and _current must not move on.
            if (!_target) return;  // stopped by the step itself
            _currentStarted = false;
            step->stop();
            ++_current;
            continue;
        }
        // A step may finish up to kTimeEpsilon early, leaving now just before the next start; the
        // clamp keeps that progress from going negative. Instant steps end in the branch above, so
        // their zero inverse is not used here.
        step->updateExact(std::max(0.0, (now - start) * _steps[_current].inverseLength));
        return;
    }
}

int Sequence::quietFrames(float dt, int limit, bool alone) const {
    // advanceTo starts the next step in the same pass that ends the previous one, so an unstarted
    // step here means its start, an event, is still to come.
    if (_done || !_target || _current >= _stepCount || !_currentStarted) return 0;
    if (!_steps[_current].action->isTimeFunction()) return 0;
    size_t last = _current;
    while (alone && last + 1 < _stepCount && _steps[last + 1].action->isTimeFunction()) ++last;
    // Reaching the end of the last step is the sequence's end or the start of a step that is an
    // event; either breaks the quiet.
    return framesBefore(_elapsed, _steps[last].start + _steps[last].length, dt, limit);
}

void Sequence::skipQuietFrames(float dt, int frames) {
    if (frames <= 0) return;
    // Adding dt frame by frame gives _elapsed the same rounding as that many step() calls; a
    // single multiplication could differ in the last bits and move a later boundary.
    for (int i = 0; i < frames; ++i) _elapsed += static_cast<double>(dt);
    // _done is not updated here, so the frame that ends the sequence has to go through step().
    ENGINE_ASSERT(_elapsed < _duration - kTimeEpsilon, "skipped past the end of a sequence");
    advanceTo(_elapsed, false);
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept = retainAll(actions);
    if (kept.empty()) return nullptr;
    Spawn* s = new Spawn();
    s->_actions = std::move(kept);
    s->_duration = 0.0;
    for (FiniteTimeAction* a : s->_actions) s->_duration = std::max(s->_duration, a->getDurationExact());
    s->_finished.assign(s->_actions.size(), false);
    s->autorelease();
    return s;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : _actions) a->release();
}

// Unlike Sequence, every part starts at once, whatever its length. Resetting the flags lets the
// same Spawn run again.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* a : _actions) a->startWithTarget(target);
}

// After a natural end every flag is set, so only the base stop is left to do. Setting each flag
// before the call keeps a nested stop from reaching that part again.
void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) {
            _finished[i] = true;
            _actions[i]->stop();
        }
    ActionInterval::stop();
}

bool Spawn::isTimeFunction() const {
    for (FiniteTimeAction* a : _actions)
        if (!a->isTimeFunction()) return false;
    return true;
}

void Spawn::updateExact(double t) {
    const bool all = t >= 1.0;
    const double now = all ? _duration : t * _duration;
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* part = _actions[i];
        const double length = part->getDurationExact();
        if (all || now >= length - kTimeEpsilon) {
            part->updateExact(1.0);
            if (!_target) return;
            _finished[i] = true;
            part->stop();
        } else {
            part->updateExact(now / length);
        }
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    Repeat* r = new Repeat();
    action->retain();
    r->_inner = action;
    r->_times = times;
    // With times = 0 the duration is zero and updateExact never starts the inner action.
    r->_duration = action->getDurationExact() * times;
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
}

void Repeat::stop() {
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

// With four runs of 0.5 seconds, t = 0.6 gives runs = 2.4: two runs are completed, each with its
// own start and stop, then the third starts and receives 0.4.
void Repeat::updateExact(double t) {
    const bool all = t >= 1.0;
    const double length = _inner->getDurationExact();
    // Progress in runs of the inner action, and the epsilon in the same unit.
    const double runs = all ? static_cast<double>(_times) : t * _times;
    // A zero-length inner action has no seconds to divide by; an epsilon of one whole run lets run
    // k complete as soon as runs reaches k, counting from 0.
    const double epsilon = length > 0.0 ? kTimeEpsilon / length : 1.0;
    while (_target && _completed < _times && (all || runs >= _completed + 1 - epsilon)) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        _inner->updateExact(1.0);
        if (!_target) return;
        _innerRunning = false;
        _inner->stop();
        ++_completed;
    }
    // Returning once the last run is over keeps the inner action from being started one time too
    // many.
    if (!_target || _completed >= _times) return;
    if (!_innerRunning) {
        _inner->startWithTarget(_target);
        _innerRunning = true;
    }
    // A run completed within the epsilon leaves runs slightly below _completed, hence the lower
    // clamp.
    _inner->updateExact(std::min(1.0, std::max(0.0, runs - _completed)));
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    RepeatForever* r = new RepeatForever();
    action->retain();
    r->_inner = action;
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    // The target is set only between start and stop, so a repeated stop does not reach the inner
    // action again.
    if (_target) _inner->stop();
    Action::stop();
}

int RepeatForever::quietFrames(float dt, int limit, bool alone) const {
    return _target ? _inner->quietFrames(dt, limit, alone) : 0;
}

void RepeatForever::skipQuietFrames(float dt, int frames) { _inner->skipQuietFrames(dt, frames); }

void RepeatForever::step(float dt) {
    if (!_target) return;
    _inner->step(dt);
    // A long frame may finish several runs; a zero-length inner action runs once per frame.
    for (int guard = 0; _target && _inner->isDone() && guard < 10000; ++guard) {
        const double length = _inner->getDurationExact();
        // Read before the restart below, which begins a new run with its own elapsed time.
        const double over = _inner->getElapsed() - length;
        _inner->stop();
        _inner->startWithTarget(_target);
        // The new run is already started but waits for the next frame; without this break a
        // zero-length action would keep restarting until the guard ran out.
        if (length <= 0.0 || over <= 0.0) break;
        _inner->step(static_cast<float>(over));
    }
}

} // namespace engine
