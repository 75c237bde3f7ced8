// The action timing rule (Action.h) frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Runs engine actions on nodes and checks the exact frame in which their effects show. SetUp puts
// a node into a running scene, a test starts actions on it, and the stepper advances time by 1/60
// s a frame, so a length of 0.1 s takes 6 frames. Several tests stop one frame short of the end,
// check that nothing has finished, then step once more. Callbacks write frame numbers or counts
// into locals that the test reads afterwards. The fixture's scene and node are plain pointers and
// own nothing.
class ActionTiming : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Frame number (1-based, counted by the stepper) in which fn runs.
    CallFunc* mark(int* frame) {
        // stepper.frames() still counts the finished frames while a callback runs, so one is added
        // to name the current frame.
        return CallFunc::create([this, frame] { *frame = static_cast<int>(stepper.frames()) + 1; });
    }

    lftest::TestEnvironment env;
    lftest::FrameStepper stepper;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTiming, SequenceCallbackFiresInTheFrameTheRuleSays) {
    struct Case {
        const char* name;
        std::vector<float> steps;  // lengths of the interval steps before the call-back
        int frame;
    };
    // The frame is the summed length times 60: 0.2 s and 0.3 s give 12 + 18 = 30, and 0.05, 0.1
    // and 0.35 s give 3 + 6 + 21 = 30. A zero length still needs the first frame to run.
    const Case cases[] = {
        {"move 0.2 + delay 0.3", {0.2f, 0.3f}, 30},
        {"delay 0.2", {0.2f}, 12},
        {"zero-length delay", {0.f}, 1},
        {"three odd steps", {0.05f, 0.1f, 0.35f}, 30},
        {"1 s", {1.0f}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FiniteTimeAction*> steps;
        for (float d : c.steps) steps.push_back(MoveBy::create(d, Vec2(10, 0)));
        int fired = 0;
        steps.push_back(mark(&fired));
        node->runAction(Sequence::create(steps));
        int start = static_cast<int>(stepper.frames());
        // Two spare frames let a slightly late callback show up as a wrong number instead of a
        // missing one.
        stepper.step(c.frame + 2);
        EXPECT_EQ(fired - start, c.frame);
    }
}

TEST_F(ActionTiming, MoveArrivesExactlyInItsLastFrame) {
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0.2f, Vec2(100, 50)));
    // 0.2 s is 12 frames, so after 11 the node is still short of the target. The twelfth must land
    // on it without rounding error and drop the action at once.
    stepper.step(11);
    EXPECT_LT(node->getPositionX(), 100.f);
    stepper.step(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ActionStartedFromACallbackBeginsNextFrame) {
    // The call-back fires in frame 12; the 0.1 s move it starts first gets time in frame 13 and
    // ends in frame 18. Same for an action started from a scheduled callback.
    int arrived = 0;
    node->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] {
        node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(6, 0)), mark(&arrived)));
    })));
    stepper.step(20);
    EXPECT_EQ(arrived, 18);

    Node* other = Node::create();
    scene->addChild(other);
    int fromTimer = 0;
    int base = static_cast<int>(stepper.frames());
    other->scheduleOnce([&](float) { other->runAction(Sequence::create(DelayTime::create(0.05f), mark(&fromTimer))); },
                        0.f, "kick");
    stepper.step(6);
    // Timer fires in frame base+1, the 3-frame delay runs in base+2..base+4.
    EXPECT_EQ(fromTimer - base, 4);
}

TEST_F(ActionTiming, EasesReachTheirEndPointsExactly) {
    const Vec2 end(123.456f, -78.9f);
    // Held: the loop below steps frames, which drain the pool the eases were created in.
    std::vector<RefPtr<ActionInterval>> eases = {
        EaseSineIn::create(MoveTo::create(0.3f, end)),   EaseSineOut::create(MoveTo::create(0.3f, end)),
        EaseSineInOut::create(MoveTo::create(0.3f, end)), EaseExponentialOut::create(MoveTo::create(0.3f, end)),
        EaseBounceOut::create(MoveTo::create(0.3f, end)), EaseIn::create(MoveTo::create(0.3f, end), 2.5f),
        EaseOut::create(MoveTo::create(0.3f, end), 3.f),  EaseBackOut::create(MoveTo::create(0.3f, end)),
        EaseSineOut::create(BezierTo::create(0.3f, {Vec2(5, 5), Vec2(50, -20), end})),
    };
    for (size_t i = 0; i < eases.size(); ++i) {
        SCOPED_TRACE(i);
        Node* n = Node::create();
        scene->addChild(n);
        n->setPosition(3, 4);
        n->runAction(eases[i]);
        // 0.3 s is 18 frames. Frame 17 must still be off the target, even for curves that
        // overshoot or bounce, and frame 18 has to equal it exactly, which a curve evaluated in
        // floats need not give by itself.
        stepper.step(17);
        EXPECT_NE(n->getPosition(), end);
        stepper.step(1);
        EXPECT_EQ(n->getPosition(), end);
    }
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestPart) {
    int done = 0;
    // The parts last 6, 15 and 3 frames. The callback waits for the longest, so it fires in frame
    // 15 although the fade ended in frame 3.
    node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.1f, Vec2(10, 0)), ScaleTo::create(0.25f, 2.f),
                                                   FadeOut::create(0.05f)),
                                     mark(&done)));
    stepper.step(6);
    EXPECT_EQ(node->getPositionX(), 10.f);  // the move ended in frame 6
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_LT(node->getScale(), 2.f);
    stepper.step(10);
    EXPECT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(done, 15);
}

TEST_F(ActionTiming, RepeatRunsTheCountAndRepeatForeverCarriesLeftover) {
    int calls = 0;
    // One round is 6 frames, so the calls come in frames 6, 12 and 18, and the 30 frames after
    // that add none.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 3));
    stepper.step(17);
    EXPECT_EQ(calls, 2);
    stepper.step(1);
    EXPECT_EQ(calls, 3);
    stepper.step(30);
    EXPECT_EQ(calls, 3);

    std::vector<int> frames;
    Node* other = Node::create();
    scene->addChild(other);
    int base = static_cast<int>(stepper.frames());
    other->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.05f), CallFunc::create([&] { frames.push_back(static_cast<int>(stepper.frames()) + 1 - base); }))));
    stepper.step(12);
    // Rounds of 3 frames follow each other without a gap. If a new round lost its first frame, the
    // list would read 3, 7, 11.
    EXPECT_EQ(frames, (std::vector<int>{3, 6, 9, 12}));
}

TEST_F(ActionTiming, StopByTagAndLookup) {
    Action* a = node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    a->setTag(7);
    node->runAction(RotateBy::create(1.f, 90.f))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Half a second passes: the move has covered 30 of its 60 units when it is stopped, and the
    // node keeps that position while the rotation runs on to 90 degrees.
    stepper.step(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    float x = node->getPositionX();
    stepper.step(30);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RemovedTargetStopsAndRemoveSelfEndsTheSequence) {
    int after = 0;
    // RemoveSelf detaches the node in frame 6, and this reference lets the checks below still read
    // it.
    RefPtr<Node> keep(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    stepper.step(10);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Leaving the scene stops the node's actions, so the step after RemoveSelf in the same
    // sequence does not run.
    EXPECT_EQ(after, 0);

    Node* other = Node::create();
    scene->addChild(other);
    int fired = 0;
    other->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++fired; })));
    stepper.step(2);
    other->removeFromParentAndCleanup(true);
    stepper.step(20);
    EXPECT_EQ(fired, 0);
}

TEST_F(ActionTiming, CallbackMayStopEverythingOnItsNode) {
    int later = 0;
    // The callback stops the very sequence that is running it. Neither the next step of that
    // sequence nor the second sequence, due in frame 30, may run in the 40 frames below.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++later; })));
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++later; })));
    stepper.step(40);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Node* loose = Node::create();
    loose->retain();
    loose->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    stepper.step(10);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    scene->addChild(loose);
    loose->release();
    // The full 6 frames are needed here, because the 10 frames outside the scene did not count
    // towards the move.
    stepper.step(6);
    EXPECT_EQ(loose->getPositionX(), 10.f);
}

TEST_F(ActionTiming, TintFadeProgressAndAnimateEndValues) {
    Sprite* sprite = Sprite::create("img/none.png");
    scene->addChild(sprite);
    sprite->setOpacity(0);
    sprite->runAction(Spawn::create(TintTo::create(0.1f, 10, 20, 30), FadeIn::create(0.1f)));
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("img/bar.png"));
    scene->addChild(timer);
    timer->runAction(ProgressFromTo::create(0.2f, 10.f, 80.f));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::create("img/star.png", Rect(i * 60.f, 0, 60, 64)));
    Sprite* star = Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(star);
    star->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.04f)));
    // Each picture shows for 0.04 s: 3 frames are 0.05 s, inside the second one, and 6 frames are
    // 0.1 s, inside the third. The tint and fade end in frame 6 and the progress in frame 12.
    stepper.step(3);
    EXPECT_EQ(star->getSpriteFrame(), frames[1]);
    stepper.step(3);
    EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(star->getSpriteFrame(), frames[2]);
    stepper.step(6);
    EXPECT_EQ(timer->getPercentage(), 80.f);
}

} // namespace

namespace {
// A node keeps its action element between actions; the manager lets go of the node itself, so a
// node whose last action ended is freed as usual (ASan's leak check sees the element go with it).
TEST_F(ActionTiming, ANodeBetweenActionsIsHeldByNothingButItsParent) {
    stepper.step(1);  // the creation's autorelease is drained
    // The baseline is taken with no action running. A running action adds one reference and must
    // give it back when it ends, or the count would creep up over the three rounds.
    const unsigned int held = node->getReferenceCount();
    int fired = 0;
    for (int round = 0; round < 3; ++round) {
        node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++fired; })));
        EXPECT_EQ(node->getReferenceCount(), held + 1) << "retained while it runs";
        stepper.step(5);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getReferenceCount(), held) << round;
        EXPECT_FALSE(Director::getInstance()->getActionManager()->isTargetPaused(node));
    }
    EXPECT_EQ(fired, 3);
    node->removeFromParent();  // freed here with its idle element
    node = nullptr;
}

// Pausing lives on the node: what it schedules while out of the scene or paused waits, and it
// all runs once the node is back or resumed.
TEST_F(ActionTiming, APausedNodesCallbacksWaitForItsResume) {
    Node* loose = Node::create();
    RefPtr<Node> keep(loose);
    scene->addChild(loose);
    loose->removeFromParentAndCleanup(false);
    int fired = 0;
    loose->schedule([&](float) { ++fired; }, "tick");
    stepper.step(3);
    EXPECT_EQ(fired, 0) << "scheduled while out of the scene";
    scene->addChild(loose);
    stepper.step(3);
    EXPECT_EQ(fired, 3);
    loose->pause();
    // Adding 100 keeps the two callbacks apart in one counter: after the resume a single frame
    // gives 3 + 1 + 100 = 104, so each ran once.
    loose->scheduleOnce([&](float) { fired += 100; }, 0.f, "once");
    stepper.step(3);
    EXPECT_EQ(fired, 3) << "paused: neither the old nor the new callback";
    loose->resume();
    stepper.step(1);
    EXPECT_EQ(fired, 104);
}

TEST_F(ActionTiming, LongSequencesRunEveryStepInOrder) {
    std::vector<int> order;
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 9; ++i) {  // past the steps a sequence keeps inside itself
        steps.push_back(DelayTime::create(0.05f));
        steps.push_back(CallFunc::create([&order, i] { order.push_back(i); }));
    }
    Sequence* s = Sequence::create(steps);
    ASSERT_NE(s, nullptr);
    // Nine delays of 0.05 s make 0.45 s, since a CallFunc adds no time. That is 27 frames, well
    // inside the 40 stepped below.
    EXPECT_NEAR(s->getDuration(), 0.45f, 1e-5);
    node->runAction(s);
    stepper.step(40);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ActionLists, TrailingNullIsAcceptedAndEmptyListsGiveNull) {
    lftest::TestEnvironment env;
    // The null just marks the end of the list. A sequence adds its parts up, 0.1 + 0.2 = 0.3 s,
    // whereas the spawn below takes the longest, 0.4 s.
    Sequence* s = Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f), nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->getDuration(), 0.3f, 1e-6);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_NEAR(Spawn::create(DelayTime::create(0.4f), DelayTime::create(0.1f), nullptr)->getDuration(), 0.4f, 1e-6);
}
} // namespace
