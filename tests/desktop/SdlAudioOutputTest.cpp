// Sound as the player hears it: SDL's "disk" audio driver writes what the mixer plays to a file,
// so the built MP3 effects and a looping music track can be checked sample by sample; and a
// machine without an audio device says so once and carries on silently.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Mp3Decoder.h"
#include "RecipeReader.h"
#include "SoundGenerator.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "support/TestEnvironment.h"

namespace {

// The backend opens the device as 44.1 kHz, 16-bit, stereo; the left channel is enough.
std::vector<int16_t> leftChannel(const std::string& rawFile) {
    std::ifstream in(rawFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        int16_t s;
        std::memcpy(&s, bytes.data() + i, 2);
        left.push_back(s);
    }
    return left;
}

class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        _raw = _env.writableDir() + "played.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", _raw.c_str(), 1);
    }
    void TearDown() override {
        engine::AudioEngine::reset();
        unsetenv("SDL_DISKAUDIOFILE");
    }
    bool open() {
        auto backend = engine::sdl::SdlAudioBackend::create();
        if (!backend) return false;
        _backend = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        return true;
    }
    // Closes the device, so that everything played is in the file.
    std::vector<int16_t> played() {
        engine::AudioEngine::reset();
        _backend = nullptr;
        return leftChannel(_raw);
    }

    lftest::TestEnvironment _env{LANTERNFALL_RESOURCES};
    std::string _raw;
    engine::sdl::SdlAudioBackend* _backend = nullptr;  // owned by AudioEngine
};

TEST_F(SdlAudioOutputTest, TheBuiltMp3EffectsPlay) {
    if (!open()) GTEST_SKIP() << "SDL's disk audio driver does not open: " << SDL_GetError();
    int bomb = engine::AudioEngine::play2d("music/SOUND_BLOCK_EXPLOSION_BOMB.mp3");
    ASSERT_TRUE(_backend->isPlaying(bomb)) << "the MP3 decodes in SDL2_mixer";
    SDL_Delay(700);
    EXPECT_FALSE(_backend->isPlaying(bomb)) << "a one-shot ends on its own";
    std::vector<int16_t> out = played();
    ASSERT_GT(out.size(), 4410u);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "the bomb was heard";
    EXPECT_LT(peak, 32000) << "and not clipped";
}

TEST_F(SdlAudioOutputTest, ManySoundsAtOnceNeverClip) {
    if (!open()) GTEST_SKIP() << "SDL's disk audio driver does not open: " << SDL_GetError();
    // A big cascade: the same loud sounds started together add up in phase.
    for (int i = 0; i < 6; ++i) engine::AudioEngine::play2d("music/SOUND_BLOCK_EXPLOSION_BOMB.mp3");
    engine::AudioEngine::play2d("sounds/sound_effect_bomb_pair.mp3");
    engine::AudioEngine::play2d("sounds/sound_combo_5.mp3");
    SDL_Delay(700);
    std::vector<int16_t> out = played();
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 16000);
    EXPECT_LE(peak, static_cast<int>(engine::sdl::MixLimiter::kCeiling * 32768.f) + 1);
}

TEST_F(SdlAudioOutputTest, MusicLoopsWithoutAClick) {
    // A short loop, so that the test hears it come round several times.
    sfxgen::Recipe loop;
    std::string error;
    ASSERT_TRUE(sfxgen::RecipeReader::readText("tempo 240\nloop yes\n"
                                               "instrument pad\n  wave triangle\n  attack 0.01\n  decay 0.3\nend\n"
                                               "part pad\n  C5 E5 G5 C6\nend\n",
                                               "loop.score", &loop, &error))
        << error;
    loop.output = "music/test_loop.mp3";
    ASSERT_TRUE(sfxgen::SoundGenerator::writeFile(loop, _env.writableDir(), &error)) << error;
    engine::FileUtils::getInstance()->addSearchPath(_env.writableDir(), true);
    sfxgen::DecodedSound decoded;
    ASSERT_TRUE(sfxgen::Mp3Decoder::decodeFile(_env.writableDir() + loop.output, &decoded, &error)) << error;
    const std::vector<int16_t>& one = decoded.samples;
    int ownLargest = std::abs(one.front() - one.back());
    for (size_t i = 1; i < one.size(); ++i) ownLargest = std::max(ownLargest, std::abs(one[i] - one[i - 1]));

    if (!open()) GTEST_SKIP() << "SDL's disk audio driver does not open: " << SDL_GetError();
    int music = engine::AudioEngine::play2d(loop.output, true);
    ASSERT_TRUE(_backend->isPlaying(music));
    SDL_Delay(static_cast<Uint32>(loop.length() * 3500));
    EXPECT_TRUE(_backend->isPlaying(music)) << "music keeps looping";
    std::vector<int16_t> out = played();

    // From the first sound to the last, the mixer's output never steps further than the music
    // does itself: a gap or a jump at the loop point would.
    auto first = std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0; });
    auto last = std::find_if(out.rbegin(), out.rend(), [](int16_t s) { return s != 0; }).base();
    ASSERT_TRUE(first < last);
    ASSERT_GT(last - first, static_cast<long>(one.size() * 2)) << "it came round at least twice";
    int largest = 0;
    long largestAt = 0;
    long silentRun = 0, longestSilence = 0;
    for (auto it = first + 1; it < last; ++it) {
        int step = std::abs(*it - *(it - 1));
        if (step > largest) {
            largest = step;
            largestAt = it - first;
        }
        silentRun = *it == 0 ? silentRun + 1 : 0;
        longestSilence = std::max(longestSilence, silentRun);
    }
    // Where the step is tells a loop seam (a multiple of the loop's length) from the device closing
    // (the end of the output) when this fails.
    EXPECT_LE(largest, ownLargest + 64) << "at sample " << largestAt << " of " << (last - first) << ", loop length "
                                        << one.size();
    EXPECT_LT(longestSilence, 8) << "no gap at the loop point";
}

TEST(SdlAudioNoDeviceTest, SaysSoOnceAndGoesOnSilently) {
    lftest::TestEnvironment env{LANTERNFALL_RESOURCES};
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    engine::logStartCapture();
    auto backend = engine::sdl::SdlAudioBackend::create();
    EXPECT_EQ(backend, nullptr);
    // The game goes on with the silent backend; playing and stopping still work.
    int id = engine::AudioEngine::play2d("music/SOUND_BUTTON.mp3");
    EXPECT_NE(id, engine::AudioEngine::INVALID_AUDIO_ID);
    engine::AudioEngine::stop(id);
    std::vector<std::string> lines = engine::logStopCapture();
    long said = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("sound: no audio") != std::string::npos; });
    EXPECT_EQ(said, 1);
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
