// Node: hierarchy, transforms, life cycle; scheduling and actions go to the director's scheduler
// and action manager. See Node.h.
#include "engine/Node.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// Global so that re-ordering one child puts it after every sibling of its z added before.
unsigned int s_nextOrderOfArrival = 1;

// The copies of the child lists that walks go over, one above the other as walks nest: a walk
// allocates nothing once the stack has grown to the deepest nesting seen. Never freed, so that a
// node walked while statics are destroyed still finds it.
std::vector<Node*>& walkStack() {
    static std::vector<Node*>* stack = new std::vector<Node*>();
    return *stack;
}

} // namespace

template <typename Visit>
void Node::walkChildren(Visit visit) {
    const size_t count = _children.size();
    std::vector<Node*>& stack = walkStack();
    // Indexes, not pointers: nested walks push above ours and may move the stack.
    const size_t base = stack.size();
    stack.insert(stack.end(), _children.begin(), _children.end());
    for (size_t i = base; i < base + count; ++i) stack[i]->retain();
    for (size_t i = base; i < base + count; ++i) {
        Node* child = stack[i];
        visit(child);
        child->release();
    }
    stack.resize(base);
}

// A node whose init fails is deleted on the spot and null returned, so callers must be ready for
// null. On success the autorelease means a caller that wants to keep the node has to retain it or
// add it to a parent.
Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // Children outlive nothing: they lose their parent and the reference it held.
    for (Node* child : _children) {
        child->setParent(nullptr);
        child->release();
    }
    _children.clear();
    if (Director* director = Director::peekInstance()) {
        // The action manager retains its targets, so a node with actions is not deleted unless
        // the manager is going away; callbacks and listeners only point to it.
        director->getScheduler()->unscheduleAllForTarget(this);
        if (_hadSceneGraphListener) director->getEventDispatcher()->removeEventListenersForTarget(this);
        if (_actionElement && _actionElement->listed) director->getActionManager()->removeAllActionsFromTarget(this);
    }
    if (_actionElement) {
        // The manager retains a listed element's target, so only an idle one reaches here.
        ENGINE_ASSERT(!_actionElement->listed, "a node deleted while the action manager holds it");
        if (!_actionElement->listed) delete _actionElement;
        _actionElement = nullptr;
    }
}

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

// The checks repeat the assertions, so a refused child leaves both nodes unchanged. The child is
// retained, linked and placed before onEnter runs, so its handler already sees its parent and its
// position among the siblings. Under a parent that is not running, onEnter waits until the parent
// enters.
void Node::addChild(Node* child, int localZOrder) {
    ENGINE_ASSERT(child, "addChild of a null node");
    ENGINE_ASSERT(child->_parent == nullptr, "addChild of a node that already has a parent");
    ENGINE_ASSERT(child != this, "a node cannot be its own child");
    if (!child || child->_parent || child == this) return;
    child->retain();
    child->setParent(this);
    insertChild(child, localZOrder);
    if (_running) child->onEnter();
}

// The tag is set first so that the child's onEnter, which addChild may call at once, can already
// read it.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::adoptChild(Node* child, int localZOrder) {
    ENGINE_ASSERT(child, "adoptChild of a null node");
    if (!child) return;
    Node* from = child->_parent;
    if (from == this && child->_localZOrder == localZOrder) return;
    for (const Node* up = this; up; up = up->_parent)
        ENGINE_ASSERT(up != child, "a node cannot be moved under itself");
    if (!from || !from->_running || !_running) {
        RefPtr<Node> keep(child);
        if (from) from->removeChild(child, false);
        addChild(child, localZOrder);
        return;
    }
    auto& siblings = from->_children;
    const auto at = std::find(siblings.begin(), siblings.end(), child);
    ENGINE_ASSERT(at != siblings.end(), "a child missing from its parent's children");
    if (at == siblings.end()) return;
    siblings.erase(at);
    // The reference the old parent held is the new one's now.
    child->setParent(this);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    child->_orderOfArrival = s_nextOrderOfArrival++;
    // The newest arrival goes after every sibling of its z-order (stable by arrival), which is
    // nearly always the end.
    if (_children.empty() || _children.back()->_localZOrder <= z) {
        _children.push_back(child);
        return;
    }
    auto it = std::upper_bound(_children.begin(), _children.end(), z,
                               [](int zOrder, const Node* n) { return zOrder < n->_localZOrder; });
    _children.insert(it, child);
}

// Looks at direct children only; when several share the tag, the first in drawing order is
// returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

// Climbs to the topmost ancestor, or stays at this node if it has no parent. The cast gives null
// when that root is not a Scene, as in a subtree not yet attached to one.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->_parent) node = node->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// The parent drops its reference here, so the node may be gone on return unless something else
// retains it.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = _children[index];
    // Keep it alive through its onExit and clean-up, which may release other references to it.
    child->retain();
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    // onExit handlers may have re-ordered or removed siblings: look the child up again, where it
    // was first (nearly always still there; clearing a layer takes its children from the end).
    auto it = index < _children.size() && _children[index] == child
                  ? _children.begin() + static_cast<long>(index)
                  : std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        _children.erase(it);
        child->setParent(nullptr);
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// The size is read afresh on each pass because onExit handlers may change the list; a child added
// by one of them is removed as well. Going from the back spares shifting the remaining children.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

// Without a parent only the number is stored, and addChild(child) uses it later. With one, even an
// unchanged z moves the node behind its equals, because it gets a new order of arrival.
void Node::setLocalZOrder(int z) {
    if (!_parent) {
        _localZOrder = z;
        return;
    }
    // The node is taken out before its z changes, since altering it in place would break the
    // sorting that insertChild searches by. The parent's reference carries over, so there is no
    // retain or release.
    auto& siblings = _parent->_children;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) siblings.erase(it);
    _parent->insertChild(this, z);
}

// --- geometry ---

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    _transformDirty = true;
}

// The size takes part in the transform because the anchor is a fraction of it.
void Node::setContentSize(const Size& size) {
    _contentSize = size;
    _transformDirty = true;
}

// Rebuilds the cached matrix only after a setter has marked it dirty, so code that changes a field
// used here must set _transformDirty too. At position (100, 50), size 40 x 20, anchor (0.5, 0.5)
// and scale 2, the anchor lies at (20, 10) and the translation is (100 - 2 * 20, 50 - 2 * 10) =
// (60, 30).
const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        Vec2 anchor = getAnchorPointInPoints();
        float x = _position.x, y = _position.y;
        if (_ignoreAnchorPointForPosition) {
            x += anchor.x;
            y += anchor.y;
        }
        // Clockwise degrees: a positive rotation turns +x towards -y.
        float radians = -_rotation * 0.017453292519943295f;
        float c = 1.f, s = 0.f;
        if (_rotation != 0.f) {
            c = std::cos(radians);
            s = std::sin(radians);
        }
        // At 90 degrees c is about 0 and s is -1, so with scale 1 the point (1, 0) turns to (0,
        // -1).
        AffineTransform t;
        t.a = c * _scaleX;
        t.b = s * _scaleX;
        t.c = -s * _scaleY;
        t.d = c * _scaleY;
        // translate(x, y) * rotate * scale * translate(-anchor)
        t.tx = x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = y - (t.b * anchor.x + t.d * anchor.y);
        _transform = t;
        _transformDirty = false;
    }
    return _transform;
}

// Each ancestor multiplies from the left, so the node's own transform is applied first and the
// root's last. The product is not cached, so every call costs one multiplication per ancestor.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

// The anchor is added in node space before the transform, so (0, 0) gives the anchor's own place
// in the world.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// Covers this node's content size only; children reaching beyond it are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

// --- life cycle ---

void Node::onEnter() {
    _running = true;
    _paused = false;
    if (Director* director = Director::peekInstance()) {
        director->getScheduler()->setTargetEntriesPaused(this, false);
        if (_actionElement) director->getActionManager()->resumeTarget(this);
    }
    // A sibling's onEnter may take children away (skipped) or add some (they enter as they come).
    if (!_children.empty()) walkChildren([this](Node* child) {
        if (child->_parent == this && !child->_running) child->onEnter();
    });
}

void Node::onExit() {
    if (!_children.empty()) walkChildren([this](Node* child) {
        if (child->_parent == this && child->_running) child->onExit();
    });
    _running = false;
    _paused = true;
    if (Director* director = Director::peekInstance()) {
        director->getScheduler()->setTargetEntriesPaused(this, true);
        if (_actionElement) director->getActionManager()->pauseTarget(this);
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (_hadSceneGraphListener)
        if (Director* director = Director::peekInstance())
            director->getEventDispatcher()->removeEventListenersForTarget(this);
    if (!_children.empty()) walkChildren([](Node* child) { child->cleanup(); });
}

// --- scheduling ---

void Node::scheduleUpdate(int priority) {
    // The callback holds a bare pointer to the node, so it must be unscheduled before the node
    // dies; cleanup and the destructor see to that. An entry made before the node enters starts
    // paused, and onEnter resumes it.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !_running || _paused,
                                                            [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const SchedulerFunc& callback, const std::string& key) { schedule(callback, 0.f, key); }

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, !_running || _paused,
                                                      key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    if (Director* director = Director::peekInstance()) director->getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    _paused = true;
    Director* director = Director::getInstance();
    director->getScheduler()->setTargetEntriesPaused(this, true);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    Director* director = Director::getInstance();
    director->getScheduler()->setTargetEntriesPaused(this, false);
    director->getActionManager()->resumeTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action, "runAction of a null action");
    if (!action) return nullptr;
    // An action given to a node outside the running scene is added paused and starts moving when
    // onEnter resumes the target.
    Director::getInstance()->getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    if (!_actionElement || !_actionElement->listed) return;
    if (Director* director = Director::peekInstance()) director->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (_actionElement && action) Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (_actionElement) Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (_actionElement) Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    if (!_actionElement) return nullptr;
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    if (!_actionElement) return 0;
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!_visible) return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // One index serves both loops. As the children are sorted by z, the first loop stops at the
    // first z that is not negative and the second goes on from there: with z -2, -1, 0, 3, two
    // children are drawn, then this node, then the other two.
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld) { renderer.drawNode(*this, nodeToWorld); }

} // namespace engine
