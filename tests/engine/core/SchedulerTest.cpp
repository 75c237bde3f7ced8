// Keyed callbacks, repeats, delays, deferred removal and the main-thread queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Steps the engine frame by frame and records which scheduled callbacks run, in which frame and in
// what order. Callbacks belong to the Director's scheduler and are told apart by target address
// and key together. The pattern is to schedule, step a known number of frames and compare.
// Expected frames follow from 60 frames to the second, so 0.1 s is 6 frames. Later tests cover
// changes made from inside a callback, update priorities, work queued from other threads and the
// time scale.
class SchedulerTest : public ::testing::Test {
protected:
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
    // The stepper counts finished frames, so during the first frame it still says 0; adding one
    // gives the number of the frame now running.
    int frame() const { return static_cast<int>(stepper.frames()) + 1; }  // inside a callback

    lftest::TestEnvironment env;
    lftest::FrameStepper stepper;
    int target = 0;  // any address identifies a target
};

TEST_F(SchedulerTest, IntervalRepeatAndDelayFireInTheRightFrames) {
    struct Case {
        const char* name;
        float interval;
        unsigned int repeat;
        float delay;
        std::vector<int> frames;  // within the first 40
    };
    // The repeat number counts extra firings, so 2 means three in all. A delay comes before the
    // first interval: 0.25 + 0.1 s is frame 21, and the next is 6 frames later. With interval 0
    // the delay of 0.05 s ends in frame 3, and firing goes on frame by frame.
    const Case cases[] = {
        {"every 0.2 s", 0.2f, Scheduler::REPEAT_FOREVER, 0.f, {12, 24, 36}},
        {"repeat 2 fires 3 times", 0.1f, 2, 0.f, {6, 12, 18}},
        {"repeat 0 fires once", 0.1f, 0, 0.f, {6}},
        {"delay then interval", 0.1f, 1, 0.25f, {21, 27}},
        {"interval 0 with delay", 0.f, 2, 0.05f, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> fired;
        // The cases share one stepper, so frame numbers are taken relative to where this case
        // began.
        int base = static_cast<int>(stepper.frames());
        scheduler()->schedule([&](float) { fired.push_back(frame() - base); }, &target, c.interval, c.repeat, c.delay,
                              false, "k");
        stepper.step(40);
        EXPECT_EQ(fired, c.frames);
        // The endless case would otherwise run on into the next round, and its callback refers to
        // fired and base, which are gone by then.
        scheduler()->unschedule("k", &target);
    }
}

TEST_F(SchedulerTest, DtIsTheTimeSinceTheLastFiring) {
    std::vector<float> dts;
    scheduler()->schedule([&](float dt) { dts.push_back(dt); }, &target, 0.5f, 1, 0.5f, false, "k");
    stepper.step(120);
    ASSERT_EQ(dts.size(), 2u);
    // The first value covers delay and interval together, 0.5 + 0.5 s. A third firing would fall
    // at 2.0 s, inside the 120 frames, but a repeat of 1 allows two.
    EXPECT_NEAR(dts[0], 1.0f, 1e-5);
    EXPECT_NEAR(dts[1], 0.5f, 1e-5);
}

TEST_F(SchedulerTest, RescheduleReplacesTheKey) {
    int a = 0, b = 0;
    scheduler()->schedule([&](float) { ++a; }, &target, 0.f, false, "k");
    stepper.step(2);
    // Same key and same target: the first callback stops at 2 and the timer count stays at one.
    scheduler()->schedule([&](float) { ++b; }, &target, 0.f, false, "k");
    stepper.step(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(scheduler()->getTimerCount(), 1u);
    int other = 0;
    scheduler()->schedule([&](float) { ++other; }, &other, 0.f, false, "k");  // same key, other target
    stepper.step(1);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(other, 1);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringTheUpdate) {
    int self = 0, victim = 0, late = 0;
    // The callback removes its own timer while it is running and then adds a new one under the
    // same key, so the scheduler has to cope with its list changing in the middle of an update.
    scheduler()->schedule(
        [&](float) {
            ++self;
            scheduler()->unschedule("self", &target);
            scheduler()->unschedule("victim", &target);
            scheduler()->schedule([&](float) { ++late; }, &target, 0.f, false, "late");
            scheduler()->schedule([&](float) { ++self; }, &target, 0.f, false, "self");  // replaces itself
        },
        &target, 0.f, false, "self");
    scheduler()->schedule([&](float) { ++victim; }, &target, 0.f, false, "victim");
    stepper.step(1);
    EXPECT_EQ(self, 1);
    // victim was added after self, so its turn in frame 1 had not come when it was removed, and it
    // must not run any more.
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(late, 0);  // added during frame 1: first runs in frame 2
    stepper.step(1);
    // The second count comes from the replacement callback, which just adds one and schedules
    // nothing.
    EXPECT_EQ(self, 2);
    EXPECT_EQ(late, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrivalAndPauseWithTheirTarget) {
    std::vector<int> order;
    int t1 = 0, t2 = 0, t3 = 0;
    scheduler()->scheduleUpdate(&t1, 5, false, [&](float) { order.push_back(1); });
    scheduler()->scheduleUpdate(&t2, -1, false, [&](float) { order.push_back(2); });
    scheduler()->scheduleUpdate(&t3, 5, false, [&](float) { order.push_back(3); });
    stepper.step(1);
    // Lower priority runs first, so -1 is ahead of the two at 5, which keep the order they were
    // added in.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    order.clear();
    scheduler()->pauseTarget(&t1);
    stepper.step(1);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    scheduler()->unscheduleUpdate(&t2);
    scheduler()->resumeTarget(&t1);
    order.clear();
    stepper.step(1);
    // A paused target keeps its place: after resuming, t1 is again ahead of t3.
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

// Pausing and unscheduling by target pass over targets that the scheduler knows to have no
// entries. After entries of many targets came and went in every way (fired their last, replaced,
// unscheduled from a callback, unscheduled all at once and scheduled again), every entry that is
// left still pauses, resumes and goes with its own target, and only with it.
TEST_F(SchedulerTest, EntriesFollowTheirTargetAfterOthersCameAndWent) {
    constexpr int kTargets = 300;
    std::vector<int> targets(kTargets);
    std::vector<int> fired(kTargets, 0);
    auto keep = [&](int i) {
        scheduler()->schedule([&fired, i](float) { ++fired[i]; }, &targets[i], 0.f, false, "keep");
    };
    for (int i = 0; i < kTargets; ++i) {
        void* t = &targets[i];
        keep(i);
        switch (i % 4) {
        case 0:
            scheduler()->scheduleOnce([](float) {}, t, 0.f, "once");
            break;
        case 1:
            scheduler()->scheduleUpdate(t, 0, false, [](float) {});
            break;
        case 2:
            scheduler()->schedule([this, t](float) { scheduler()->unschedule("self", t); }, t, 0.f, false, "self");
            break;
        case 3:
            keep(i);  // replaces the first
            break;
        }
    }
    stepper.step(2);
    for (int i = 1; i < kTargets; i += 4) scheduler()->unscheduleUpdate(&targets[i]);
    for (int i = 0; i < kTargets; i += 3) {
        scheduler()->unscheduleAllForTarget(&targets[i]);
        if (i % 2 == 0) keep(i);
    }
    auto expectFired = [&](const std::function<int(int)>& expected) {
        std::fill(fired.begin(), fired.end(), 0);
        stepper.step(1);
        for (int i = 0; i < kTargets; ++i) ASSERT_EQ(fired[i], expected(i)) << "target " << i;
    };
    auto hasKeep = [](int i) { return i % 3 != 0 || i % 2 == 0; };
    expectFired([&](int i) { return hasKeep(i) ? 1 : 0; });
    for (int i = 0; i < kTargets; i += 2) scheduler()->setTargetEntriesPaused(&targets[i], true);
    expectFired([&](int i) { return hasKeep(i) && i % 2 == 1 ? 1 : 0; });
    for (int i = 0; i < kTargets; i += 2) scheduler()->setTargetEntriesPaused(&targets[i], false);
    expectFired([&](int i) { return hasKeep(i) ? 1 : 0; });
    EXPECT_EQ(scheduler()->getUpdateCount(), 0u);
}

TEST_F(SchedulerTest, MainThreadQueueRunsOnTheNextUpdate) {
    std::atomic<int> queued{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // Four threads queue 50 functions each, 200 in all. A plain int is enough for ran,
                // because the functions run on the thread that steps the frame and not on the ones
                // that queue them.
                Director::getInstance()->getScheduler()->performFunctionInMainThread([&ran] { ++ran; });
                ++queued;
            }
        });
    for (auto& th : threads) th.join();
    // All threads have been joined, so the whole work is queued, yet none of it runs until a frame
    // is stepped.
    EXPECT_EQ(ran, 0);
    stepper.step(1);
    EXPECT_EQ(ran, 200);
    // Work queued from the queue runs in the frame after.
    scheduler()->performFunctionInMainThread([&] { scheduler()->performFunctionInMainThread([&] { ran = -1; }); });
    stepper.step(1);
    EXPECT_EQ(ran, 200);
    stepper.step(1);
    EXPECT_EQ(ran, -1);
}

TEST_F(SchedulerTest, TimeScaleScalesSchedulerAndActions) {
    int fired = 0;
    scheduler()->setTimeScale(2.f);
    scheduler()->schedule([&](float) { ++fired; }, &target, 0.2f, 0, 0.f, false, "k");
    // Six frames are 0.1 s of real time, which a scale of 2 turns into the 0.2 s the timer waits
    // for.
    stepper.step(6);
    EXPECT_EQ(fired, 1);
}

} // namespace
