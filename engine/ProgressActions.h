// Actions on a ProgressTimer's percentage. On any other target they do nothing.
#pragma once

#include "engine/Action.h"

namespace engine {

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool isTimeFunction() const override { return true; }

protected:
    float _from = 0.f;
    float _to = 100.f;
};

// From the timer's percentage when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float toPercentage);
    void startWithTarget(Node* target) override;
};

} // namespace engine
