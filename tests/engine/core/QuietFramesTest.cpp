// Headless frame skipping (Director::skipQuietFrames): a world that passes its quiet frames in one
// go is, at every frame it stops at, the world stepped frame by frame: the same node state, the
// same call-backs in the same frames seeing the same values, the same timer firings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

struct Snapshot {
    Vec2 position;
    float scaleX = 0.f, scaleY = 0.f, rotation = 0.f;
    uint8_t opacity = 0;
    Color3B color;
    bool visible = false, attached = false;
    size_t actions = 0;
    bool operator==(const Snapshot& o) const {
        return position == o.position && scaleX == o.scaleX && scaleY == o.scaleY && rotation == o.rotation &&
               opacity == o.opacity && color == o.color && visible == o.visible && attached == o.attached &&
               actions == o.actions;
    }
};

Snapshot snap(const Node* n) {
    Snapshot s;
    s.position = n->getPosition();
    s.scaleX = n->getScaleX();
    s.scaleY = n->getScaleY();
    s.rotation = n->getRotation();
    s.opacity = n->getOpacity();
    s.color = n->getColor();
    s.visible = n->isVisible();
    s.attached = n->getParent() != nullptr;
    s.actions = n->getNumberOfRunningActions();
    return s;
}

std::string describe(const Node* n) {
    char text[160];
    std::snprintf(text, sizeof text, "pos %.9g,%.9g scale %.9g rot %.9g op %d", n->getPositionX(), n->getPositionY(),
                  n->getScaleX(), n->getRotation(), n->getOpacity());
    return text;
}

// One engine life: a scene with two nodes, and the log the call-backs write.
struct World {
    lftest::TestEnvironment env;
    Scene* scene = nullptr;
    RefPtr<Node> a, b;  // held, so that a node that removes itself can still be looked at
    std::vector<std::string> log;
    int frame = 0;  // the frame being run (1-based)

    World() {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        a = Node::create();
        b = Node::create();
        scene->addChild(a.get());
        scene->addChild(b.get());
    }
    // What a call-back sees, with the frame it runs in.
    void note(const std::string& what) { log.push_back(std::to_string(frame) + " " + what + ": " + describe(a.get())); }
    CallFunc* noting(const std::string& what) {
        return CallFunc::create([this, what] { note(what); });
    }
};

struct Played {
    std::vector<std::string> log;
    std::vector<bool> reached;  // per frame (index 0 = before frame 1)
    std::vector<Snapshot> a, b;
    int skipped = 0;
};

Played play(const std::function<void(World&)>& setup, bool skip, int frames) {
    Played run;
    World w;
    setup(w);
    run.reached.assign(static_cast<size_t>(frames) + 1, false);
    run.a.resize(run.reached.size());
    run.b.resize(run.reached.size());
    Director* director = Director::getInstance();
    int f = 0;
    while (f < frames) {
        w.frame = ++f;
        director->mainLoop(kDt);
        run.reached[static_cast<size_t>(f)] = true;
        run.a[static_cast<size_t>(f)] = snap(w.a.get());
        run.b[static_cast<size_t>(f)] = snap(w.b.get());
        if (skip) {
            const int passed = director->skipQuietFrames(kDt, frames - f);
            EXPECT_GE(passed, 0);
            f += passed;
            run.skipped += passed;
        }
    }
    // A stretch may end on the last frame; the world after it is looked at either way.
    EXPECT_EQ(f, frames) << "a stretch ran past the frames it was given";
    run.reached.back() = true;
    run.a.back() = snap(w.a.get());
    run.b.back() = snap(w.b.get());
    run.log = w.log;
    return run;
}

TEST(QuietFrames, SkippingLeavesWhatSteppingEveryFrameLeaves) {
    struct Case {
        const char* name;
        std::function<void(World&)> setup;
        int frames;
        int minSkipped;  // the stretch this case is about was really passed in one go
    };
    const Case cases[] = {
        {"a move, then a call-back",
         [](World& w) { w.a->runAction(Sequence::create(MoveTo::create(0.2f, Vec2(100, 50)), w.noting("arrived"))); },
         20, 15},
        {"odd steps and a delay",
         [](World& w) {
             w.a->runAction(Sequence::create(MoveBy::create(0.05f, Vec2(7, 0)), w.noting("first"),
                                             MoveBy::create(0.1f, Vec2(0, 9)), DelayTime::create(0.35f),
                                             w.noting("last")));
         },
         40, 20},
        {"a spawn whose parts end inside a quiet stretch",
         [](World& w) {
             w.a->runAction(Sequence::create(Spawn::create(MoveBy::create(0.3f, Vec2(30, 0)), FadeOut::create(0.1f),
                                                           ScaleTo::create(0.2f, 2.f)),
                                             w.noting("spawn over")));
         },
         25, 15},
        {"an eased curve, then removal",
         [](World& w) {
             w.a->runAction(Sequence::create(EaseSineOut::create(BezierTo::create(0.45f, {Vec2(5, 5), Vec2(50, -20), Vec2(80, 10)})),
                                             w.noting("landed"), RemoveSelf::create()));
         },
         40, 20},
        {"a loop read and stopped by another node's call-back",
         [](World& w) {
             w.a->runAction(RepeatForever::create(RotateBy::create(0.25f, 90.f)));
             World* world = &w;
             w.b->runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([world] {
                                                 world->note("loop read");
                                                 world->a->stopAllActions();
                                             })));
         },
         50, 25},
        {"two moves on one node: the later one's value stands",
         [](World& w) {
             w.a->runAction(MoveTo::create(0.5f, Vec2(200, 0)));
             w.a->runAction(MoveBy::create(0.3f, Vec2(0, 40)));
             w.b->runAction(Sequence::create(DelayTime::create(0.4f), w.noting("between")));
         },
         40, 20},
        {"an action started by a call-back",
         [](World& w) {
             World* world = &w;
             w.a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([world] {
                                                 world->a->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(6, 0)),
                                                                                      world->noting("nested arrived")));
                                             })));
         },
         30, 15},
        {"keyed timers, repeating and once",
         [](World& w) {
             World* world = &w;
             w.scene->schedule([world](float dt) { world->note("tick " + std::to_string(dt)); }, 0.15f, 3, 0.05f,
                               "tick");
             w.scene->scheduleOnce([world](float) { world->note("once"); }, 0.4f, "once");
             w.a->runAction(TintTo::create(0.7f, 10, 200, 30));
         },
         60, 30},
        {"a paused node resumed by a call-back",
         [](World& w) {
             w.a->runAction(MoveBy::create(0.3f, Vec2(50, 0)));
             w.a->pause();
             World* world = &w;
             w.b->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([world] {
                                                 world->a->resume();
                                                 world->note("resumed");
                                             })));
         },
         45, 20},
        {"steps of a sequence alone on its node, passed in one stretch",
         [](World& w) {
             w.a->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(5, 0)), ScaleTo::create(0.15f, 1.5f),
                                             DelayTime::create(0.05f), FadeTo::create(0.2f, 40),
                                             w.noting("faded")));
         },
         40, 25},
        {"a step that starts from where another action has moved the node",
         [](World& w) {
             w.a->runAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(0.2f, Vec2(0, 20)),
                                             w.noting("moved")));
             w.a->runAction(MoveTo::create(0.3f, Vec2(90, 0)));
         },
         30, 10},
        {"a sequence inside a sequence is stepped frame by frame",
         [](World& w) {
             w.a->runAction(Sequence::create(Sequence::create(MoveBy::create(0.1f, Vec2(3, 0)), MoveBy::create(0.1f, Vec2(0, 3))),
                                             w.noting("inner done")));
         },
         15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played stepped = play(c.setup, false, c.frames);
        const Played skipped = play(c.setup, true, c.frames);
        EXPECT_EQ(stepped.skipped, 0);
        EXPECT_GE(skipped.skipped, c.minSkipped);
        EXPECT_EQ(skipped.log, stepped.log);
        for (size_t f = 1; f < skipped.reached.size(); ++f) {
            if (!skipped.reached[f]) continue;
            EXPECT_TRUE(skipped.a[f] == stepped.a[f]) << "node a in frame " << f;
            EXPECT_TRUE(skipped.b[f] == stepped.b[f]) << "node b in frame " << f;
        }
    }
}

TEST(QuietFrames, AStretchEndsBeforeTheFrameThatIsNotQuiet) {
    World w;
    int fired = 0;
    w.a->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { fired = w.frame; })));
    Director* director = Director::getInstance();
    // Made between frames and waiting for the pool: the next frame releases them, so it is not quiet.
    EXPECT_EQ(director->skipQuietFrames(kDt, 100), 0);
    w.frame = 1;
    director->mainLoop(kDt);
    // Frames 2..11 are quiet; 12 runs the call-back.
    EXPECT_EQ(director->skipQuietFrames(kDt, 100), 10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director->skipQuietFrames(kDt, 100), 0);
    w.frame = 12;
    director->mainLoop(kDt);
    EXPECT_EQ(fired, 12);
    EXPECT_EQ(director->getTotalFrames(), 12u);

    // After a stretch the timing rule holds as before: an action run between frames gets the next
    // frame's time, so a 0.1 s move ends in the 6th frame after it was run.
    director->mainLoop(kDt);
    w.a->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { fired = w.frame; })));
    int frame = 13;
    w.frame = ++frame;
    director->mainLoop(kDt);
    frame += director->skipQuietFrames(kDt, 100);
    w.frame = ++frame;
    director->mainLoop(kDt);
    EXPECT_EQ(fired, 19);
    EXPECT_EQ(w.a->getPositionX(), 10.f);
}

TEST(QuietFrames, PerFrameUpdatesAreSkippedOnlyWhenTheySaySo) {
    World w;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    int updates = 0;
    float total = 0.f;
    int target = 0;
    scheduler->scheduleUpdate(&target, 0, false, [&](float dt) {
        ++updates;
        total += dt;
    });
    Director* director = Director::getInstance();
    director->mainLoop(kDt);
    EXPECT_EQ(director->skipQuietFrames(kDt, 50), 0) << "an update with no answer is never skipped";

    int quietFor = 20;
    QuietUpdate quiet;
    quiet.quietFrames = [&](float, int limit) { return std::min(limit, quietFor); };
    quiet.skip = [&](float dt, int frames) {
        for (int i = 0; i < frames; ++i) total += dt;
        updates += frames;
        quietFor -= frames;
    };
    scheduler->setQuietUpdate(&target, quiet);
    EXPECT_EQ(director->skipQuietFrames(kDt, 50), 20);
    EXPECT_EQ(director->skipQuietFrames(kDt, 50), 0);
    director->mainLoop(kDt);
    EXPECT_EQ(updates, 22);
    float expected = 0.f;
    for (int i = 0; i < 22; ++i) expected += kDt;
    EXPECT_EQ(total, expected);

    // A paused update stands still and says nothing.
    scheduler->setTargetEntriesPaused(&target, true);
    quietFor = 0;
    EXPECT_EQ(director->skipQuietFrames(kDt, 50), 50);
    EXPECT_EQ(updates, 22);
    scheduler->unscheduleUpdate(&target);

    // A particle system counts its time through quiet frames and leaves in the frame it ends.
    RefPtr<ParticleSystemQuad> burst(ParticleSystemQuad::createWithDuration(0.25f));
    burst->setAutoRemoveOnFinish(true);
    w.scene->addChild(burst.get());
    int frame = 0;
    int skipped = 0;
    while (burst->getParent()) {
        ASSERT_LT(frame, 100);
        ++frame;
        director->mainLoop(kDt);
        if (!burst->getParent()) break;
        const int passed = director->skipQuietFrames(kDt, 100);
        frame += passed;
        skipped += passed;
    }
    EXPECT_EQ(frame, 15);
    EXPECT_GT(skipped, 10);
}

} // namespace
