// Touch claiming, swallowing, scene-graph order, disabling, keys and custom events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Registers logging listeners, sends touches, keys and custom events, and compares the log with
// the expected order. Touch listeners are tied to nodes, where a higher z among siblings is asked
// first, or to a fixed priority number. A listener that returns true from began claims the touch
// and gets its later phases, and one that also swallows ends the search. Events are sent through
// the stepper's tap and drag or directly to the dispatcher, and log is cleared where a test checks
// a second round.
class Touches : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A listener that logs "<name>:<phase>" and claims when `claim` is set.
    EventListenerTouchOneByOne* listener(const std::string& name, bool claim, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name and claim are copied into the callback because the listener outlives this call.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return l;
    }
    Node* addNode(int z) {
        Node* n = Node::create();
        scene->addChild(n, z);
        return n;
    }

    lftest::TestEnvironment env;
    lftest::FrameStepper stepper;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(Touches, OnlyTheClaimerGetsMovesAndTheEnd) {
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("top", false), addNode(2));
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("bottom", true), addNode(1));
    // The drag has 2 moves. top is asked first and declines, so it hears nothing more, and bottom
    // gets both moves and the end.
    stepper.drag(Vec2(10, 10), Vec2(50, 10), 2);
    EXPECT_EQ(log, (Log{"top:began", "bottom:began", "bottom:moved", "bottom:moved", "bottom:ended"}));
    EXPECT_FALSE(dispatcher()->isTouchActive(0));
}

TEST_F(Touches, SwallowingStopsTheSearchAndNonSwallowingClaimsShare) {
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("a", true, false), addNode(3));
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("b", true, true), addNode(2));
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("c", true), addNode(1));
    stepper.tap(Vec2(1, 1));
    // a claims without swallowing, so b is asked too. b claims and swallows, so c is never asked,
    // and the end goes to both claimers.
    EXPECT_EQ(log, (Log{"a:began", "b:began", "a:ended", "b:ended"}));
}

TEST_F(Touches, SceneGraphOrderFollowsDrawingOrderAndFixedPrioritiesWrapIt) {
    Node* parent = addNode(0);
    Node* behind = Node::create();
    parent->addChild(behind, -1);  // drawn before its parent
    Node* front = Node::create();
    parent->addChild(front, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("behind", false), behind);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("parent", false), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("front", false), front);
    dispatcher()->addEventListenerWithFixedPriority(listener("fixed+5", false), 5);
    dispatcher()->addEventListenerWithFixedPriority(listener("fixed-1", false), -1);
    dispatcher()->addEventListenerWithFixedPriority(listener("fixed+2", false), 2);
    // Negative priorities come first, then the scene graph in reverse drawing order, then positive
    // ones in ascending order, whatever the order of registration. None of the listeners claims,
    // so the order of began is the whole result.
    dispatcher()->dispatchTouchBegan(0, Vec2(0, 0));
    EXPECT_EQ(log, (Log{"fixed-1:began", "front:began", "parent:began", "behind:began", "fixed+2:began",
                        "fixed+5:began"}));
}

TEST_F(Touches, PausedNodesDisabledListenersAndDisabledDispatcherAreSkipped) {
    Node* offstage = Node::create();  // never added: not running
    RefPtr<Node> keep(offstage);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("offstage", true), offstage);
    auto* off = listener("off", true);
    off->setEnabled(false);
    dispatcher()->addEventListenerWithSceneGraphPriority(off, addNode(1));
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("on", true), addNode(0));
    // Two of the three listeners are passed over for different reasons, though both would claim:
    // offstage's node is not running, and off is disabled.
    stepper.tap(Vec2(0, 0));
    EXPECT_EQ(log, (Log{"on:began", "on:ended"}));

    log.clear();
    dispatcher()->setEnabled(false);
    stepper.tap(Vec2(0, 0));
    dispatcher()->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(log.empty());
    dispatcher()->setEnabled(true);
    // The tap sent while the dispatcher was disabled is lost, not queued, so the log holds a
    // single new tap.
    stepper.tap(Vec2(0, 0));
    EXPECT_EQ(log, (Log{"on:began", "on:ended"}));
}

TEST_F(Touches, RemovalDuringDispatchAndWithTheNode) {
    Node* a = addNode(2);
    auto* la = listener("a", true);
    auto* lb = listener("b", true);
    la->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("a:began");
        // This callback runs again in the second part of the test, when b's listener is long gone,
        // so lb doubles as a flag that the removal was done.
        if (lb) dispatcher()->removeEventListener(lb);  // b is later in this very dispatch
        lb = nullptr;                                   // and freed once the dispatch is over
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(la, a);
    Node* b = addNode(1);
    dispatcher()->addEventListenerWithSceneGraphPriority(lb, b);
    stepper.tap(Vec2(0, 0));
    EXPECT_EQ(log, (Log{"a:began"}));

    log.clear();
    Node* c = addNode(3);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("c", true), c);
    // c claims without swallowing, so a is asked as well. Once c is removed, the end of the touch
    // has no claimer left to go to.
    dispatcher()->dispatchTouchBegan(0, Vec2(0, 0));
    c->removeFromParent();  // clean-up drops its listener and the claim
    dispatcher()->dispatchTouchEnded(0, Vec2(0, 0));
    EXPECT_EQ(log, (Log{"c:began", "a:began"}));  // a never claims
    // b's listener was removed in the first round and c's went with its node, which leaves a's.
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

TEST_F(Touches, TouchCarriesStartPreviousAndCurrentLocations) {
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Each move overwrites the three values, so the check below sees those of the second move:
        // start (1, 2), previous (5, 6), current (9, 9).
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation()};
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, addNode(0));
    dispatcher()->dispatchTouchBegan(3, Vec2(1, 2));
    dispatcher()->dispatchTouchMoved(3, Vec2(5, 6));
    dispatcher()->dispatchTouchMoved(3, Vec2(9, 9));
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(1, 2), Vec2(5, 6), Vec2(9, 9)}));
    dispatcher()->dispatchTouchMoved(4, Vec2(0, 0));  // unknown id: nobody hears it
    EXPECT_EQ(seen.back(), Vec2(9, 9));
}

TEST_F(Touches, KeysAndCustomEvents) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        log.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back" : "other");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, addNode(0));
    dispatcher()->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    dispatcher()->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_ESCAPE);

    int payload = 42;
    auto* custom = dispatcher()->addCustomEventListener("updateCoinUI", [&](EventCustom* e) {
        // The user data travels as an untyped pointer, so the cast has to match the int that the
        // dispatch calls below pass.
        log.push_back(e->getEventName() + "=" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher()->dispatchCustomEvent("updateCoinUI", &payload);
    dispatcher()->dispatchCustomEvent("somethingElse", &payload);
    dispatcher()->setEnabled(false);
    dispatcher()->dispatchCustomEvent("updateCoinUI", &payload);  // still delivered
    dispatcher()->setEnabled(true);
    dispatcher()->removeEventListener(custom);
    dispatcher()->dispatchCustomEvent("updateCoinUI", &payload);
    // Four custom events are sent and two arrive: "somethingElse" does not match the name, and the
    // last one comes after the listener was removed.
    EXPECT_EQ(log, (Log{"back", "other", "updateCoinUI=42", "updateCoinUI=42"}));
}

} // namespace
