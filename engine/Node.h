// Node: the element of the scene graph. A node has a transform (position, anchor point, content
// size, scale, rotation), a colour and opacity, visibility, an ordered list of children it owns
// (retains) and a parent it does not. Actions and scheduled callbacks are attached to a node.
//
// Children are drawn and hit-tested in order of local z-order, ties in order of arrival (the
// order in which they were added, or last re-ordered with setLocalZOrder).
//
// Running flag: a node is running while it is part of the running scene (between onEnter and
// onExit). The actions, scheduled callbacks and scene-graph touch listeners of a node that is not
// running are paused; they resume when it enters. removeFromParentAndCleanup(true) (the default)
// also stops its actions and unschedules its callbacks, recursively.
//
// Depends on: Ref, Types, AffineTransform, Scheduler, ActionManager (through the Director).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Scheduler.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Scene;
struct ActionElement;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();

    // --- hierarchy ---
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Adds the child, or moves it here from the parent it has. From one running parent to another
    // it stays running: it neither leaves nor enters, and what of it runs or is paused stays so
    // (a board kept in the scene from one level to the next). Otherwise as removing it (without
    // clean-up) and adding it.
    void adoptChild(Node* child, int localZOrder);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // The scene this node is attached to (walking up), or null.
    Scene* getScene() const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);

    // --- identity ---
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- ordering ---
    // Re-inserts the node among its siblings as the last of its new z-order.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    unsigned int getOrderOfArrival() const { return _orderOfArrival; }

    // --- geometry ---
    virtual void setPosition(const Vec2& p) { _position = p; _transformDirty = true; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const { *x = _position.x; *y = _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Anchor point in unit coordinates of the content size: (0, 0) bottom-left, (0.5, 0.5) centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const { return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height}; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    // When set, the position places the node's bottom-left corner rather than its anchor point;
    // scale and rotation still pivot on the anchor point. Scenes and layers set it.
    void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; _transformDirty = true; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setScale(float s) { _scaleX = _scaleY = s; _transformDirty = true; }
    void setScale(float sx, float sy) { _scaleX = sx; _scaleY = sy; _transformDirty = true; }
    virtual void setScaleX(float s) { _scaleX = s; _transformDirty = true; }
    virtual void setScaleY(float s) { _scaleY = s; _transformDirty = true; }
    // The x scale (getScale() of a node scaled unevenly answers its x scale).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { _rotation = degrees; _transformDirty = true; }
    float getRotation() const { return _rotation; }

    // --- look ---
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // 0 (transparent) to 255 (opaque); not cascaded to children.
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }

    // --- transforms ---
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    // Stops actions and unschedules callbacks of this node and all descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- scheduling (see Scheduler for the timing rule) ---
    // update(dt) every frame while running.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    void schedule(const SchedulerFunc& callback, const std::string& key);  // every frame
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void pause();  // pauses actions and callbacks of this node only
    void resume();

    // --- actions ---
    // The node retains nothing: the action manager retains the action and the node.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing ---
    // Walks the subtree in drawing order (children below z 0, this node, the rest) and hands
    // every visible node with its world transform to the renderer. Invisible nodes hide their
    // subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; overridden per node kind to call the matching Renderer hook.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    ~Node() override;

    // Factories construct, call init and autorelease; subclasses chain their init to this one.
    virtual bool init() { return true; }

public:
    // Public for subclasses built the usual way (construct, init, autorelease); prefer create().
    Node();

protected:

private:
    friend class ActionManager;
    friend class EventDispatcher;
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    void setParent(Node* parent) { _parent = parent; }
    // Calls visit(child) for each child there was when the walk began, each retained until its
    // turn is over: a child's handler may add or remove siblings (visit checks that the child is
    // still ours).
    // Out of line, so that a node without children enters and leaves without its frame.
    template <typename Visit>
    [[gnu::noinline]] void walkChildren(Visit visit);

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    bool _running = false;
    // Paused by onExit or pause() until onEnter or resume(): what the scheduler's entries of this
    // node are told, and what entries scheduled meanwhile start as. A flag here, not a set in
    // the scheduler: every piece that leaves the board passes through onExit.
    bool _paused = false;
    // Set by the event dispatcher when a scene-graph listener is added for this node, never
    // cleared: a node that never had one has none to remove when it is cleaned up or deleted.
    bool _hadSceneGraphListener = false;
    uint8_t _opacity = 255;
    Color3B _color;
    int _localZOrder = 0;
    unsigned int _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    Node* _parent = nullptr;
    std::vector<Node*> _children;
    ActionElement* _actionElement = nullptr;  // see ActionElement: listed, the manager's; idle, ours
};

} // namespace engine
