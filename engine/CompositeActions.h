// Actions made of actions: Sequence (one after another, leftover time carried into the next
// step), Spawn (together; as long as the longest part), Repeat (n times) and RepeatForever.
// Timing rule: Action.h.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/base/Pooled.h"

namespace engine {

class Sequence : public ActionInterval, public Pooled<Sequence> {
public:
    // Null entries are skipped; a list with no action gives null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) {
        return create(actions.data(), actions.size());
    }
    static Sequence* create(FiniteTimeAction* const* actions, size_t count);
    // Also accepts a trailing nullptr, as lists of this kind are often written.
    template <typename... A>
    static Sequence* create(FiniteTimeAction* first, A... rest) {
        FiniteTimeAction* const list[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        return create(list, sizeof list / sizeof list[0]);
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override { updateExact(t); }
    void updateExact(double t) override;
    // Quiet while the step under way is a time function that does not reach its end; alone on
    // its target, through the time-function steps that follow it as well.
    int quietFrames(float dt, int limit, bool alone) const override;
    void skipQuietFrames(float dt, int frames) override;
    ~Sequence() override;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

private:
    Sequence() = default;
    // Runs every step up to `now` seconds from the start (all of them when `all`).
    void advanceTo(double now, bool all);

    struct Step {
        FiniteTimeAction* action;  // retained
        double start;              // seconds from the sequence's start
        double length;             // seconds
        double inverseLength;      // 1 / length, 0 for instant steps
    };
    // Most sequences have a handful of steps: those live in the object itself (which comes from
    // the pool), so making one allocates nothing beyond its parts.
    static constexpr size_t kInlineSteps = 4;
    Step _inlineSteps[kInlineSteps];
    std::unique_ptr<Step[]> _moreSteps;
    Step* _steps = _inlineSteps;
    size_t _stepCount = 0;
    size_t _current = 0;  // first step not yet finished
    bool _currentStarted = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // Also accepts a trailing nullptr, as lists of this kind are often written.
    template <typename... A>
    static Spawn* create(FiniteTimeAction* first, A... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }
    void updateExact(double t) override;
    // A part that ends on the way is ended by the last frame's update just as in its own frame.
    bool isTimeFunction() const override;
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }
    void updateExact(double t) override;
    FiniteTimeAction* getInnerAction() const { return _inner; }
    ~Repeat() override;

private:
    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 1;
    unsigned int _completed = 0;
    bool _innerRunning = false;
};

// Never done; stop it with stopAction, a tag or stopAllActions.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    // Quiet while the run under way is; a restart is an event.
    int quietFrames(float dt, int limit, bool alone) const override;
    void skipQuietFrames(float dt, int frames) override;
    ActionInterval* getInnerAction() const { return _inner; }
    ~RepeatForever() override;

private:
    ActionInterval* _inner = nullptr;
};

} // namespace engine
