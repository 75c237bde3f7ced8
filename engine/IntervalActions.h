// Interval actions that change one property of the target over time: move, scale, rotate, fade,
// tint, cubic Bezier moves, and the plain delay. Start values are read when the action starts;
// at t = 1 the end value is set exactly. Timing rule: Action.h.
#pragma once

#include "engine/Action.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool isTimeFunction() const override { return true; }

protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _end;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 _position;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool isTimeFunction() const override { return true; }

protected:
    float _endX = 1.f, _endY = 1.f;
    float _startX = 1.f, _startY = 1.f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;

private:
    float _byX = 1.f, _byY = 1.f;
};

// Degrees clockwise. RotateTo turns the short way round (at most 180 degrees).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool isTimeFunction() const override { return true; }

protected:
    float _to = 0.f;
    float _start = 0.f;
    float _delta = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool isTimeFunction() const override { return true; }

private:
    float _by = 0.f;
    float _start = 0.f;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool isTimeFunction() const override { return true; }

protected:
    uint8_t _to = 255;
    uint8_t _from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B(r, g, b)); }
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool isTimeFunction() const override { return true; }

private:
    Color3B _to;
    Color3B _from;
};

// A cubic Bezier curve: from the start point through two control points to the end point.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// Points relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool isTimeFunction() const override { return true; }

protected:
    BezierConfig _config;  // as given
    Vec2 _start;
    Vec2 _c1, _c2, _end;   // absolute, fixed at start
};

// Points in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool isTimeFunction() const override { return true; }
};

} // namespace engine
