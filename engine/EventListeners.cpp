// Factories of the three listener kinds.
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"

namespace engine {

// Builds listeners whose constructors are private and calls autorelease() on each before returning
// it. Touch and keyboard listeners start with empty callbacks, so checkAvailable() stays false
// until the caller assigns onTouchBegan or a key callback.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    auto* l = new EventListenerCustom();
    // Name and callback are filled in here because the class has no setters.
    l->_eventName = eventName;
    l->_callback = callback;
    l->autorelease();
    return l;
}

} // namespace engine
