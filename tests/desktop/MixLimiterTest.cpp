// The limiter on the desktop's final mix: a single sound comes out at the level it was made at,
// a pile of sounds never passes the ceiling, and the level comes back after the pile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/backend/sdl/MixLimiter.h"

namespace {

using engine::sdl::MixLimiter;

// A stereo sine at LEVEL (full scale = 1) as the mixer hands it over: already at half level.
std::vector<int16_t> mixed(float level, int frames) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        const float s = level * MixLimiter::kHeadroom * std::sin(2.f * 3.14159265f * 440.f * i / 44100.f);
        out.push_back(static_cast<int16_t>(std::lround(s * 32767.f)));
        out.push_back(static_cast<int16_t>(std::lround(s * 32767.f)));
    }
    return out;
}

int peak(const std::vector<int16_t>& s, size_t from = 0) {
    int p = 0;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

TEST(MixLimiterTest, OneSoundKeepsItsLevel) {
    MixLimiter limiter(44100, 2);
    std::vector<int16_t> s = mixed(0.5f, 4410);
    limiter.process(s.data(), s.size());
    EXPECT_NEAR(peak(s), 0.5 * 32767, 200);
}

TEST(MixLimiterTest, APileOfSoundsStaysUnderTheCeilingAndTheLevelComesBack) {
    MixLimiter limiter(44100, 2);
    // Four sounds at 0.5 each, in phase: 2.0, twice full scale, at the mixer's half level 1.0.
    std::vector<int16_t> pile = mixed(1.99f, 4410);
    limiter.process(pile.data(), pile.size());
    EXPECT_LE(peak(pile), static_cast<int>(MixLimiter::kCeiling * 32768.f) + 1);
    EXPECT_GT(peak(pile), static_cast<int>(0.8f * 32768.f)) << "limited, not silenced";
    // Half a second later a single quiet sound is back at its own level.
    std::vector<int16_t> after = mixed(0.3f, 22050);
    limiter.process(after.data(), after.size());
    EXPECT_NEAR(peak(after, after.size() - 4410), 0.3 * 32767, 200);
}

} // namespace
