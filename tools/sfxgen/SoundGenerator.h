// From a read recipe to the MP3 file the game asks for: render, match the loudness, encode,
// write under OUT (via a temporary file, so that a failed run leaves no half file).
// Depends on: Synth, Loudness, Mp3Encoder.
#pragma once

#include <string>
#include <vector>

#include "SoundRecipe.h"

namespace sfxgen {

class SoundGenerator {
public:
    static constexpr int kEffectKbps = 96;
    static constexpr int kMusicKbps = 128;

    // The final samples of RECIPE, as they go into the encoder.
    static std::vector<float> samples(const Recipe& recipe);
    static bool mp3(const Recipe& recipe, std::vector<unsigned char>* bytes, std::string* error);
    static bool writeFile(const Recipe& recipe, const std::string& outDir, std::string* error);
};

} // namespace sfxgen
