// Timing rules of the level controller that no other scenario pins: the five-moves warning is
// given only while the level is still being played, and the idle hint comes after ten seconds
// without a swap, landing or cascade.
#include <gtest/gtest.h>

#include "PlayScenario.h"
#include "engine/AudioEngine.h"
#include "play/HeadlessPlayLayer.h"
#include "play/LevelController.h"
#include "support/TestHelpers.h"

using playtest::PlayScenario;

TEST(MoveCount, FiveMovesWarningOnlyWhileTheLevelIsNotOver) {
    struct Case {
        bool levelOver;
        int warnings;
    };
    for (const Case& k : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(k.levelOver ? "level over" : "level in play");
        PlayScenario s;
        ASSERT_TRUE(s.load(LevelBuilder::plain()));
        ASSERT_TRUE(s.start(true));
        LevelController& c = s.controller();
        auto* layer = static_cast<HeadlessPlayLayer*>(c.playLayer);
        engine::AudioEngine::clearRecordedCalls();
        c.movesLeft = 6;
        c.levelOver = k.levelOver;
        c.reduceMoveCount();
        EXPECT_EQ(c.movesLeft, 5);
        EXPECT_EQ(layer->record().lowMovesWarnings, k.warnings);
        EXPECT_EQ(lftest::wasPlayed("sounds/sound_battle5left.mp3"), k.warnings == 1);
    }
}

TEST(IdleHint, ComesAfterTenSecondsAtRest) {
    PlayScenario s;
    ASSERT_TRUE(s.load(LevelBuilder::plain()));
    ASSERT_TRUE(s.start(true));
    LevelController& c = s.controller();
    ASSERT_TRUE(c.isSettled);
    c.idleTime = 0.f;
    engine::AudioEngine::clearRecordedCalls();
    s.step(590); // 9.83 s
    EXPECT_FALSE(lftest::wasPlayed("sounds/sound_battletip.mp3")) << "hint before ten seconds";
    s.step(20); // 10.17 s
    EXPECT_TRUE(lftest::wasPlayed("sounds/sound_battletip.mp3")) << "no hint after ten seconds";
    EXPECT_LT(c.idleTime, 0.5f) << "the hint starts the wait over";
}
