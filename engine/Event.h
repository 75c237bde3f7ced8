// Events handed to listeners: touches (one at a time), keyboard keys and named custom events.
#pragma once

#include <string>

namespace engine {

// Carries what a listener needs to know about one event, with a type tag in the base class that
// tells the subclasses apart. The dispatcher builds one event object per dispatch and hands the
// same object to each listener in turn, so the stop flag and current target are shared state along
// that chain. It sets the target before a handler runs and reads the stop flag after it.
class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Type getType() const { return _type; }
    // A listener may stop the event from reaching the listeners after it.
    void stopPropagation() { _stopped = true; }
    // Nothing here clears the flag, so a stopped event object stays stopped.
    bool isStopped() const { return _stopped; }
    // The node of the scene-graph listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(EventCode code) : Event(Type::TOUCH), _code(code) {}
    EventCode getEventCode() const { return _code; }

private:
    EventCode _code;
};

class EventKeyboard : public Event {
public:
    // Digits and letters are declared in unbroken runs, so KEY_0 + n and KEY_A + n address them by
    // offset. An insertion inside a run would break such arithmetic.
    enum class KeyCode {
        KEY_NONE,
        KEY_BACK,
        KEY_ESCAPE,
        KEY_BACKSPACE,
        KEY_ENTER,
        KEY_SPACE,
        KEY_TAB,
        KEY_MENU,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
        KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    };

    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

class EventCustom : public Event {
public:
    // The name is copied, but userData is a bare pointer that is never freed here; its owner must
    // keep it alive while handlers use it.
    explicit EventCustom(const std::string& name, void* userData = nullptr)
        : Event(Type::CUSTOM), _name(name), _userData(userData) {}
    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

private:
    std::string _name;
    void* _userData;
};

} // namespace engine
