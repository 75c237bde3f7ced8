// Instant actions: run at once in the frame a sequence reaches them (or the first frame they get
// when run alone). Timing rule: Action.h.
#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/base/Types.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& fn);
    void update(float t) override;

private:
    std::function<void()> _fn;
};

// The call-back receives the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& fn);
    void update(float t) override;

private:
    std::function<void(Node*)> _fn;
};

// Removes the target from its parent (with clean-up by default, which stops this action too).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool _cleanup = true;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;

private:
    Vec2 _position;
};

} // namespace engine
