/*
 * Measures how loud a sound is and scales it to the common target. shortTermDb slides a window
 * over the samples for the loudest RMS, peak finds the largest absolute sample, and normalize
 * turns both into one gain that it applies in place. Both are measured before a sample changes,
 * and silence keeps a scale of 1.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sfxgen {

double Loudness::shortTermDb(const float* samples, size_t count, int sampleRate) {
    if (count == 0) return -std::numeric_limits<double>::infinity();
    const size_t window = std::min(count, std::max<size_t>(1, static_cast<size_t>(kWindowSeconds * sampleRate)));
    // A running sum of squares over the window, in double so that long tracks do not drift.
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        // Windows count only once full, from the sample at index window - 1 onwards.
        if (i + 1 >= window) best = std::max(best, sum);
    }
    const double rms = std::sqrt(std::max(0.0, best) / static_cast<double>(window));
    return rms > 0.0 ? 20.0 * std::log10(rms) : -std::numeric_limits<double>::infinity();
}

double Loudness::peak(const float* samples, size_t count) {
    double p = 0.0;
    for (size_t i = 0; i < count; ++i) p = std::max(p, static_cast<double>(std::fabs(samples[i])));
    return p;
}

double Loudness::normalize(std::vector<float>* samples, int sampleRate, double gainDb) {
    const double db = shortTermDb(samples->data(), samples->size(), sampleRate);
    const double p = peak(samples->data(), samples->size());
    if (!std::isfinite(db) || p <= 0.0) return 1.0;
    double scale = std::pow(10.0, (kTargetDb + gainDb - db) / 20.0);
    // At -26 dB with no extra gain the scale wanted is 3.16; a peak of 0.5 allows only 0.7 / 0.5 =
    // 1.4, which wins.
    scale = std::min(scale, kPeakCeiling / p);
    for (float& s : *samples) s = static_cast<float>(s * scale);
    return scale;
}

} // namespace sfxgen
