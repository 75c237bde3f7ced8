// Curved flights, pulses, the one-per-parent named effect and the leaf transition.
#include "EffectsTestSupport.h"

#include "effects/GameFunction.h"
#include "engine/AudioEngine.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/Math.h"

#include <cmath>
#include <cstdlib>

using fxtest::EffectsFixture;

namespace {

// Checks the flight, pulse, named effect and leaf transition helpers through what they leave
// behind: node positions, scales, children, tags and recorded sound calls. Random curves are made
// predictable by seeding, and timed steps are checked by counting frames of 1/60 s. The helpers
// and the sound record keep state between calls, so the fixture clears both before a test and
// resets the helpers again afterwards.
class GameFunctionTest : public EffectsFixture {
protected:
    GameFunctionTest() {
        GameFunction::resetForTests();
        engine::AudioEngine::clearRecordedCalls();
    }
    ~GameFunctionTest() override { GameFunction::resetForTests(); }

    // Counts recorded calls that contain the file name anywhere, so a name that is part of another
    // would be counted for both.
    static int soundsOf(const std::string& file) {
        int n = 0;
        for (const std::string& call : engine::AudioEngine::recordedCalls()) n += call.find(file) != std::string::npos;
        return n;
    }
};

// A seed whose first two lrand48 draws satisfy the test.
long seedWhere(bool (*fits)(long x, long y)) {
    // Returns the lowest seed that fits, or -1 if none below 100000 does; callers assert a
    // positive result before using it. The search leaves the generator moved on, so they must seed
    // again.
    for (long seed = 1; seed < 100000; ++seed) {
        srand48(seed);
        const long x = lrand48();
        const long y = lrand48();
        if (fits(x, y)) return seed;
    }
    return -1;
}

TEST_F(GameFunctionTest, CurveControlPointsFollowTheTwoDrawsInOrder) {
    const engine::Vec2 start(100.f, 200.f), target(400.f, 800.f);
    const struct {
        const char* what;
        bool (*fits)(long, long);
    } cases[] = {
        {"both draws 0 mod 9", [](long x, long y) { return x % 9 == 0 && y % 9 == 0; }},
        {"x 8, y 3", [](long x, long y) { return x % 9 == 8 && y % 9 == 3; }},
        {"x 2, y 7", [](long x, long y) { return x % 9 == 2 && y % 9 == 7; }},
    };
    for (const auto& c : cases) {
        const long seed = seedWhere(c.fits);
        ASSERT_GT(seed, 0) << c.what;
        srand48(seed);
        // Predicts the factors by making the same two draws, x before y, each giving 0 to 0.8 in
        // steps of 0.1. With draws 8 and 3 and spread 1 the second control point is (100 + 300 *
        // 0.8, 200 + 600 * 0.3) = (340, 380); spread 2 doubles the offsets to give (580, 560).
        const float kx = static_cast<float>(lrand48() % 9) * 0.1f;
        const float ky = static_cast<float>(lrand48() % 9) * 0.1f;
        for (int spread : {1, 2}) {
            // Seeds again for each spread, because making a curve uses up draws and the second one
            // would otherwise get different factors.
            Math::randomize(seed);
            const engine::BezierConfig curve = GameFunction::makeRandCurve(start, target, spread);
            EXPECT_EQ(curve.controlPoint_1, start) << c.what;
            EXPECT_FLOAT_EQ(curve.controlPoint_2.x, start.x + 300.f * kx * spread) << c.what;
            EXPECT_FLOAT_EQ(curve.controlPoint_2.y, start.y + 600.f * ky * spread) << c.what;
            EXPECT_EQ(curve.endPosition, target) << c.what;
        }
    }
}

TEST_F(GameFunctionTest, ZeroDrawsFlyTheStraightChord) {
    const long seed = seedWhere([](long x, long y) { return x % 9 == 0 && y % 9 == 0; });
    ASSERT_GT(seed, 0);
    // With both draws at 0 the two control points lie on the start, which leaves the curve no way
    // to bend.
    Math::randomize(seed);
    engine::Node* star = engine::Node::create();
    star->setPosition(100.f, 200.f);
    scene->addChild(star);
    bool arrived = false;
    GameFunction::curveRandFlight(star, engine::Vec2(400.f, 800.f), 0.1f, 0.5f, 1, [&arrived] { arrived = true; });
    // The 0.1 s wait is six frames and the 0.5 s flight thirty, so the loop checks 29 of them and
    // one last step lands on the target.
    frames.step(6);
    EXPECT_EQ(star->getPosition(), engine::Vec2(100.f, 200.f)); // still waiting
    for (int i = 0; i < 29; ++i) {
        frames.step(1);
        const engine::Vec2 p = star->getPosition();
        // On the line through start and target: (p - S) x (T - S) = 0.
        EXPECT_NEAR((p.x - 100.f) * 600.f - (p.y - 200.f) * 300.f, 0.f, 0.5f) << i;
    }
    EXPECT_FALSE(arrived);
    frames.step(1);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(star->getPosition(), engine::Vec2(400.f, 800.f));
    EXPECT_EQ(star->getParent(), scene.get());
}

TEST_F(GameFunctionTest, ShakeTwiceWithinItsTimeIsOnePulseAndOneSound) {
    engine::Node* box = engine::Node::create();
    box->setScale(0.8f);
    scene->addChild(box);
    GameFunction::nodeShake(box, 1.f, "music/sound_x.mp3");
    frames.step(4);
    // The scale rises by 0.1 over the first 0.08 s. Four frames are 0.067 s, which gives about
    // 0.883.
    EXPECT_NEAR(box->getScale(), 0.8f + 0.1f * (4.f / 60.f) / 0.08f, 1e-4f);
    // Comes while the first pulse is running, so it must add neither a sound nor a second action.
    // Starting afresh from 0.883 would also lose the node's true scale of 0.8.
    GameFunction::nodeShake(box, 1.f, "music/sound_x.mp3");
    EXPECT_EQ(soundsOf("music/sound_x.mp3"), 1);
    EXPECT_EQ(box->getNumberOfRunningActions(), 1u);
    // Nine frames in total are 0.15 s, so the tagged action is still there.
    frames.step(5);
    EXPECT_NE(box->getActionByTag(GameFunction::kShakeActionTag), nullptr);
    frames.step(1); // 0.16 s from the first call: back at exactly its scale, pulse over
    EXPECT_EQ(box->getScale(), 0.8f);
    EXPECT_EQ(box->getActionByTag(GameFunction::kShakeActionTag), nullptr);
    // With the pulse over, the node accepts a new one and the sound plays a second time.
    GameFunction::nodeShake(box, 1.f, "music/sound_x.mp3");
    EXPECT_EQ(soundsOf("music/sound_x.mp3"), 2);
}

TEST_F(GameFunctionTest, NamedEffectAtMostOncePerParent) {
    ASSERT_TRUE(qc::ExtendParticleDataManager::getInstance()->initWithBytes(
        fxtest::particleFile("group item_get\nemitter duration=300 life=200\n"), "ParticleEx/particle.bin"));
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    const struct {
        bool above;
        int z;
    } cases[] = {{true, 100}, {false, -100}};
    for (const auto& c : cases) {
        engine::Node* first = GameFunction::playPartical("item_get", "sounds/s.mp3", parent, c.above, engine::Vec2(5.f, 6.f));
        ASSERT_NE(first, nullptr);
        // The first effect is still among the parent's children, so the same name is turned down
        // and null is returned.
        EXPECT_EQ(GameFunction::playPartical("item_get", "sounds/s.mp3", parent, c.above, engine::Vec2()), nullptr);
        EXPECT_EQ(parent->getChildrenCount(), 1u);
        EXPECT_EQ(first->getTag(), GameFunction::kParticalNodeTag);
        // The flag for above or below chooses the z order, 100 or -100.
        EXPECT_EQ(first->getLocalZOrder(), c.z);
        EXPECT_EQ(first->getPosition(), engine::Vec2(5.f, 6.f));
        frames.stepSeconds(0.5); // the group has gone: a new one may come
        EXPECT_EQ(parent->getChildrenCount(), 0u);
    }
    // One sound for each of the two cases: the refused second calls were silent, as is an unknown
    // group below.
    EXPECT_EQ(soundsOf("sounds/s.mp3"), 2);
    EXPECT_EQ(GameFunction::playPartical("no_such_group", "sounds/t.mp3", parent, true, engine::Vec2()), nullptr);
    EXPECT_EQ(soundsOf("sounds/t.mp3"), 0);
    // Without a parent the running scene takes it.
    EXPECT_EQ(GameFunction::playPartical("item_get", "", nullptr, true, engine::Vec2())->getParent(), scene.get());
}

TEST_F(GameFunctionTest, LeafPlaysItsAnimationThenTheHookOnLeavingThenTheCallback) {
    // The animation's place in the set decides the length: index 0 has 20 pictures of 50 ms, 1 s
    // or 60 frames, and index 2 has 10, 0.5 s or 30 frames. The single picture at index 1
    // separates them, so picking the wrong index would show in the timing.
    ASSERT_TRUE(qc::SceneCommonDataManager::getInstance()->initWithBytes(
        fxtest::animationFile("set xinloading\nanim 50 img/a.png*20\nanim 50 img/a.png\nanim 50 img/b.png*10\n"), "s"));
    const struct {
        bool entering;
        int frames; // the animation's length in frames
        const char* sound;
        std::vector<std::string> calls;
    } cases[] = {
        {false, 60, "music/sound_leaves2.mp3", {"hook", "callback"}},
        {true, 30, "music/sound_leaves1.mp3", {"callback"}},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left in the helpers, and must come before the hook is set.
        // The sound record is not cleared here, which works because the two cases use different
        // files.
        GameFunction::resetForTests();
        std::vector<std::string> calls;
        GameFunction::setLeaveLeafHook([&calls] { calls.push_back("hook"); });
        engine::Node* element = engine::Node::create();
        scene->addChild(element);
        GameFunction::playEnterSceneAnimation(element, c.entering, [&calls] { calls.push_back("callback"); });
        EXPECT_TRUE(GameFunction::isPlayLeafEnterSceneAnimationEnable());
        EXPECT_EQ(soundsOf(c.sound), 1);
        ASSERT_EQ(element->getChildrenCount(), 1u);
        EXPECT_NE(dynamic_cast<qc::AnimationPlayer*>(element->getChildren()[0]), nullptr);
        frames.step(c.frames);
        frames.step(1); // the continuation is queued to the engine thread
        // Comparing the whole list checks order as well as number: leaving runs the hook before
        // the callback, while entering runs the callback alone.
        EXPECT_EQ(calls, c.calls) << c.entering;
    }
    // A null element with no callback must simply return; there is no result to check.
    GameFunction::playEnterSceneAnimation(nullptr, true, nullptr);
}

} // namespace
