// Children order, look-ups, transforms and conversions, entering and leaving the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// These tests check the node tree through its public calls: sibling order, look-up, removal,
// coordinate conversion and running state. Each test sets up its own TestEnvironment before it
// creates a node, then builds a small tree and asks it questions. tagsOf copies the children's
// tags in stored order, so a whole sibling order can be compared in one expectation.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST(NodeTest, ChildrenAreOrderedByZThenArrival) {
    lftest::TestEnvironment env;
    Node* parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(Node::create(), -1, 5);
    // Lower z comes first and equal z keeps arrival order: tags 2 and 5 at z -1, then 1 and 4 at
    // 0, then 3 at 5.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 1, 4, 3}));
    // Re-ordering puts the child last among its new z.
    parent->getChildByTag(1)->setLocalZOrder(0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 4, 1, 3}));
    // Tag 3 goes from the highest z to the lowest, yet lands behind 2 and 5, which already had z
    // -1.
    parent->getChildByTag(3)->setLocalZOrder(-1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 3, 4, 1}));
}

TEST(NodeTest, LookupsAndRemoval) {
    lftest::TestEnvironment env;
    Node* parent = Node::create();
    parent->addChild(Node::create(), 0, "a");
    parent->addChild(Node::create(), 0, 9);
    ASSERT_NE(parent->getChildByName("a"), nullptr);
    EXPECT_EQ(parent->getChildByName("b"), nullptr);
    EXPECT_EQ(parent->getChildByTag(9)->getParent(), parent);
    parent->removeChildByTag(9);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    parent->getChildByName("a")->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(NodeTest, WorldAndNodeSpaceConversions) {
    lftest::TestEnvironment env;
    Node* outer = Node::create();
    outer->setPosition(100, 200);
    outer->setScale(2.f);
    Node* inner = Node::create();
    inner->setContentSize(Size(50, 40));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, 20);
    outer->addChild(inner);

    // inner's bottom-left corner sits at (10 - 25, 20 - 20) in outer, scaled by 2 from (100, 200).
    Vec2 w = inner->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(w.x, 100 + 2 * -15.f);
    EXPECT_FLOAT_EQ(w.y, 200 + 2 * 0.f);
    Vec2 back = inner->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 0.f, 1e-4);
    EXPECT_NEAR(back.y, 0.f, 1e-4);
    // (10, 20) in outer is inner's own position, which is where its anchor sits, so the
    // anchor-relative answer is zero.
    Vec2 ar = inner->convertToNodeSpaceAR(outer->convertToWorldSpace(Vec2(10, 20)));
    EXPECT_NEAR(ar.x, 0.f, 1e-4);
    EXPECT_NEAR(ar.y, 0.f, 1e-4);

    // The box is given in the parent's space, so outer's scale of 2 does not show in it: x is 10 -
    // 0.5 * 50 = -15 and the width stays 50.
    Rect box = inner->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, -15.f);
    EXPECT_FLOAT_EQ(box.origin.y, 0.f);
    EXPECT_FLOAT_EQ(box.size.width, 50.f);

    // A clockwise quarter turn maps local +x to parent -y.
    inner->setRotation(90.f);
    Vec2 r = inner->convertToWorldSpaceAR(Vec2(10, 0));
    // The anchor is at (10, 20) in outer. Ten units along local x become ten down, giving (10,
    // 10), and outer maps that to (120, 220).
    EXPECT_NEAR(r.x, 100 + 2 * 10.f, 1e-3);
    EXPECT_NEAR(r.y, 200 + 2 * (20.f - 10.f), 1e-3);
    Rect turned = inner->getBoundingBox();
    // The turned box is the upright one around the rotated corners, so 50 by 40 becomes 40 by 50.
    EXPECT_NEAR(turned.size.width, 40.f, 1e-3);
    EXPECT_NEAR(turned.size.height, 50.f, 1e-3);
}

TEST(NodeTest, SceneScalesAboutItsCentreButIsPlacedByItsCorner) {
    lftest::TestEnvironment env;
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(720, 1280));
    EXPECT_EQ(scene->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
    scene->setScale(2.f);
    // (360, 640) is half of 720 by 1280 and must stay put under the scale. Scaling about the
    // corner would send it to (720, 1280).
    Vec2 centre = scene->convertToWorldSpace(Vec2(360, 640));
    EXPECT_FLOAT_EQ(centre.x, 360.f);
    EXPECT_FLOAT_EQ(centre.y, 640.f);
}

TEST(NodeTest, EnterAndExitFollowTheRunningScene) {
    lftest::TestEnvironment env;
    Scene* scene = Scene::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    scene->addChild(child);
    EXPECT_FALSE(grandchild->isRunning());
    Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(grandchild->isRunning());
    // This reference keeps the subtree alive after its parent lets go, so grandchild can still be
    // asked below.
    RefPtr<Node> keep(child);
    // Passing false asks for no cleanup; the exit must still reach the grandchild, two levels
    // below the scene.
    child->removeFromParentAndCleanup(false);
    EXPECT_FALSE(grandchild->isRunning());
}

TEST(NodeTest, AnAdoptedChildStaysRunningBetweenRunningParentsAndOtherwiseLeavesAndEnters) {
    lftest::TestEnvironment env;
    Scene* scene = Scene::create();
    Node* from = Node::create();
    Node* to = Node::create();
    Node* sibling = Node::create();
    sibling->setTag(1);
    to->addChild(sibling, 0);
    scene->addChild(from);
    scene->addChild(to);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    Node* child = Node::create();
    child->setTag(2);
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    from->addChild(child, 0);
    grandchild->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    director->mainLoop(1.f / 60.f);
    const unsigned refs = child->getReferenceCount();

    to->adoptChild(child, 0);
    EXPECT_EQ(child->getParent(), to);
    EXPECT_EQ(from->getChildrenCount(), 0u);
    EXPECT_EQ(tagsOf(to), (std::vector<int>{1, 2})) << "after the siblings of its z-order, as an arrival";
    EXPECT_EQ(child->getReferenceCount(), refs) << "the old parent's reference became the new one's";
    EXPECT_TRUE(grandchild->isRunning());
    for (int i = 0; i < 29; ++i) director->mainLoop(1.f / 60.f);
    EXPECT_NEAR(grandchild->getPositionX(), 30.f, 0.01f) << "its action went on as if it had never moved";

    // Out of the scene it leaves, as when removed; back in, it enters.
    RefPtr<Node> outside(Node::create());
    outside->adoptChild(child, 0);
    EXPECT_EQ(child->getParent(), outside.get());
    EXPECT_FALSE(grandchild->isRunning());
    from->adoptChild(child, 3);
    EXPECT_TRUE(grandchild->isRunning());
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(child->getReferenceCount(), refs);
}

// A node that writes down when it enters, leaves and is deleted, and may run a hook on entering
// or leaving (before its children do).
class Logged : public Node {
public:
    static Logged* create(std::vector<std::string>* log, const std::string& name) {
        auto* node = new Logged(log, name);
        node->autorelease();
        return node;
    }
    ~Logged() override { _log->push_back("~" + _name); }
    void onEnter() override {
        _log->push_back(_name + ":enter");
        if (onEnterHook) onEnterHook();
        Node::onEnter();
    }
    void onExit() override {
        _log->push_back(_name + ":exit");
        if (onExitHook) onExitHook();
        Node::onExit();
    }
    std::function<void()> onEnterHook;
    std::function<void()> onExitHook;

private:
    Logged(std::vector<std::string>* log, const std::string& name) : _log(log), _name(name) {}
    std::vector<std::string>* _log;
    std::string _name;
};

// A child's handler may take siblings away or add them while its parent walks its children, and
// the walks nest: a sibling taken away is skipped (and freed at its turn when the walk held the
// last reference), one added meanwhile enters when it is added and not again, and a grandchild
// that gives its sibling many children in the middle of it all has them all entered.
TEST(NodeTest, ChildrenChangedByASiblingsHandlerAreWalkedAsTheyWereAtTheStart) {
    std::vector<std::string> log;  // outlives the environment, whose reset frees the last nodes
    lftest::TestEnvironment env;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<Logged> p(Logged::create(&log, "P"));
    Logged* a = Logged::create(&log, "A");
    Logged* b = Logged::create(&log, "B");
    Logged* c = Logged::create(&log, "C");
    Logged* d = Logged::create(&log, "D");
    Logged* a1 = Logged::create(&log, "A1");
    Node* a2 = Node::create();
    for (Node* child : {a, b, c, d}) p->addChild(child);
    a->addChild(a1);
    a->addChild(a2);
    Node* e = nullptr;  // made after the pool has let go of the others, so that it waits there
    a->onEnterHook = [&] {
        p->removeChild(c);
        p->addChild(e);
    };
    a1->onEnterHook = [&] {
        for (int i = 0; i < 200; ++i) a2->addChild(Node::create());
    };
    b->onExitHook = [&] { p->removeChild(d); };
    Director::getInstance()->mainLoop(1.f / 60.f);  // the pool lets go: parents hold every node
    ASSERT_EQ(c->getReferenceCount(), 1u);
    e = Logged::create(&log, "E");

    scene->addChild(p.get());
    EXPECT_EQ(log, (std::vector<std::string>{"P:enter", "A:enter", "E:enter", "A1:enter", "B:enter", "~C", "D:enter"}));
    ASSERT_EQ(a2->getChildrenCount(), 200u);
    for (const Node* n : a2->getChildren()) ASSERT_TRUE(n->isRunning());
    EXPECT_TRUE(e->isRunning());

    log.clear();
    p->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"P:exit", "A:exit", "A1:exit", "B:exit", "D:exit", "~D", "E:exit"}));
    for (const Node* n : a2->getChildren()) ASSERT_FALSE(n->isRunning());
    EXPECT_FALSE(p->isRunning());
}

} // namespace
