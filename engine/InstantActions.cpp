// Instant actions; see InstantActions.h.
#include "engine/InstantActions.h"

#include "engine/Node.h"

namespace engine {

// The autorelease leaves no owned reference with the caller, who must retain the action to keep it
// past the pool's next drain.
CallFunc* CallFunc::create(const std::function<void()>& fn) {
    CallFunc* a = new CallFunc();
    a->_fn = fn;
    a->autorelease();
    return a;
}

void CallFunc::update(float t) {
    (void)t;
    // Calling an empty std::function throws, so it is tested first. The target is tested too,
    // although the callback takes no argument.
    if (_target && _fn) _fn();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& fn) {
    CallFuncN* a = new CallFuncN();
    a->_fn = fn;
    a->autorelease();
    return a;
}

void CallFuncN::update(float t) {
    (void)t;
    if (_target && _fn) _fn(_target);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* a = new RemoveSelf();
    a->_cleanup = cleanup;
    a->autorelease();
    return a;
}

void RemoveSelf::update(float t) {
    (void)t;
    // The removal may release the last reference to the target, so nothing uses it afterwards.
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Hide* Hide::create() {
    Hide* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(float t) {
    (void)t;
    if (_target) _target->setVisible(false);
}

Show* Show::create() {
    Show* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(float t) {
    (void)t;
    if (_target) _target->setVisible(true);
}

ToggleVisibility* ToggleVisibility::create() {
    ToggleVisibility* a = new ToggleVisibility();
    a->autorelease();
    return a;
}

void ToggleVisibility::update(float t) {
    (void)t;
    // Each call flips the current state, so a second call would undo the first, whereas Hide and
    // Show can be repeated without harm.
    if (_target) _target->setVisible(!_target->isVisible());
}

Place* Place::create(const Vec2& position) {
    Place* a = new Place();
    a->_position = position;
    a->autorelease();
    return a;
}

void Place::update(float t) {
    (void)t;
    // Sets an absolute position, whatever the current one is.
    if (_target) _target->setPosition(_position);
}

} // namespace engine
