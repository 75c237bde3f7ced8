// The event dispatcher; see EventDispatcher.h for the order of listeners and the claim rules.
#include "engine/EventDispatcher.h"
#include "engine/MouseWheel.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Drawing order of every node of the running scene: children below z 0, the node, the rest.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, unsigned int>* order, unsigned int* next) {
    // The split relies on the children being sorted by z, since the first loop stops at the first
    // child that is not negative. A node P with children at z -1, 0 and 2 is numbered: first child
    // 0, P 1, then 2 and 3. A higher number means drawn later, thus on top.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order, next);
    (*order)[node] = (*next)++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}
} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // A claim holds a reference of its own besides the one held by _listeners or _pending, so both
    // kinds are released.
    for (auto& entry : _touches)
        for (EventListener* l : entry.second.claimers) l->release();
    _touches.clear();
    for (EventListener* l : _listeners) l->release();
    for (EventListener* l : _pending) l->release();
}

void EventDispatcher::addListener(EventListener* listener) {
    // The registration's reference, given back by flushPending after removal or by the destructor.
    listener->retain();
    listener->_registered = true;
    listener->_removed = false;
    // Numbers only grow, so among listeners of equal rank the one added earlier is called earlier.
    listener->_order = _nextOrder++;
    if (_dispatching > 0) {
        // A listener added by a handler waits here until the outermost dispatch ends.
        // orderedListeners reads only _listeners, so it gets no events before then, not even from
        // a nested dispatch.
        _pending.push_back(listener);
    } else {
        _listeners.push_back(listener);
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->_registered) {
        logAt(LogLevel::Warn, "EventDispatcher: listener added twice; the second add is ignored");
        return;
    }
    listener->_node = node;
    // Priority 0 is the mark by which isCallable and orderedListeners recognise a scene-graph
    // listener.
    listener->_fixedPriority = 0;
    // Lets removeEventListenersForTarget return at once for a node that never had such a listener.
    // Removing listeners does not reset it, so true means only that there may be some.
    node->_hadSceneGraphListener = true;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    if (listener->_registered) {
        logAt(LogLevel::Warn, "EventDispatcher: listener added twice; the second add is ignored");
        return;
    }
    if (fixedPriority == 0) {
        // 0 marks scene-graph listeners; a fixed one asking for it goes just after them.
        logAt(LogLevel::Warn, "EventDispatcher: fixed priority 0 is reserved; using 1");
        fixedPriority = 1;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 places the listener after the negative priorities and the scene-graph listeners.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Ends the listener's part in every touch it claimed, so later moves and ends no longer reach it.
// The release cannot free it here: callers mark the listener as removed, but its entry in
// _listeners or _pending still holds a reference until flushPending.
void EventDispatcher::forgetClaims(EventListener* listener) {
    for (auto& entry : _touches) {
        auto& claimers = entry.second.claimers;
        auto it = std::find(claimers.begin(), claimers.end(), listener);
        if (it != claimers.end()) {
            claimers.erase(it);
            listener->release();
        }
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered || listener->_removed) return;
    // Removal has two steps: the mark makes isCallable refuse the listener from now on, and
    // flushPending takes it out of the list and releases it, at once or when the running dispatch
    // ends.
    listener->_removed = true;
    listener->_registered = false;
    forgetClaims(listener);
    flushPending();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // The shortcut is valid only without recursion, as a descendant may have listeners when the
    // node itself never had one.
    if (!node || (!recursive && !node->_hadSceneGraphListener)) return;
    std::vector<EventListener*> doomed;
    auto collect = [&](const std::vector<EventListener*>& list) {
        for (EventListener* l : list) {
            // Fixed-priority listeners have no node and are never matched here.
            if (l->_removed || !l->_node) continue;
            bool match = l->_node == node;
            if (!match && recursive) {
                // Pointer walk up from the listener's node; only live nodes are registered.
                for (const Node* p = l->_node->getParent(); p && !match; p = p->getParent()) match = p == node;
            }
            if (match) doomed.push_back(l);
        }
    };
    collect(_listeners);
    collect(_pending);
    for (EventListener* l : doomed) {
        l->_removed = true;
        l->_registered = false;
        forgetClaims(l);
    }
    // Runs after the loop, because flushing may free the listeners that doomed points to.
    if (!doomed.empty()) flushPending();
}

// Listeners are only marked inside the loop. Flushing there would resize the vectors being walked,
// so it waits until both are done.
void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (auto* list : {&_listeners, &_pending})
        for (EventListener* l : *list)
            if (!l->_removed && l->_type == type) {
                l->_removed = true;
                l->_registered = false;
                forgetClaims(l);
            }
    flushPending();
}

// No claims need forgetting here: claimers are recorded only by dispatchTouch, and only from touch
// listeners.
void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (auto* list : {&_listeners, &_pending})
        for (EventListener* l : *list)
            if (!l->_removed && l->_type == EventListener::Type::CUSTOM &&
                static_cast<EventListenerCustom*>(l)->getEventName() == eventName) {
                l->_removed = true;
                l->_registered = false;
            }
    flushPending();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&_listeners, &_pending})
        for (EventListener* l : *list) {
            l->_removed = true;
            l->_registered = false;
        }
    // All claims go together, so the map is emptied in one pass. If this is called from an
    // onTouchBegan handler, dispatchTouch finds its touch missing afterwards and stops.
    for (auto& entry : _touches)
        for (EventListener* l : entry.second.claimers) l->release();
    _touches.clear();
    flushPending();
}

// Counts waiting listeners and leaves out marked ones, so an add or a removal made during a
// dispatch shows in the count at once.
size_t EventDispatcher::getListenerCount() const {
    size_t n = 0;
    for (const auto* list : {&_listeners, &_pending})
        for (const EventListener* l : *list)
            if (!l->_removed) ++n;
    return n;
}

void EventDispatcher::flushPending() {
    // With a dispatch still on the stack nothing is moved or released; each dispatch calls this
    // again after lowering the counter, and the outermost one gets past this check.
    if (_dispatching > 0) return;
    std::vector<EventListener*> dropped;
    size_t keep = 0;
    for (EventListener* l : _listeners) {
        // Kept listeners slide forward in place and the waiting ones are appended: [A, B removed,
        // C] with D pending becomes [A, C, D].
        if (l->_removed) dropped.push_back(l);
        else _listeners[keep++] = l;
    }
    _listeners.resize(keep);
    for (EventListener* l : _pending) {
        if (l->_removed) dropped.push_back(l);
        else _listeners.push_back(l);
    }
    _pending.clear();
    // Released last, when both lists are complete again, because a release may run a destructor
    // that calls back into the dispatcher.
    for (EventListener* l : dropped) l->release();
}

// Checked when the listeners are collected and again just before each call, since an earlier
// handler in the same dispatch may have removed or disabled the listener or taken its node off the
// running scene.
bool EventDispatcher::isCallable(EventListener* l) const {
    if (l->_removed || !l->_enabled || !l->checkAvailable()) return false;
    if (l->_fixedPriority == 0) return l->_node && l->_node->isRunning();
    return true;
}

// Returns a fresh list of three groups: negative priorities ascending, scene-graph listeners from
// the topmost node down, positive priorities ascending. Being a copy, it is not disturbed by
// changes to _listeners, but its pointers are not retained; callers do that before running
// handlers.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) {
    std::vector<EventListener*> fixedLow, graph, fixedHigh;
    for (EventListener* l : _listeners) {
        if (l->_type != type || !isCallable(l)) continue;
        if (l->_fixedPriority < 0) fixedLow.push_back(l);
        else if (l->_fixedPriority > 0) fixedHigh.push_back(l);
        else graph.push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority ||
               (a->_fixedPriority == b->_fixedPriority && a->_order < b->_order);
    };
    std::sort(fixedLow.begin(), fixedLow.end(), byPriority);
    std::sort(fixedHigh.begin(), fixedHigh.end(), byPriority);
    // Numbering walks the whole running scene, so it is done only when a scene-graph listener is
    // to be sorted.
    if (!graph.empty()) {
        std::unordered_map<const Node*, unsigned int> drawOrder;
        unsigned int next = 0;
        // peekInstance does not create a director, so an event sent when none exists leaves it
        // that way.
        if (Director* director = Director::peekInstance())
            if (Scene* scene = director->getRunningScene()) numberInDrawOrder(scene, &drawOrder, &next);
        // Nodes running outside the running scene (none in practice) go last.
        auto rank = [&](const EventListener* l) {
            auto it = drawOrder.find(l->_node);
            return it == drawOrder.end() ? -1LL : static_cast<long long>(it->second);
        };
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            long long ra = rank(a), rb = rank(b);
            // The higher draw number comes first, so the listener on top is asked before those
            // beneath it. Several listeners on one node go by order of adding.
            return ra > rb || (ra == rb && a->_order < b->_order);
        });
    }
    std::vector<EventListener*> all;
    all.reserve(fixedLow.size() + graph.size() + fixedHigh.size());
    all.insert(all.end(), fixedLow.begin(), fixedLow.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), fixedHigh.begin(), fixedHigh.end());
    return all;
}

// --- touches ---

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (!_enabled) return;
    auto old = _touches.find(id);
    // The cancel must run before the new touch is stored, as dispatchToClaimers looks the touch up
    // by id and erases the entry. It carries the last location known for the old touch.
    if (old != _touches.end()) {
        // A began for a finger that is still down: the host lost its end; cancel the old touch.
        dispatchToClaimers(EventTouch::EventCode::CANCELLED, id, old->second.touch->getLocation());
    }
    RefPtr<Touch> touch(Touch::create(id, location));
    _touches[id].touch = touch;
    dispatchTouch(EventTouch::EventCode::BEGAN, touch.get());
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchToClaimers(EventTouch::EventCode::MOVED, id, location);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchToClaimers(EventTouch::EventCode::ENDED, id, location);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchToClaimers(EventTouch::EventCode::CANCELLED, id, location);
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    if (!_enabled || !touch) return;
    // Only BEGAN is offered to all listeners; the other codes go to those that claimed the touch.
    if (code != EventTouch::EventCode::BEGAN) {
        dispatchToClaimers(code, touch->getId(), touch->getLocation());
        return;
    }
    const int id = touch->getId();
    ActiveTouch& active = _touches[id];
    if (active.touch.get() != touch) active.touch = touch;
    std::vector<EventListener*> order = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    // A handler may remove listeners that come later in this list. The extra reference keeps each
    // pointer valid until the release loop after the dispatch.
    for (EventListener* l : order) l->retain();
    ++_dispatching;
    EventTouch event(code);
    for (EventListener* l : order) {
        if (!isCallable(l)) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l);
        event.setCurrentTarget(l->_node);
        bool claimed = t->onTouchBegan(touch, &event);
        // Looked up again after each handler, because the handler may have dropped this touch or
        // started others, and an earlier iterator could be invalid.
        auto it = _touches.find(id);
        if (it == _touches.end()) break;  // the touch was dropped inside the handler
        // A listener that removes itself in its handler and still returns true is not recorded:
        // its claims were already cleared, and nothing would remove this one.
        if (claimed && !l->_removed) {
            l->retain();
            it->second.claimers.push_back(l);
            // A swallowing claim ends the offer. If two listeners overlap and the upper one claims
            // and swallows, the lower one never hears of the touch; without swallowing, both can
            // claim it.
            if (t->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    --_dispatching;
    for (EventListener* l : order) l->release();
    auto it = _touches.find(id);
    // A touch nobody claimed is forgotten, so its later moves and end find no entry and
    // isTouchActive answers false.
    if (it != _touches.end() && it->second.claimers.empty()) _touches.erase(it);
    flushPending();
}

void EventDispatcher::dispatchToClaimers(EventTouch::EventCode code, int id, const Vec2& location) {
    if (!_enabled) return;
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    // Holds the touch through the handlers even when its map entry is erased below.
    RefPtr<Touch> touch = it->second.touch;
    touch->setTouchInfo(id, location);
    // Handlers may change the claimers or erase the entry, so the loop runs over a retained copy.
    // The retain must precede the releases below, which might otherwise drop the last reference.
    std::vector<EventListener*> claimers = it->second.claimers;
    for (EventListener* l : claimers) l->retain();
    const bool finishing = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    if (finishing) {
        // Forget the touch first: a handler may start a new touch with the same id.
        for (EventListener* l : it->second.claimers) l->release();
        _touches.erase(it);
    }
    ++_dispatching;
    EventTouch event(code);
    for (EventListener* l : claimers) {
        // A claimer that was disabled, or whose node stopped running, gets no call. For an end or
        // a cancel its claim is gone all the same.
        if (!isCallable(l)) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l);
        event.setCurrentTarget(l->_node);
        switch (code) {
        case EventTouch::EventCode::MOVED:
            if (t->onTouchMoved) t->onTouchMoved(touch.get(), &event);
            break;
        case EventTouch::EventCode::ENDED:
            if (t->onTouchEnded) t->onTouchEnded(touch.get(), &event);
            break;
        case EventTouch::EventCode::CANCELLED:
            if (t->onTouchCancelled) t->onTouchCancelled(touch.get(), &event);
            break;
        case EventTouch::EventCode::BEGAN:
            break;
        }
        if (event.isStopped()) break;
    }
    --_dispatching;
    for (EventListener* l : claimers) l->release();
    flushPending();
}

bool EventDispatcher::isTouchActive(int id) const { return _touches.count(id) > 0; }

// --- keys and custom events ---

void EventDispatcher::dispatchKeyPressed(EventKeyboard::KeyCode code) {
    if (!_enabled) return;
    std::vector<EventListener*> order = orderedListeners(EventListener::Type::KEYBOARD);
    // As with touches, the retained copy and the counter let a handler add or remove listeners,
    // itself included, while the loop runs.
    for (EventListener* l : order) l->retain();
    ++_dispatching;
    EventKeyboard event(code, true);
    for (EventListener* l : order) {
        if (!isCallable(l)) continue;
        auto* k = static_cast<EventListenerKeyboard*>(l);
        // Null for fixed-priority listeners, which have no node.
        event.setCurrentTarget(l->_node);
        if (k->onKeyPressed) k->onKeyPressed(code, &event);
        if (event.isStopped()) break;
    }
    --_dispatching;
    for (EventListener* l : order) l->release();
    flushPending();
}

void EventDispatcher::dispatchKeyReleased(EventKeyboard::KeyCode code) {
    if (!_enabled) return;
    std::vector<EventListener*> order = orderedListeners(EventListener::Type::KEYBOARD);
    for (EventListener* l : order) l->retain();
    ++_dispatching;
    EventKeyboard event(code, false);
    for (EventListener* l : order) {
        // Asked again here because an earlier handler may have made this listener uncallable since
        // the list was built.
        if (!isCallable(l)) continue;
        auto* k = static_cast<EventListenerKeyboard*>(l);
        event.setCurrentTarget(l->_node);
        if (k->onKeyReleased) k->onKeyReleased(code, &event);
        if (event.isStopped()) break;
    }
    --_dispatching;
    for (EventListener* l : order) l->release();
    flushPending();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    std::vector<EventListener*> order;
    // Filtering by name keeps the relative order, so custom listeners follow the same three groups
    // as touches and keys.
    for (EventListener* l : orderedListeners(EventListener::Type::CUSTOM))
        if (static_cast<EventListenerCustom*>(l)->getEventName() == eventName) order.push_back(l);
    for (EventListener* l : order) l->retain();
    ++_dispatching;
    // Delivery is synchronous: the handlers have run by the time this method returns, so userData
    // needs to stay valid only for the length of the call.
    EventCustom event(eventName, userData);
    for (EventListener* l : order) {
        if (!isCallable(l)) continue;
        event.setCurrentTarget(l->_node);
        static_cast<EventListenerCustom*>(l)->invoke(&event);
        if (event.isStopped()) break;
    }
    --_dispatching;
    for (EventListener* l : order) l->release();
    flushPending();
}

} // namespace engine

namespace engine {

void EventDispatcher::dispatchMouseWheel(const Vec2& location, float notches) {
    // Checked here because dispatchCustomEvent does not look at _enabled.
    if (!_enabled) return;
    MouseWheel wheel{location, notches};
    // The listeners receive a pointer to a local object, so a handler must copy what it wants to
    // keep.
    dispatchCustomEvent(kMouseWheelEvent, &wheel);
}

} // namespace engine
