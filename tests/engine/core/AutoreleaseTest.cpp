// Reference counting and the end-of-frame autorelease drain.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Counts live instances so a test can see when one is freed.
class Probe : public Node {
public:
    static int alive;
    static Probe* create() {
        auto* p = new Probe();
        // The creation reference goes to the pool, so a Probe that nobody retains before the drain
        // is freed with it.
        p->autorelease();
        return p;
    }
    Probe() { ++alive; }
    ~Probe() override { --alive; }
};
int Probe::alive = 0;

class Autorelease : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is static, so it has to be cleared of whatever an earlier test in this
        // process left.
        Probe::alive = 0;
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    lftest::TestEnvironment env;
    lftest::FrameStepper stepper;
    Scene* scene = nullptr;
};

TEST_F(Autorelease, UnattachedNodeIsFreedAtTheEndOfTheFrame) {
    Probe::create();
    EXPECT_EQ(Probe::alive, 1);
    stepper.step(1);
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(Autorelease, RetainedAttachedOrHeldNodesSurvive) {
    Probe* retained = Probe::create();
    retained->retain();
    scene->addChild(Probe::create());
    RefPtr<Probe> held(Probe::create());
    std::vector<RefPtr<Node>> list{Probe::create()};
    stepper.step(3);
    // One Probe each is kept by a plain retain, the scene, a RefPtr and a RefPtr in a vector. The
    // pool lets go in the first of the 3 frames, and the steps below drop the four holders, taking
    // the count from 4 to 3, 2 and 0.
    EXPECT_EQ(Probe::alive, 4);
    retained->release();
    EXPECT_EQ(Probe::alive, 3);
    scene->removeAllChildren();
    EXPECT_EQ(Probe::alive, 2);
    held = nullptr;
    list.clear();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(Autorelease, ARunningActionKeepsItsDetachedNodeAliveUntilItEnds) {
    Probe* p = Probe::create();
    scene->addChild(p);
    p->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    stepper.step(5);
    EXPECT_EQ(Probe::alive, 1);
    // RemoveSelf runs in frame 6. The scene's reference and the action's have to go in this same
    // frame for the count to reach 0.
    stepper.step(1);
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(Autorelease, ChildrenGoWithTheirParentAndResetFreesEverything) {
    Node* parent = Node::create();
    parent->addChild(Probe::create());
    parent->addChild(Probe::create());
    scene->addChild(parent);
    // The endless action holds a reference to parent, so removeFromParent must stop it; otherwise
    // parent and both Probes would stay alive.
    parent->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    stepper.step(2);
    EXPECT_EQ(Probe::alive, 2);
    parent->removeFromParent();
    EXPECT_EQ(Probe::alive, 0);

    scene->addChild(Probe::create());
    Probe* loose = Probe::create();
    loose->retain();
    loose->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    loose->release();
    // No frame is stepped after these two Probes are created, so the pool still refers to them, as
    // do the scene and the waiting action. The reset has to let go of them all.
    Director::resetInstance();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(RefPtrTest, CountsFollowCopiesAndMoves) {
    lftest::TestEnvironment env;
    Node* n = Node::create();
    EXPECT_EQ(n->getReferenceCount(), 1u);
    RefPtr<Node> a(n);
    EXPECT_EQ(n->getReferenceCount(), 2u);
    RefPtr<Node> b = a;
    EXPECT_EQ(n->getReferenceCount(), 3u);
    RefPtr<Node> c = std::move(b);
    EXPECT_EQ(n->getReferenceCount(), 3u);
    EXPECT_FALSE(b);
    a.reset();
    // What remains is the creation reference, still in the pool because no frame is stepped, and
    // c.
    EXPECT_EQ(n->getReferenceCount(), 2u);
    c = c;  // self-assignment keeps the object
    EXPECT_EQ(n->getReferenceCount(), 2u);
}

} // namespace
