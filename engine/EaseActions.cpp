// Eases; see EaseActions.h. The ends are pinned in updateExact, so a curve whose formula lands a
// hair off 1 (sine, exponential) still ends exactly.
#include "engine/EaseActions.h"

#include <cmath>

namespace engine {

namespace {
// Each ease wraps another interval action and forwards progress to it: a frame's t enters
// updateExact, is bent by the subclass's ease and goes on to the inner action's updateExact. The
// wrapper copies the inner duration when it is created, retains the inner action until its own
// destructor, and passes start and stop through. The create functions reject a null action, so the
// other methods use the inner action unchecked.
constexpr double kPi = 3.14159265358979323846;

// Four parabolas with the same factor, 7.5625 = 2.75 * 2.75, each shifted so that neighbours meet
// at height 1. For t = 0.5 the second applies: t becomes -0.125 / 2.75, the square term 0.015625,
// the result 0.765625.
double bounceOut(double t) {
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

} // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    action->retain();
    _inner = action;
    _duration = action->getDurationExact();
    return true;
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Tested and forwarded before the base class stops, while _target still shows whether the
    // action was started.
    if (_target) _inner->stop();
    ActionInterval::stop();
}

// Also clamps t outside 0..1. The lower pin matters too: the EaseExponentialIn formula gives about
// 0.001 at 0.
void ActionEase::updateExact(double t) {
    if (t <= 0.0) {
        _inner->updateExact(0.0);
    } else if (t >= 1.0) {
        _inner->updateExact(1.0);
    } else {
        _inner->updateExact(ease(t));
    }
}

#define ENGINE_DEFINE_EASE(Name, formula)                     \
    Name* Name::create(ActionInterval* action) {              \
        if (!action) return nullptr;                          \
        Name* e = new Name();                                 \
        e->initWithAction(action);                            \
        e->autorelease();                                     \
        return e;                                             \
    }                                                         \
    double Name::ease(double t) const { return formula; }

ENGINE_DEFINE_EASE(EaseSineIn, 1.0 - std::cos(t * kPi / 2.0))
ENGINE_DEFINE_EASE(EaseSineOut, std::sin(t * kPi / 2.0))
ENGINE_DEFINE_EASE(EaseSineInOut, -0.5 * (std::cos(kPi * t) - 1.0))
ENGINE_DEFINE_EASE(EaseExponentialIn, std::pow(2.0, 10.0 * (t - 1.0)))
ENGINE_DEFINE_EASE(EaseExponentialOut, 1.0 - std::pow(2.0, -10.0 * t))
ENGINE_DEFINE_EASE(EaseBounceOut, bounceOut(t))
// Overshoots by about 10 % before settling (the usual back constant 1.70158).
ENGINE_DEFINE_EASE(EaseBackOut, ((t - 1.0) * (t - 1.0) * (2.70158 * (t - 1.0) + 1.70158) + 1.0))
#undef ENGINE_DEFINE_EASE

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    EaseIn* e = new EaseIn();
    e->initWithAction(action);
    e->_rate = rate;
    e->autorelease();
    return e;
}

double EaseIn::ease(double t) const { return std::pow(t, static_cast<double>(_rate)); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    EaseOut* e = new EaseOut();
    e->initWithAction(action);
    e->_rate = rate;
    e->autorelease();
    return e;
}

// Rate 0 would divide by zero, so it falls back to linear. Rate 2 turns 0.25 into 0.5.
double EaseOut::ease(double t) const { return _rate == 0.f ? t : std::pow(t, 1.0 / _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    EaseInOut* e = new EaseInOut();
    e->initWithAction(action);
    e->_rate = rate;
    e->autorelease();
    return e;
}

// Two mirrored halves that meet at 0.5. With rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
double EaseInOut::ease(double t) const {
    t *= 2.0;
    if (t < 1.0) return 0.5 * std::pow(t, static_cast<double>(_rate));
    return 1.0 - 0.5 * std::pow(2.0 - t, static_cast<double>(_rate));
}

} // namespace engine
