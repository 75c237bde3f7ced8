/*
 * Drives a SoundManager and reads its effect from the calls the audio engine records, such as
 * plays, volumes, stops and pauses. Effects and music have separate switches and volumes, and the
 * volume sent to the engine is the manager's volume times the one in the request. The tests clear
 * the record before a step when they compare the whole list.
 */
#include "quillCore/SoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    lftest::TestEnvironment env;
    // A fresh object for each test, so switches and volumes start from their defaults.
    qc::SoundManager sound;
    void SetUp() override { engine::Director::getInstance()->runWithScene(engine::Scene::create()); }
    void frame() { engine::Director::getInstance()->mainLoop(1.f / 60.f); }
    static const std::vector<std::string>& calls() { return engine::AudioEngine::recordedCalls(); }
};

TEST_F(SoundManagerTest, PerFrameLimitPlaysOneFileOncePerFrame) {
    sound.setSamePlayLimitPerFrame(1);
    sound.setSamePlayLimitEnable(true);
    // Five requests in one frame give one play. The limit counts per file, so swap.mp3 still
    // plays.
    for (int i = 0; i < 5; ++i) sound.playSound("music/pop.mp3");
    sound.playSound("music/swap.mp3");
    EXPECT_EQ(lftest::timesPlayed("music/pop.mp3"), 1);
    EXPECT_EQ(lftest::timesPlayed("music/swap.mp3"), 1);
    frame();
    sound.playSound("music/pop.mp3");
    EXPECT_EQ(lftest::timesPlayed("music/pop.mp3"), 2) << "the counts start over each frame";

    sound.setSamePlayLimitEnable(false);
    sound.playSound("music/pop.mp3");
    sound.playSound("music/pop.mp3");
    // Two plays came before; with the limit off, both new requests go through, making 4.
    EXPECT_EQ(lftest::timesPlayed("music/pop.mp3"), 4);
}

TEST_F(SoundManagerTest, EffectsFollowTheirSwitchAndVolume) {
    sound.setSoundVolume(0.5f);
    EXPECT_GT(sound.playSound("music/a.mp3", false, 0.5f), 0);
    // 0.5 from the manager times 0.5 from the request gives 0.25.
    EXPECT_EQ(calls().back(), "play2d music/a.mp3 loop=0 vol=0.25");
    sound.setSoundCanPlay(false);
    EXPECT_EQ(sound.playSound("music/a.mp3"), engine::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(sound.playSound(""), engine::AudioEngine::INVALID_AUDIO_ID);
    // The request made with effects off was refused before it reached the engine, so the count
    // stays at 1.
    EXPECT_EQ(lftest::timesPlayed("music/a.mp3"), 1);
}

TEST_F(SoundManagerTest, MusicOffStillStartsSilentlyAndSwitchingOnRaisesIt) {
    sound.setMusicVolume(0.5f);
    sound.setMusicCanPlay(false);
    sound.playMusic("music/bgm.mp3");
    EXPECT_EQ(sound.getMusicPath(), "music/bgm.mp3");
    const int id = sound.getMusicAudioId();
    ASSERT_GT(id, 0);
    // The track starts at volume 0 and keeps its id, so switching music on can raise this same
    // track.
    EXPECT_EQ(calls().back(), "play2d music/bgm.mp3 loop=1 vol=0");

    sound.setMusicVolume(0.9f); // ignored while music is off
    EXPECT_FLOAT_EQ(sound.getMusicVolume(), 0.5f);
    engine::AudioEngine::clearRecordedCalls();
    sound.setMusicCanPlay(true);
    // The volume is restored before the track resumes.
    EXPECT_EQ(calls(), (std::vector<std::string>{"setVolume " + std::to_string(id) + " 0.5", "resume " + std::to_string(id)}));
    sound.setMusicCanPlay(true); // no change, nothing done
    EXPECT_EQ(calls().size(), 2u);

    engine::AudioEngine::clearRecordedCalls();
    sound.playMusic("music/map.mp3", true, 0.8f);
    ASSERT_GE(calls().size(), 2u);
    EXPECT_EQ(calls()[0], "stop " + std::to_string(id));
    // 0.5 times 0.8 is 0.4, which also shows that the ignored 0.9 was not stored. The old track is
    // stopped first.
    EXPECT_EQ(calls()[1], "play2d music/map.mp3 loop=1 vol=0.4");
    sound.playMusic(""); // an empty request changes nothing
    EXPECT_EQ(sound.getMusicPath(), "music/map.mp3");
}

TEST_F(SoundManagerTest, PauseAndResumeTouchOnlyMusicThatIsOn) {
    sound.playMusic("music/bgm.mp3");
    const std::string id = std::to_string(sound.getMusicAudioId());
    engine::AudioEngine::clearRecordedCalls();
    sound.setMusicPause();
    sound.setMusicResume();
    sound.pauseAll();
    sound.resumeAll();
    EXPECT_EQ(calls(), (std::vector<std::string>{"setVolume " + id + " 0", "pause " + id, "setVolume " + id + " 1",
                                                  "resume " + id, "pauseAll", "resumeAll"}));
    sound.setMusicCanPlay(false);
    // Clears what switching off recorded, so the empty list speaks for setMusicResume alone.
    engine::AudioEngine::clearRecordedCalls();
    sound.setMusicResume();
    EXPECT_TRUE(calls().empty()) << "music switched off stays paused";
}

} // namespace
