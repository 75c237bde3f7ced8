// One-at-a-time touch listener. onTouchBegan answers whether the listener claims the touch; only
// a claiming listener receives that touch's moves and its end or cancel. With swallowing on, a
// claim also keeps the touch from the listeners after this one.
#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallow = false;
};

} // namespace engine
