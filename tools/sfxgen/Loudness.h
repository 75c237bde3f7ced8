// Loudness matching: every sound is brought to one short-term loudness, so that a swap, a bomb
// and a button sit together in the mix, with its peak kept well below full scale so that the
// MP3 decoder never clips.
#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

struct Loudness {
    static constexpr double kTargetDb = -16.0;  // dBFS, RMS of the loudest 50 ms window
    static constexpr double kPeakCeiling = 0.7; // linear: about -3 dBFS before encoding
    static constexpr double kWindowSeconds = 0.05;

    // RMS of the loudest window (the whole signal when shorter), in dBFS; -inf for silence.
    static double shortTermDb(const float* samples, std::size_t count, int sampleRate);
    static double peak(const float* samples, std::size_t count);
    // Scales SAMPLES to kTargetDb + GAINDB, or lower where the peak ceiling demands it.
    // Returns the scale used.
    static double normalize(std::vector<float>* samples, int sampleRate, double gainDb);
};

} // namespace sfxgen
