// The game's own sound requests through the desktop's SDL2_mixer: a level of the built content is
// played headless by the bot while the SDL backend plays to SDL's disk driver. Every file the game
// asks for decodes, and what comes out of the mixer is sound, never clipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "SimBot.h"
#include "SimGame.h"
#include "engine/AudioEngine.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "support/TestEnvironment.h"

namespace {

TEST(GameSoundTest, APlayedLevelSoundsThroughTheMixer) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    engine::AudioEngine::setRecording(true);  // the simulator's world does not record by itself
    const std::string dir = lftest::TestEnvironment::makeTempDir("game-sound");
    const std::string raw = dir + "played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    auto backend = engine::sdl::SdlAudioBackend::create();
    if (!backend) GTEST_SKIP() << "SDL's disk audio driver does not open: " << SDL_GetError();
    engine::AudioEngine::setBackend(std::move(backend));
    engine::logSetLevel(engine::LogLevel::Debug);  // a file the mixer skips says so at debug level
    engine::logStartCapture();

    sim::SimGame game(world);
    sim::LevelSource level;
    level.number = 1;
    level.name = "level 1";
    std::string error;
    ASSERT_TRUE(game.load(level, 7, &error)) << error;
    ASSERT_TRUE(game.start(&error)) << error;
    for (int i = 0; i < 6 && !game.over(); ++i) {
        sim::SwapRequest swap;
        if (!sim::chooseSwap(game, sim::BotPolicy::Greedy, &swap)) break;
        game.swap(swap);
        game.waitSettled();
        SDL_Delay(150);  // the mixer plays in real time; let each move's sounds be heard
    }
    SDL_Delay(400);
    std::vector<std::string> lines = engine::logStopCapture();
    engine::logSetLevel(engine::LogLevel::Info);
    std::set<std::string> asked;
    for (const std::string& call : engine::AudioEngine::recordedCalls())
        if (call.rfind("play2d ", 0) == 0) asked.insert(call.substr(7, call.find(' ', 7) - 7));
    engine::AudioEngine::reset();  // closes the device: everything played is in the file
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");

    EXPECT_TRUE(asked.count("music/SOUND_BLOCK_MOVE.mp3")) << "the swaps were heard";
    EXPECT_GE(asked.size(), 3u);
    for (const std::string& line : lines) EXPECT_EQ(line.find("skipped"), std::string::npos) << line;

    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lftest::TestEnvironment::removeDir(dir);
    int peak = 0;
    long loud = 0;
    for (size_t i = 0; i + 2 <= bytes.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, bytes.data() + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        loud += std::abs(static_cast<int>(s)) > 1000;
    }
    EXPECT_GT(loud, 44100 / 10) << "at least a tenth of a second of sound";
    EXPECT_LT(peak, 32767) << "the mix never reaches full scale";
}

} // namespace
