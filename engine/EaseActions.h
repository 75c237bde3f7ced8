// Eases: wrap an interval action and bend its progress. Every ease maps 0 to 0 and 1 to exactly
// 1, so the wrapped action reaches its end value in its last frame.
#pragma once

#include "engine/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }
    void updateExact(double t) override;
    bool isTimeFunction() const override { return _inner && _inner->isTimeFunction(); }
    ActionInterval* getInnerAction() const { return _inner; }
    ~ActionEase() override;

protected:
    bool initWithAction(ActionInterval* action);
    // The bend for 0 < t < 1 (the ends are pinned by updateExact).
    virtual double ease(double t) const = 0;
    ActionInterval* _inner = nullptr;
};

#define ENGINE_DECLARE_EASE(Name)                       \
    class Name : public ActionEase {                    \
    public:                                             \
        static Name* create(ActionInterval* action);    \
                                                        \
    protected:                                          \
        double ease(double t) const override;           \
    };

ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBackOut)
#undef ENGINE_DECLARE_EASE

// t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);

protected:
    double ease(double t) const override;
    float _rate = 1.f;
};

// t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);

protected:
    double ease(double t) const override;
    float _rate = 1.f;
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

protected:
    double ease(double t) const override;
    float _rate = 1.f;
};

} // namespace engine
