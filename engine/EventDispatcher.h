// The event dispatcher: touches one at a time, key events and named custom events.
//
// Touch order: fixed-priority listeners below 0 (lowest first), then scene-graph listeners in
// reverse drawing order of their nodes (the node drawn on top first), then fixed priorities above
// 0. A listener whose node is not running, a disabled listener, and every listener while the
// dispatcher is disabled, are skipped. Began: each listener in order may claim the touch; a
// swallowing claim ends the search. Moved/ended/cancelled: only the listeners that claimed that
// touch id, in the same order. Key and custom events go to every listener of their kind in the
// same order (custom events are delivered even while the dispatcher is disabled, since disabling
// is the game's way to lock input; key and touch events are dropped then).
//
// Listeners added or removed during a dispatch take effect after it: a removed listener is not
// called again, an added one only from the next event.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {

class EventListenerCustom;
class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1; returns it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    size_t getListenerCount() const;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Injection by hosts and tests. Locations are world (GL) coordinates.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchTouch(EventTouch::EventCode code, Touch* touch);
    void dispatchKeyPressed(EventKeyboard::KeyCode code);
    void dispatchKeyReleased(EventKeyboard::KeyCode code);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // A wheel turn as the custom event kMouseWheelEvent (MouseWheel.h); dropped while disabled,
    // like touches.
    void dispatchMouseWheel(const Vec2& location, float notches);
    // True while that touch id is down (between began and ended/cancelled).
    bool isTouchActive(int id) const;

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<EventListener*> claimers;  // retained
    };
    void addListener(EventListener* listener);
    std::vector<EventListener*> orderedListeners(EventListener::Type type);
    bool isCallable(EventListener* listener) const;
    void dispatchToClaimers(EventTouch::EventCode code, int id, const Vec2& location);
    void flushPending();
    void forgetClaims(EventListener* listener);

    std::vector<EventListener*> _listeners;  // retained
    std::vector<EventListener*> _pending;    // added during a dispatch, retained
    std::map<int, ActiveTouch> _touches;
    int _dispatching = 0;
    bool _enabled = true;
    unsigned int _nextOrder = 0;
};

} // namespace engine
