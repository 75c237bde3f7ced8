// Reads an MP3 back to 16-bit samples through libmpg123 with gapless decoding (the encoder's
// delay and padding removed), as the desktop's SDL2_mixer does. Used by the checks of the built
// sounds and by `sfxgen --info`.
// Depends on: libmpg123.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

struct DecodedSound {
    long rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved when channels > 1
};

class Mp3Decoder {
public:
    static bool decode(const std::vector<unsigned char>& mp3, DecodedSound* out, std::string* error);
    static bool decodeFile(const std::string& path, DecodedSound* out, std::string* error);
};

} // namespace sfxgen
