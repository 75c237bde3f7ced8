// Picture sizes from PNG and JPEG headers; see ImageInfo.h. Every read is bounds-checked: a
// truncated or odd file answers false.
#include "engine/ImageInfo.h"

#include <cstring>

namespace engine {

namespace {
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t be16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

bool readPng(const unsigned char* d, size_t n, Size* size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // signature (8), chunk length (4), "IHDR" (4), width (4), height (4)
    if (n < 24 || std::memcmp(d, kSignature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
    uint32_t w = be32(d + 16), h = be32(d + 20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    *size = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

bool readJpeg(const unsigned char* d, size_t n, Size* size) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    size_t pos = 2;
    while (pos + 4 <= n) {
        if (d[pos] != 0xFF) return false;
        unsigned char marker = d[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            pos += 2;
            continue;
        }
        uint32_t length = be16(d + pos + 2);
        if (length < 2) return false;
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // length (2), precision (1), height (2), width (2)
            if (pos + 9 > n) return false;
            uint32_t h = be16(d + pos + 5), w = be16(d + pos + 7);
            if (w == 0 || h == 0) return false;
            *size = Size(static_cast<float>(w), static_cast<float>(h));
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan before a frame
        pos += 2 + length;
    }
    return false;
}
} // namespace

bool readImageSize(const unsigned char* data, size_t length, Size* size) {
    if (!data || !size) return false;
    return readPng(data, length, size) || readJpeg(data, length, size);
}

} // namespace engine
