/*
 * Renders recipes into one mono float buffer. The buffer is sized from the recipe, then addVoice
 * runs once per layer of an effect, or once per pitch of each note with a copy of the instrument.
 * For each sample it works out the pitch, runs the oscillator, the filters and the envelope, and
 * adds the result to what the mix already holds. Phase and filter history last for one call, while
 * the noise generator is shared by the process and reseeded for each noise voice.
 */
#include "Synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace sfxgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFilterStep = 32;  // samples between recomputed filter coefficients
constexpr double kArpeggioGlideSeconds = 0.002;

// Band-limited step correction: removes most of the aliasing of a hard edge at PHASE 0.
double polyBlep(double t, double dt) {
    // T is the phase and DT its advance per sample. The value is -1 right at the edge, so a
    // square's +1 becomes 0 there, the middle of the jump; one sample away it has faded to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A two-pole filter (12 dB per octave, Butterworth Q) after the well-known biquad formulas.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Replaces the coefficients but keeps the history in x1..y2, so a moving cut-off does not
    // restart the filter. The clamp keeps the cut-off between 10 Hz and 19845 Hz, below half the
    // sample rate.
    void set(double cutoff, bool high) {
        cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
        const double w = 2.0 * kPi * cutoff / kSampleRate;
        const double alpha = std::sin(w) / (2.0 * 0.70710678);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        if (high) {
            b0 = (1.0 + c) / 2.0 / a0;
            b1 = -(1.0 + c) / a0;
        } else {
            b0 = (1.0 - c) / 2.0 / a0;
            b1 = (1.0 - c) / a0;
        }
        b2 = b0;
        a1 = -2.0 * c / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// T is rebased to the start of each stage in turn. A zero attack or decay is passed over before
// its division. Halfway through the decay the level is 0.25.
double envelope(const Voice& v, double t) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.sustain) return 1.0;
    t -= v.sustain;
    if (t >= v.decay) return 0.0;
    // A squared fall sounds like a struck or plucked thing dying away, not like a fade.
    const double u = 1.0 - t / v.decay;
    return u * u;
}

} // namespace

void Synth::addVoice(const Voice& v, long start, bool wrap, std::vector<float>* mix) {
    const long size = static_cast<long>(mix->size());
    if (size == 0) return;
    const double length = v.length();
    const long count = std::lround(length * kSampleRate) + 1;  // the last sample is the silent end
    // May be negative or past the end of the mix; the loop checks the position before it writes.
    const long first = start + std::lround(v.delay * kSampleRate);
    if (v.wave == Wave::Noise) srand48(v.seed);
    double phase = 0.0, held = 0.0;
    Biquad low, high;
    const bool lowOn = v.lowpass > 0.0, highOn = v.highpass > 0.0;
    if (highOn) high.set(v.highpass, true);
    const double slideRatio = v.slideTo > 0.0 ? v.slideTo / v.pitch : 1.0;
    const double lowRatio = lowOn && v.lowpassEnd > 0.0 ? v.lowpassEnd / v.lowpass : 1.0;
    // Arpeggio steps glide over a couple of milliseconds: an instant jump of pitch ticks.
    const double glide = 1.0 - std::exp(-1.0 / (kArpeggioGlideSeconds * kSampleRate));
    double arpeggioSemis = v.arpeggio.empty() ? 0.0 : v.arpeggio[0];
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double along = length > 0.0 ? std::min(1.0, t / length) : 0.0;
        double semis = 0.0;
        if (v.vibratoRate > 0.0) semis += v.vibratoDepth * std::sin(2.0 * kPi * v.vibratoRate * t);
        if (!v.arpeggio.empty()) {
            const size_t step = static_cast<size_t>(t / v.arpeggioStep) % v.arpeggio.size();
            arpeggioSemis += (v.arpeggio[step] - arpeggioSemis) * glide;
            semis += arpeggioSemis;
        }
        // The slide is even in musical intervals, not in hertz: from 880 to 220 it passes 440
        // halfway.
        const double hz = v.pitch * std::pow(slideRatio, along) * std::pow(2.0, semis / 12.0);
        // Half a period per sample is the highest pitch the rate can carry; the cap also lets one
        // subtraction wrap the phase.
        const double dt = std::min(0.5, hz / kSampleRate);
        double s = 0.0;
        switch (v.wave) {
        case Wave::Sine: s = std::sin(2.0 * kPi * phase); break;
        case Wave::Triangle: s = 1.0 - 4.0 * std::fabs(std::fmod(phase + 0.25, 1.0) - 0.5); break;
        case Wave::Saw: s = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
        case Wave::Square: {
            s = phase < v.duty ? 1.0 : -1.0;
            s += polyBlep(phase, dt);
            // The falling edge lies at the duty point, so the phase is shifted to bring that edge
            // to 0.
            s -= polyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
            break;
        }
        case Wave::Noise:
            // Sample and hold: the pitch sets how often a new value is drawn, so it still
            // shapes the colour of the noise.
            if (i == 0 || phase + dt >= 1.0) held = static_cast<double>(lrand48()) / 1073741824.0 - 1.0;
            s = held;
            break;
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        if (lowOn) {
            // The first sample has index 0, so the coefficients are set before the filter first
            // runs.
            if (i % kFilterStep == 0) low.set(v.lowpass * std::pow(lowRatio, along), false);
            s = low.run(s);
        }
        if (highOn) s = high.run(s);
        s *= envelope(v, t) * v.volume;
        long at = first + i;
        if (at >= size) {
            // Later samples would lie past the end as well, so the voice can stop here.
            if (!wrap) break;
            at %= size;
        }
        if (at >= 0) (*mix)[static_cast<size_t>(at)] += static_cast<float>(s);
    }
}

std::vector<float> Synth::render(const Recipe& recipe) {
    std::vector<float> mix(static_cast<size_t>(std::max(1L, recipe.sampleCount())), 0.f);
    if (recipe.kind == Recipe::Kind::Effect) {
        for (const Voice& v : recipe.voices) addVoice(v, 0, false, &mix);
        return mix;
    }
    const double beatSeconds = 60.0 / recipe.tempo;
    for (const Part& part : recipe.parts) {
        const Voice* instrument = recipe.instrument(part.instrument);
        assert(instrument && "the reader checks that every part's instrument exists");
        if (!instrument) continue;
        unsigned noteSeed = 0;
        for (const Note& note : part.notes) {
            ++noteSeed;
            for (double hz : note.pitches) {
                Voice v = *instrument;
                v.pitch = hz;
                // The slide target is in absolute hertz and would bend every note towards the same
                // pitch.
                v.slideTo = 0.0;
                // The attack counts as part of the written note and the decay rings on after it:
                // one beat at 120 per minute is 0.5 s, so an attack of 0.005 leaves 0.495 to hold.
                v.sustain = std::max(0.0, note.beats * beatSeconds - v.attack);
                v.volume *= part.volume;
                // Rests advance the count too, and the pitches of one chord share a seed.
                v.seed = instrument->seed + noteSeed;  // drums: each hit its own noise
                addVoice(v, std::lround(note.beat * beatSeconds * kSampleRate), recipe.loop, &mix);
            }
        }
    }
    return mix;
}

} // namespace sfxgen
