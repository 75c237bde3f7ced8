// Actions: timed changes of a node, run by the action manager once per frame.
//
// THE TIMING RULE (every action, the scheduler follows the same one):
// - An action receives the dt of every frame whose action update starts after the action was
//   added. An action run during frame k (from a scheduler callback, an action's call-back, a touch
//   handler dispatched inside the frame, or an update) first receives dt in frame k+1; one run
//   between frames (before mainLoop, or from a touch injected between frames) receives the dt of
//   the very next frame. There is no skipped first tick.
// - An action of length d ends in the first frame in which its accumulated time reaches d. Time is
//   accumulated in double and compared with an epsilon of 1e-6 s (kTimeEpsilon), so 12 frames of
//   1/60 s reach exactly 0.2 s: a 0.2 s move started before frame 1 arrives in frame 12.
// - A sequence starts its next step in the same frame with the time left over; instant actions
//   run at once in the frame they are reached. Sequence(MoveBy 0.2 s, DelayTime 0.3 s, CallFunc)
//   started before frame 1 fires the call-back in frame 30.
// - A Spawn lasts as long as its longest part; each part ends when its own length is reached.
// - Repeat(a, n) runs a n times; RepeatForever(a) restarts a with the leftover time each time it
//   ends (an instant inside RepeatForever runs once per frame).
// - Ends are exact: at t = 1 every action sets its end value (eases map 1 to exactly 1).
// - When its target is removed with clean-up (or stopAllActions runs), an action stops at once:
//   a sequence that is stopped by one of its own steps (RemoveSelf, a call-back) runs no further
//   step.
//
// QUIET FRAMES (headless only; Director::skipQuietFrames): an action can say how many of the
// coming frames it would spend on nothing but its own clock and properties of its target that it
// computes afresh from the time (a move's position, a fade's opacity, an animation's frame), and
// then pass them in one go: the clock is still advanced by adding dt once per frame, so every
// boundary falls in the same frame, and the properties are set once, for the last frame, to what
// that frame would have set. Reaching anything else (a step of a sequence, a call-back, the end)
// is an event and ends the quiet stretch. An action that cannot tell answers 0. An action that is
// `alone` on its target may also pass from one such step into the next: what the next one reads
// at its start (the target's position, scale, ...) only it changes, and no game code runs in a
// quiet frame, so it reads the same at the end of the stretch as in the frame it really starts.
//
// Ownership: actions are Refs. The action manager retains a running action and its target; a
// composite retains its parts. An action runs on one target at a time.
//
// Families live in: IntervalActions.h (move, scale, rotate, fade, tint, Bezier, delay),
// CompositeActions.h (Sequence, Spawn, Repeat, RepeatForever), EaseActions.h,
// InstantActions.h (CallFunc, RemoveSelf, Hide, Show, Place), ProgressActions.h, Animate.h.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Seconds; two times closer than this are the same moment.
constexpr double kTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Called when the action starts on a node (again on every restart inside a repeat).
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the target is forgotten.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Progress 0..1 of the action's own time (already eased when inside an ease).
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;
    // Quiet frames (see above): how many of the coming frames of length dt are quiet, at most
    // limit; skipQuietFrames(dt, n) then leaves the action and its target as n step(dt) calls
    // would, for any n up to that answer.
    virtual int quietFrames(float dt, int limit, bool alone) const {
        (void)dt;
        (void)limit;
        (void)alone;
        return 0;
    }
    virtual void skipQuietFrames(float dt, int frames) {
        (void)dt;
        (void)frames;
    }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;

private:
    friend class ActionManager;
    int _tag = INVALID_TAG;
    unsigned long long _addedInFrame = 0;  // action manager's frame id when it was added
};

// An action with a known length. Composites drive their parts through updateExact(), which carries
// the progress in double so that long sequences keep their boundaries exact.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(_duration); }
    double getDurationExact() const { return _duration; }
    // Default forwards to update(float); composites override it.
    virtual void updateExact(double t) { update(static_cast<float>(t)); }
    // True when updateExact(t) only sets properties of the target from t and from what it read
    // at the start, so that calling it for the last of several frames leaves what calling it in
    // every one of them would (quiet frames, above).
    virtual bool isTimeFunction() const { return false; }

protected:
    double _duration = 0.0;  // seconds
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }
    // Seconds accumulated since the start; may exceed the duration by the frame's overshoot.
    double getElapsed() const { return _elapsed; }
    // Quiet until the end, when the action is a time function.
    int quietFrames(float dt, int limit, bool alone) const override;
    void skipQuietFrames(float dt, int frames) override;

protected:
    bool initWithDuration(float duration);
    double _elapsed = 0.0;
    bool _done = false;
};

// Of the coming frames of length dt, how many (at most limit) leave a clock that stands at
// `elapsed` short of `until` (less kTimeEpsilon), adding dt once per frame as step() does.
int framesBefore(double elapsed, double until, float dt, int limit);

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

protected:
    bool _done = false;
};

} // namespace engine
