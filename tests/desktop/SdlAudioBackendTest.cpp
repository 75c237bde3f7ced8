// Sound through SDL_mixer on SDL's dummy audio device: a sound that exists plays until stopped,
// music loops and is replaced by the next, a missing file is skipped without trouble.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "support/TestEnvironment.h"

namespace {

// A mono 16-bit WAV of a quiet tone.
void writeWav(const std::string& path, int milliseconds) {
    // The product is taken before the division, in 32 bits: 3000 ms gives 66,150,000 / 1000 =
    // 66150 samples. It would wrap above about 194,000 ms.
    const uint32_t rate = 22050, samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::vector<int16_t> pcm(samples);
    // Square wave: the sign flips every 25 samples, so a period is 50 samples, or 441 Hz at this
    // rate.
    for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>((i / 25) % 2 ? 2000 : -2000);
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the host's byte order, which matches WAV's little-endian fields only on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts all that follows this field: 36 more header bytes plus two per sample, so 132336 for
    // 66150 samples.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must precede create(), because SDL picks its driver when audio is initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::getInstance()->addSearchPath(_env.writableDir(), true);
        // Three seconds outlasts the checks, so a sound found not playing was stopped, not
        // finished.
        writeWav(_env.writableDir() + "long.wav", 3000);
        auto backend = engine::sdl::SdlAudioBackend::create();
        // Skipping returns from SetUp and the test body does not run, so _backend is never used
        // while null.
        if (!backend) GTEST_SKIP() << "SDL's dummy audio device does not open: " << SDL_GetError();
        // Taken before the move, which leaves the local pointer empty.
        _backend = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override { engine::AudioEngine::reset(); }

    lftest::TestEnvironment _env{LANTERNFALL_RESOURCES};
    engine::sdl::SdlAudioBackend* _backend = nullptr;  // owned by AudioEngine
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndSkipsMissingFiles) {
    int sound = engine::AudioEngine::play2d("long.wav");
    ASSERT_NE(sound, engine::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(_backend->isPlaying(sound));
    engine::AudioEngine::pause(sound);
    engine::AudioEngine::resume(sound);
    engine::AudioEngine::setVolume(sound, 0.25f);
    // Checked only after resume; what isPlaying reports during a pause is left open.
    EXPECT_TRUE(_backend->isPlaying(sound));
    engine::AudioEngine::stop(sound);
    EXPECT_FALSE(_backend->isPlaying(sound));

    int missing = engine::AudioEngine::play2d("sounds/no_such_sound.mp3");
    // The id returned for a missing file is not checked, only that nothing plays under it.
    EXPECT_FALSE(_backend->isPlaying(missing));
    engine::AudioEngine::stop(missing);  // nothing to stop, nothing breaks

    int music = engine::AudioEngine::play2d("long.wav", true, 0.5f);
    EXPECT_TRUE(_backend->isPlaying(music));
    int next = engine::AudioEngine::play2d("long.wav", true);
    EXPECT_TRUE(_backend->isPlaying(next));
    EXPECT_FALSE(_backend->isPlaying(music)) << "one music at a time";
    // Runs while the second track is still playing, so uncaching is exercised with a sound in use.
    engine::AudioEngine::uncacheAll();
    engine::AudioEngine::stopAll();
    EXPECT_FALSE(_backend->isPlaying(next));
}

} // namespace
