// Property actions; see IntervalActions.h.
#include "engine/IntervalActions.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {
// The end value is set exactly when the progress is exactly 1 (the last frame); eases that
// overshoot (back) pass values above 1 earlier, which must not snap.
float lerp(float a, float b, float t) { return t == 1.f ? b : a + (b - a) * t; }

// Blends one colour or opacity channel, with the same exact end at t = 1 as lerp.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    if (t == 1.f) return b;
    float v = a + (static_cast<float>(b) - a) * t;
    // An ease that overshoots can leave the byte range: from 0 to 255 at t = 1.1 gives about 280,
    // which the cast below could not hold.
    if (v < 0.f) v = 0.f;
    if (v > 255.f) v = 255.f;
    // Rounds to nearest instead of truncating: 0 to 255 at t = 0.5 is 127.5 and becomes 128.
    return static_cast<uint8_t>(std::lround(v));
}

// The four weights add up to 1, so the result is a weighted mean of the points. At t = 0.5 they
// are 1/8, 3/8, 3/8 and 1/8.
Vec2 cubic(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
    float u = 1.f - t;
    float a = u * u * u, b = 3.f * u * u * t, c = 3.f * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}
} // namespace

// --- move ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* a = new MoveBy();
    a->initWithDuration(duration);
    a->_delta = delta;
    a->autorelease();
    return a;
}

// Start and end are fixed here and update works from them, not from the current position, so moves
// made by other code during the run are overwritten.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _end = _start + _delta;
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Using the stored end avoids the rounding error of start + delta, which matters for MoveTo,
    // where the end is the requested position itself.
    if (t == 1.f) {
        _target->setPosition(_end);
    } else {
        _target->setPosition(Vec2(_start.x + _delta.x * t, _start.y + _delta.y * t));
    }
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* a = new MoveTo();
    a->initWithDuration(duration);
    a->_position = position;
    a->autorelease();
    return a;
}

// Turns the absolute goal into the start, end and delta that the inherited update reads: from x =
// 10 to x = 30 gives a delta of 20. The delta is worked out at each start, so a rerun from
// elsewhere still ends at the goal.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _end = _position;
    _delta = _end - _start;
}

// --- scale ---

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    ScaleTo* a = new ScaleTo();
    a->initWithDuration(duration);
    a->_endX = sx;
    a->_endY = sy;
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(lerp(_startX, _endX, t), lerp(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    ScaleBy* a = new ScaleBy();
    a->initWithDuration(duration);
    a->_byX = sx;
    a->_byY = sy;
    a->autorelease();
    return a;
}

// The base call must come first because it reads the start scale that the factors multiply: a
// start of 2 with a factor of 1.5 ends at 3. The inherited update then does the blending.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

// --- rotate ---

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* a = new RotateTo();
    a->initWithDuration(duration);
    a->_to = degrees;
    a->autorelease();
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign, so the start lies strictly between -360 and 360 and whole turns are
    // dropped.
    _start = std::fmod(target->getRotation(), 360.f);
    _delta = std::fmod(_to - _start, 360.f);
    // Folds the difference into -180 to 180. From 350 to 10 the raw difference is -340, which
    // becomes +20, so the node turns on through 360. A difference of exactly 180 or -180 keeps its
    // sign.
    if (_delta > 180.f) _delta -= 360.f;
    if (_delta < -180.f) _delta += 360.f;
}

void RotateTo::update(float t) {
    // The final value is equivalent to the requested angle but may differ by a full turn: the 350
    // to 10 case ends at 370.
    if (_target) _target->setRotation(t == 1.f ? _start + _delta : _start + _delta * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* a = new RotateBy();
    a->initWithDuration(duration);
    a->_by = degrees;
    a->autorelease();
    return a;
}

// Unlike RotateTo, neither the start nor the amount is reduced, so 720 degrees makes two full
// turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(t == 1.f ? _start + _by : _start + _by * t);
}

// --- fade ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* a = new FadeTo();
    a->initWithDuration(duration);
    a->_to = opacity;
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_from, _to, t));
}

// Only the end value is set. The fade starts from the target's current opacity, so a node already
// at 255 shows no change unless it is made transparent first.
FadeIn* FadeIn::create(float duration) {
    FadeIn* a = new FadeIn();
    a->initWithDuration(duration);
    a->_to = 255;
    a->autorelease();
    return a;
}

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = new FadeOut();
    a->initWithDuration(duration);
    a->_to = 0;
    a->autorelease();
    return a;
}

// --- tint ---

TintTo* TintTo::create(float duration, const Color3B& color) {
    TintTo* a = new TintTo();
    a->initWithDuration(duration);
    a->_to = color;
    a->autorelease();
    return a;
}

// The current colour is captured at start, and update then blends and clamps each of the three
// channels separately.
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (_target)
        _target->setColor(Color3B(lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)));
}

// --- Bezier ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    BezierBy* a = new BezierBy();
    a->initWithDuration(duration);
    a->_config = config;
    a->autorelease();
    return a;
}

// Makes the relative points absolute once, so that update can treat them the same way for BezierBy
// and BezierTo.
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _c1 = _start + _config.controlPoint_1;
    _c2 = _start + _config.controlPoint_2;
    _end = _start + _config.endPosition;
}

void BezierBy::update(float t) {
    if (!_target) return;
    _target->setPosition(t == 1.f ? _end : cubic(_start, _c1, _c2, _end, t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    BezierTo* a = new BezierTo();
    a->initWithDuration(duration);
    a->_config = config;
    a->autorelease();
    return a;
}

// The configured points are already absolute, so they are copied without adding the start
// position. Only the start comes from the target.
void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _c1 = _config.controlPoint_1;
    _c2 = _config.controlPoint_2;
    _end = _config.endPosition;
}

// --- delay ---

DelayTime* DelayTime::create(float duration) {
    // Sets up nothing but the duration, as a delay has no property to change.
    DelayTime* a = new DelayTime();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

} // namespace engine
