// The action manager runs every action once per frame (the director calls update(dt) after the
// scheduler). Actions are grouped per target node; a paused target's actions do not advance.
// Actions added or removed during update() take effect safely: removed actions are stopped at
// once and released after the pass, added ones join the next frame (timing rule: Action.h).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Pooled.h"

namespace engine {

class Action;
class Node;

// The actions of one target: the first few live inside the element itself, so that the frame
// pass does not chase a second heap block for the usual one or two actions of a node.
class ActionList {
public:
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    Action*& operator[](size_t i) { return i < kInline ? _inline[i] : _more[i - kInline]; }
    Action* operator[](size_t i) const { return i < kInline ? _inline[i] : _more[i - kInline]; }
    void push_back(Action* a) {
        if (_size < kInline) _inline[_size] = a;
        else _more.push_back(a);
        ++_size;
    }
    // Closes the holes left by removed actions, keeping the order.
    void removeNulls() {
        size_t keep = 0;
        if (_size <= kInline) {
            // The usual list: nothing beyond the inline slots to look at or shrink.
            for (size_t i = 0; i < _size; ++i)
                if (Action* a = _inline[i]) _inline[keep++] = a;
            _size = keep;
            return;
        }
        for (size_t i = 0; i < _size; ++i)
            if (Action* a = (*this)[i]) (*this)[keep++] = a;
        _size = keep;
        _more.resize(keep > kInline ? keep - kInline : 0);
    }

private:
    static constexpr size_t kInline = 3;
    Action* _inline[kInline] = {nullptr, nullptr, nullptr};
    std::vector<Action*> _more;
    size_t _size = 0;
};

// A node keeps its element once it has run an action: a piece runs hundreds of short actions in
// a game, and freeing and making the element (and its list) for each would dominate the cost.
// While the element is listed (it has actions, or holes not yet swept) the manager owns it and
// retains the target; an unlisted element belongs to its node, which deletes it. Elements come
// from a free list: every new piece makes one and every piece that goes frees one.
struct ActionElement : Pooled<ActionElement> {
    Node* target = nullptr;  // retained while listed
    ActionList actions;      // retained; null slots are removed after the pass
    bool paused = false;
    bool hasHoles = false;
    bool listed = false;     // in the manager's pass
};

class ActionManager {
public:
    ActionManager();
    ~ActionManager();  // releases every action and target

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);  // the first with the tag
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Opens a frame: actions added from now on wait for the next one. update() opens the frame
    // itself when the director has not.
    void beginFrame();
    void update(float dt);

    // Headless frame skipping (Director::skipQuietFrames): how many of the coming frames of
    // length dt are quiet for every running action (Action.h), at most limit; then passing n of
    // them leaves every action and target as n update(dt) calls would. Only between frames.
    int quietFrames(float dt, int limit) const;
    void skipQuietFrames(float dt, int frames);

private:
    ActionElement* elementFor(Node* target);
    void clearSlot(ActionElement* element, size_t index);
    void sweep();

    std::vector<ActionElement*> _elements;
    std::vector<Action*> _released;  // removed during the pass, released after it
    std::vector<Node*> _spareTargets;  // sweep's list of targets to release, kept for its room
    unsigned long long _frameId = 0;
    bool _frameOpen = false;
    bool _updating = false;
    bool _needsSweep = false;
};

} // namespace engine
