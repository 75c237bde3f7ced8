// The action manager; see ActionManager.h and the timing rule in Action.h.
//
// Hot path: one pass over the elements, one over each element's actions, one virtual step per
// action; no lookups, no allocation. Removal during the pass only nulls slots; the holes are
// closed (and removed actions released) after the pass.
#include "engine/ActionManager.h"
#include "engine/base/Assert.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    ENGINE_ASSERT(!_updating, "action manager destroyed during its update");
    removeAllActions();
    sweep();
}

ActionElement* ActionManager::elementFor(Node* target) {
    ActionElement* element = target->_actionElement;
    if (!element) {
        element = new ActionElement();
        element->target = target;
        target->_actionElement = element;
    }
    if (!element->listed) {
        ENGINE_ASSERT(element->actions.empty() && !element->hasHoles, "an idle element holds no actions");
        element->listed = true;
        target->retain();
        _elements.push_back(element);
    }
    return element;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_ASSERT(action && target, "addAction needs an action and a target");
    if (!action || !target) return;
    ActionElement* element = elementFor(target);
#ifndef NDEBUG
    for (size_t i = 0; i < element->actions.size(); ++i)
        ENGINE_ASSERT(element->actions[i] != action, "the action already runs on this target");
#endif
    if (element->actions.empty() && !element->hasHoles) element->paused = paused;
    action->retain();
    // During frame k this is k (skipped until k+1); between frames it is the last frame, so the
    // next frame steps it.
    action->_addedInFrame = _frameId;
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::clearSlot(ActionElement* element, size_t index) {
    Action* action = element->actions[index];
    if (!action) return;
    element->actions[index] = nullptr;
    element->hasHoles = true;
    _needsSweep = true;
    _released.push_back(action);
    action->stop();
    if (!_updating) sweep();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    if (!target || !target->_actionElement) return;
    ActionElement* element = target->_actionElement;
    for (size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] == action) {
            clearSlot(element, i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || !target->_actionElement || !target->_actionElement->listed) return;
    ActionElement* element = target->_actionElement;
    const bool wasUpdating = _updating;
    _updating = true;  // one sweep at the end, not one per action
    for (size_t i = 0; i < element->actions.size(); ++i) clearSlot(element, i);
    _updating = wasUpdating;
    if (!_updating) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target || !target->_actionElement) return;
    ActionElement* element = target->_actionElement;
    for (size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            clearSlot(element, i);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target || !target->_actionElement || !target->_actionElement->listed) return;
    ActionElement* element = target->_actionElement;
    const bool wasUpdating = _updating;
    _updating = true;
    for (size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->getTag() == tag) clearSlot(element, i);
    _updating = wasUpdating;
    if (!_updating) sweep();
}

void ActionManager::removeAllActions() {
    const bool wasUpdating = _updating;
    _updating = true;
    for (size_t e = 0; e < _elements.size(); ++e)
        for (size_t i = 0; i < _elements[e]->actions.size(); ++i) clearSlot(_elements[e], i);
    _updating = wasUpdating;
    if (!_updating) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target || !target->_actionElement) return nullptr;
    const ActionList& actions = target->_actionElement->actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i] && actions[i]->getTag() == tag) return actions[i];
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    if (!target || !target->_actionElement) return 0;
    size_t n = 0;
    const ActionList& actions = target->_actionElement->actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i]) ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (ActionElement* element : _elements)
        for (size_t i = 0; i < element->actions.size(); ++i)
            if (element->actions[i]) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (target && target->_actionElement) target->_actionElement->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (target && target->_actionElement) target->_actionElement->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    // An idle element is as good as none: the next action sets its pause from the node.
    return target && target->_actionElement && target->_actionElement->listed && target->_actionElement->paused;
}

void ActionManager::beginFrame() {
    if (_frameOpen) return;
    ++_frameId;
    _frameOpen = true;
}

void ActionManager::update(float dt) {
    ENGINE_ASSERT(!_updating, "ActionManager::update re-entered from an action");
    beginFrame();
    _updating = true;
    const unsigned long long frame = _frameId;
    // Index loops: steps may add elements and actions (push_back may reallocate).
    for (size_t e = 0; e < _elements.size(); ++e) {
        // The pass is bound by memory latency (element, action, its parts, the node are separate
        // blocks); fetching a few elements ahead overlaps those waits.
        if (e + 4 < _elements.size()) __builtin_prefetch(_elements[e + 4]);
        if (e + 2 < _elements.size()) __builtin_prefetch(_elements[e + 2]->actions[0]);
        ActionElement* element = _elements[e];
        if (element->paused) continue;
        for (size_t i = 0; i < element->actions.size(); ++i) {
            Action* action = element->actions[i];
            if (!action || action->_addedInFrame >= frame) continue;
            action->step(dt);
            if (element->paused) break;  // the step paused its own target
            if (element->actions[i] == action && action->isDone()) clearSlot(element, i);
        }
    }
    _updating = false;
    _frameOpen = false;
    if (_needsSweep) sweep();
}

int ActionManager::quietFrames(float dt, int limit) const {
    ENGINE_ASSERT(!_updating && !_frameOpen, "quiet frames are asked between frames");
    if (_needsSweep) return 0;
    int quiet = limit;
    for (const ActionElement* element : _elements) {
        if (element->paused) continue;  // stands still, so nothing of it is due
        // No holes here (no sweep is due), so the size is the number of actions.
        const bool alone = element->actions.size() == 1;
        for (size_t i = 0; i < element->actions.size() && quiet > 0; ++i)
            if (const Action* action = element->actions[i]) quiet = action->quietFrames(dt, quiet, alone);
        if (quiet <= 0) return 0;
    }
    return quiet;
}

void ActionManager::skipQuietFrames(float dt, int frames) {
    ENGINE_ASSERT(!_updating && !_frameOpen, "quiet frames are passed between frames");
    if (frames <= 0) return;
    _frameId += static_cast<unsigned long long>(frames);
    // Same order as update(): two actions that set one property leave the later one's value.
    _updating = true;
    for (ActionElement* element : _elements) {
        if (element->paused) continue;
        for (size_t i = 0; i < element->actions.size(); ++i)
            if (Action* action = element->actions[i]) {
                action->skipQuietFrames(dt, frames);
                ENGINE_ASSERT(!action->isDone(), "a skipped frame ended an action");
            }
    }
    _updating = false;
    ENGINE_ASSERT(!_needsSweep, "a skipped frame removed an action");
}

void ActionManager::sweep() {
    if (_updating) return;
    _needsSweep = false;
    // Releasing actions and targets may run destructors that remove further actions (and so
    // call back into sweep); take the lists first.
    // The lists are borrowed spares (kept for their room) and given back at the end; a nested
    // sweep finds them lent out and makes its own.
    std::vector<Node*> freedTargets;
    freedTargets.swap(_spareTargets);
    // Nothing in this loop calls out, so the list stays where it is.
    ActionElement** elements = _elements.data();
    const size_t count = _elements.size();
    size_t keep = 0;
    for (size_t e = 0; e < count; ++e) {
        ActionElement* element = elements[e];
        if (element->hasHoles) {
            element->actions.removeNulls();
            element->hasHoles = false;
        }
        if (element->actions.empty()) {
            // Stays with its node for the next action; the node deletes it.
            element->listed = false;
            freedTargets.push_back(element->target);
        } else {
            elements[keep++] = element;
        }
    }
    _elements.resize(keep);
    std::vector<Action*> released;
    released.swap(_released);
    for (Action* action : released) action->release();
    for (Node* target : freedTargets) target->release();
    released.clear();
    freedTargets.clear();
    if (_released.empty() && _released.capacity() < released.capacity()) _released.swap(released);
    if (_spareTargets.capacity() < freedTargets.capacity()) _spareTargets.swap(freedTargets);
}

} // namespace engine
