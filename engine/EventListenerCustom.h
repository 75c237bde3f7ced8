// Listener for custom events of one name (EventDispatcher::dispatchCustomEvent).
#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/EventListener.h"

namespace engine {

// Ties one event name to one callback, both set by create(). An empty callback makes
// checkAvailable() false and turns invoke() into a no-op, so invoking without that check cannot
// throw std::bad_function_call.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return _eventName; }
    bool checkAvailable() const override { return static_cast<bool>(_callback); }
    void invoke(EventCustom* event) { if (_callback) _callback(event); }

private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    std::string _eventName;
    std::function<void(EventCustom*)> _callback;
};

} // namespace engine
