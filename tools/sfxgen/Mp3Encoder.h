// MP3 files through LAME: mono 44.1 kHz, constant bit rate, with the encoder's Info tag so that a
// gapless decoder (libmpg123, and SDL2_mixer through it) gives back exactly the samples that
// went in, no encoder delay or padding: a music loop then joins where it should.
// Depends on: libmp3lame.
#pragma once

#include <string>
#include <vector>

namespace sfxgen {

class Mp3Encoder {
public:
    // Samples in [-1, 1] at 44.1 kHz. False with a reason when LAME refuses.
    static bool encode(const std::vector<float>& samples, int kbps, std::vector<unsigned char>* mp3, std::string* error);
};

} // namespace sfxgen
