/*
 * Follows the peak of the mix frame by frame: the loudest channel, after make-up, drives an
 * envelope, and one gain derived from it scales all channels of that frame, so the balance between
 * them holds. The envelope lasts from call to call, so a release begun in one buffer goes on in
 * the next.
 */
#include "engine/backend/sdl/MixLimiter.h"

#include <algorithm>
#include "engine/base/Assert.h"
#include <cmath>
#include <cstdlib>

namespace engine {
namespace sdl {

namespace {
constexpr float kReleaseSeconds = 0.08f;
} // namespace

MixLimiter::MixLimiter(int sampleRate, int channels)
    : _channels(std::max(channels, 1)),
      _release(std::exp(-1.f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void MixLimiter::process(int16_t* samples, size_t count) {
    const int channels = _channels;
    ENGINE_ASSERT(count % static_cast<size_t>(channels) == 0, "the mixer hands over whole frames");
    const size_t frames = count / static_cast<size_t>(channels);
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * static_cast<size_t>(channels);
        float level = 0.f;
        for (int c = 0; c < channels; ++c) level = std::max(level, std::abs(frame[c] / 32768.f) * kMakeUp);
        // Up at once (no sample may pass the ceiling), down slowly (no audible pumping).
        _envelope = std::max(level, _envelope * _release);
        // A mixed peak of 16384 is 0.5, or 1.0 after make-up: the ceiling gain is 0.89, g is 1.78
        // and the sample leaves at about 29164, which is 0.89 of full scale.
        const float g = kMakeUp * ceilingGain();
        for (int c = 0; c < channels; ++c) {
            const float out = frame[c] * g;
            frame[c] = static_cast<int16_t>(std::clamp(std::lround(out), -32767L, 32767L));
        }
    }
}

} // namespace sdl
} // namespace engine
