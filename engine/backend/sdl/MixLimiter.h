// MixLimiter: keeps the desktop's final mix under full scale. Each sound is made well below full
// scale, but a cascade starts several at once and the mixer adds them up; instead of clipping,
// the gain dips as soon as a sample would pass the ceiling and comes back over about 80 ms.
// The mixer's channels play at half level (kHeadroom) so that their sum rarely clips inside the
// mixer, and the limiter gives the level back (kMakeUp) before it limits.
// Depends on: nothing (the SDL backend feeds it 16-bit interleaved samples on the audio thread).
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {
namespace sdl {

class MixLimiter {
public:
    static constexpr float kHeadroom = 0.5f;  // applied to every channel's and the music's volume
    static constexpr float kMakeUp = 2.0f;    // 1 / kHeadroom
    static constexpr float kCeiling = 0.89f;  // about -1 dBFS: the output never goes above it

    MixLimiter(int sampleRate, int channels);
    // Limits COUNT interleaved samples in place (whole frames; the channels share one gain).
    void process(int16_t* samples, size_t count);
    float gain() const { return ceilingGain(); }

private:
    float ceilingGain() const { return _envelope > kCeiling ? kCeiling / _envelope : 1.f; }
    int _channels;
    float _release;        // per-frame factor of the falling envelope
    float _envelope = 0.f; // the peak level, full scale = 1, after make-up
};

} // namespace sdl
} // namespace engine
