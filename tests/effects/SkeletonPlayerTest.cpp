// The skeletal stand-in: an animation of known length completes on time, in the order the game
// relies on, and particles attach to a named bone.
#include "EffectsTestSupport.h"

#include "board/effects/PlayEffectLogic.h"
#include "quillCore/ParticleGroup.h"
#include "quillCore/SkeletonPlayer.h"

using fxtest::EffectsFixture;

namespace {

// Feeds small text-built skeleton and particle tables to the two data managers, then steps frames
// to see when animations report back. The constructor loads the data before a test body runs.
// Lengths in the skeleton table are milliseconds: 1500 comes to 90 frames and 250 to 15 at 60
// frames a second. The first two tests drive the player directly, and the last two go through
// PlayEffectLogic, whose callbacks have to arrive even when the skeleton or animation is missing.
class SkeletonTest : public EffectsFixture {
protected:
    SkeletonTest() {
        EXPECT_TRUE(qc::SkeletonDataManager::getInstance()->initWithBytes(
            fxtest::skeletonFile("skeleton fx\nbone root - 0 0\nbone lizi root 0 20\n"
                                 "animation 5xiao 1500\nanimation pulse 250\n"),
            "Skeleton/skeletons.bin"));
        EXPECT_TRUE(qc::ExtendParticleDataManager::getInstance()->initWithBytes(
            fxtest::particleFile("group zzz\nemitter duration=forever life=100\n"), "ParticleEx/particle.bin"));
    }
};

TEST_F(SkeletonTest, OneShotCompletesThenEndsWhenItsLengthHasPassed) {
    qc::SkeletonPlayer* skeleton = qc::SkeletonPlayer::createWithName("fx");
    ASSERT_NE(skeleton, nullptr);
    scene->addChild(skeleton);
    std::vector<std::string> calls;
    skeleton->setCompleteListener([&calls] { calls.push_back("complete"); });
    skeleton->setEndListener([&calls] { calls.push_back("end"); });
    ASSERT_TRUE(skeleton->setAnimation("5xiao", false));
    // A refused name must leave the running animation alone: "5xiao" stays current and its
    // 90-frame clock is not restarted.
    EXPECT_FALSE(skeleton->setAnimation("missing", false));
    EXPECT_EQ(skeleton->getCurrentAnimation(), "5xiao");
    frames.step(89);
    EXPECT_TRUE(calls.empty());
    frames.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "end"}));
    EXPECT_FALSE(skeleton->isPlaying());
}

TEST_F(SkeletonTest, LoopCompletesEveryRoundAndEndsOnlyWhenReplaced) {
    qc::SkeletonPlayer* skeleton = qc::SkeletonPlayer::createWithName("fx");
    scene->addChild(skeleton);
    int completes = 0, ends = 0;
    skeleton->setCompleteListener([&completes] { ++completes; });
    skeleton->setEndListener([&ends] { ++ends; });
    skeleton->setAnimation("pulse", true);
    frames.step(60); // 250 ms a round
    // 60 frames are 1000 ms, so four rounds of 250 ms complete. The end listener stays silent
    // because a loop has no end of its own.
    EXPECT_EQ(completes, 4);
    EXPECT_EQ(ends, 0);
    skeleton->setAnimation("5xiao", false);
    // The end of the loop is reported inside setAnimation, with no frame stepped in between.
    EXPECT_EQ(ends, 1);
}

TEST_F(SkeletonTest, EffectAttachesItsParticleToTheBoneAndRemovesItselfAfterItsEnd) {
    int completes = 0, ends = 0;
    engine::Node* effect = PlayEffectLogic::showSpineEffectWithParticle(
        scene.get(), "fx", "5xiao", "lizi", "zzz", engine::Vec2(100.f, 200.f), 20, [&completes] { ++completes; },
        [&ends] { ++ends; });
    auto* skeleton = dynamic_cast<qc::SkeletonPlayer*>(effect);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getLocalZOrder(), 20);
    EXPECT_EQ(skeleton->getPosition(), engine::Vec2(100.f, 200.f));
    engine::Node* bone = skeleton->findBone("lizi");
    ASSERT_NE(bone, nullptr);
    // Asserted, not expected, because the next line indexes the first child.
    ASSERT_EQ(bone->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<qc::ParticleGroup*>(bone->getChildren()[0]), nullptr);
    // The effect takes itself out of the scene in frame 90, so this reference keeps it alive for
    // the getParent check at the end.
    engine::RefPtr<engine::Node> watch(effect);
    frames.step(89);
    EXPECT_EQ(completes, 0);
    frames.step(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(effect->getParent(), nullptr);
}

TEST_F(SkeletonTest, MissingSkeletonOrAnimationStillReportsBothCallbacks) {
    const struct {
        const char* skeleton;
        const char* animation;
    } cases[] = {{"nothing", "5xiao"}, {"fx", "nothing"}};
    for (const auto& c : cases) {
        int completes = 0, ends = 0;
        PlayEffectLogic::showSpineEffectWithParticle(scene.get(), c.skeleton, c.animation, "lizi", "zzz",
                                                     engine::Vec2(), 20, [&completes] { ++completes; },
                                                     [&ends] { ++ends; });
        // The counters are locals of this round captured by reference, so both callbacks have to
        // fire within this wait, before the round ends.
        frames.stepSeconds(PlayEffectLogic::kMissingEffectLength);
        EXPECT_EQ(completes, 1) << c.skeleton << " " << c.animation;
        EXPECT_EQ(ends, 1) << c.skeleton << " " << c.animation;
    }
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
