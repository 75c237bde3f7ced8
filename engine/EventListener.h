// The base of the event listeners. A listener is registered either with scene-graph priority
// (tied to a node: called in the node's drawing order, topmost first, and only while the node is
// running) or with a fixed priority (negative values before every scene-graph listener, positive
// after; lower first; never 0). Listeners are Refs retained by the dispatcher.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }
    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _removed = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned int _order = 0;  // registration order, breaks ties
};

} // namespace engine
