// The synthesiser: renders one voice (oscillator, pitch slide, vibrato, arpeggio, envelope,
// low- and high-pass filter) and mixes it into a buffer, and renders whole recipes.
// Depends on: SoundRecipe. Noise draws from lrand48, seeded per voice, so a voice sounds the
// same whatever was rendered before it.
#pragma once

#include <vector>

#include "SoundRecipe.h"

namespace sfxgen {

class Synth {
public:
    // Adds VOICE into MIX from sample START + the voice's delay. With WRAP set the samples past
    // the end of MIX continue at its start (a loop's tails ring into its beginning); otherwise
    // they are dropped.
    static void addVoice(const Voice& voice, long start, bool wrap, std::vector<float>* mix);
    // The recipe's raw mix, recipe.sampleCount() samples, before the loudness is set.
    static std::vector<float> render(const Recipe& recipe);
};

} // namespace sfxgen
