// The animation player: timing of a one-shot play, loops, and references the catalogue lacks.
#include "EffectsTestSupport.h"

#include "quillCore/AnimationPlayer.h"

using fxtest::EffectsFixture;

namespace {

// Plays small generated animations frame by frame and checks when a player changes picture, when
// it reports its end and what it does for a reference with no art. The constructor loads a
// catalogue, a test then creates a player by id or by set name, adds it to the running scene and
// steps the clock. Stepping is in frames of 1/60 s, so the expected counts follow from the lengths
// in the catalogue text.
class AnimationPlayerTest : public EffectsFixture {
protected:
    // The second value of an id counts the anim lines of its set from 0, so (7, 1) is the
    // three-picture line and the 100 ms line before it is (7, 0). The set leaf has no class and is
    // reached by name.
    AnimationPlayerTest() {
        // Three frames of 50 ms: one play is 0.15 s, nine frames of 1/60 s.
        EXPECT_TRUE(qc::SceneCommonDataManager::getInstance()->initWithBytes(
            fxtest::animationFile("set glow class 7\n"
                                  "anim 100 img/x.png\n"
                                  "anim 50 img/a.png img/b.png img/c.png\n"
                                  "set leaf\n"
                                  "anim 50 img/a.png img/b.png img/c.png\n"),
            "test.config"));
    }
};

TEST_F(AnimationPlayerTest, OneShotReportsItsEndInTheFrameItsLengthIsReached) {
    const struct {
        const char* what;
        qc::AnimationPlayer* (*make)();
    } cases[] = {
        {"by id", [] { return qc::AnimationPlayer::create(qc::AnimationID(7, 1)); }},
        {"by set", [] { return qc::AnimationPlayer::create("leaf", 0); }},
    };
    for (const auto& c : cases) {
        qc::AnimationPlayer* player = c.make();
        ASSERT_NE(player, nullptr) << c.what;
        EXPECT_TRUE(player->hasArt()) << c.what;
        EXPECT_FLOAT_EQ(player->getDuration(), 0.15f) << c.what;
        scene->addChild(player);
        int ends = 0;
        player->playOnce([&ends] { ++ends; });
        // Three frames are 0.05 s, exactly where the second picture takes over; eight frames are
        // 0.133 s, still short of 0.15 s, and the ninth reaches it.
        frames.step(3);
        EXPECT_EQ(player->getPictureName(), "img/b.png") << c.what;
        frames.step(5);
        EXPECT_EQ(ends, 0) << c.what;
        frames.step(1);
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_FALSE(player->isPlaying()) << c.what;
        frames.step(30);
        EXPECT_EQ(ends, 1) << c.what;
        player->removeFromParent();
    }
}

TEST_F(AnimationPlayerTest, LoopKeepsCyclingAndNeverReportsAnEnd) {
    qc::AnimationPlayer* player = qc::AnimationPlayer::create(qc::AnimationID(7, 1));
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    int ends = 0;
    player->setEndCallback([&ends] { ++ends; });
    player->play(true);
    frames.step(10); // 0.167 s: into the second loop, first frame again
    EXPECT_EQ(player->getPictureName(), "img/a.png");
    // Thirteen frames are 0.217 s, which is 0.067 s into the second loop and so within its second
    // picture.
    frames.step(3);
    EXPECT_EQ(player->getPictureName(), "img/b.png");
    frames.step(120);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 0);
}

TEST_F(AnimationPlayerTest, HiddenPlayerKeepsItsTiming) {
    qc::AnimationPlayer* player = qc::AnimationPlayer::create("leaf", 0);
    scene->addChild(player);
    player->setVisible(false);
    int ends = 0;
    player->playOnce([&ends] { ++ends; });
    frames.step(9);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationPlayerTest, ReferenceWithoutArtStillEndsAfterTheMissingLength) {
    // Class 7 has only indices 0 and 1, and class 8 is not in the catalogue.
    const qc::AnimationID missing[] = {qc::AnimationID(7, 5), qc::AnimationID(8, 0)};
    for (const auto& id : missing) {
        qc::AnimationPlayer* player = qc::AnimationPlayer::create(id);
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->hasArt());
        // The callback takes the player out of the scene, so this reference keeps it alive for the
        // getParent check below.
        engine::RefPtr<qc::AnimationPlayer> watch(player);
        scene->addChild(player);
        int ends = 0;
        player->playOnce([&ends, player] {
            ++ends;
            player->removeFromParent();
        });
        // The end is expected on frame 30, so a play without art lasts 0.5 s.
        frames.step(29);
        EXPECT_EQ(ends, 0);
        frames.step(1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(player->getParent(), nullptr);
    }
    // An empty id or set name yields no player, unlike a filled-in reference that is merely
    // missing.
    EXPECT_EQ(qc::AnimationPlayer::create(qc::AnimationID()), nullptr);
    EXPECT_EQ(qc::AnimationPlayer::create("", 0), nullptr);
}

} // namespace
