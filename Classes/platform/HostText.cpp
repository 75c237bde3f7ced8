/*
 * Converts between UTF-8 and UTF-16 one code point at a time. decode reads a code point from bytes
 * and append writes one; sanitizeUtf8 chains the two, while fromUtf16 joins surrogate pairs itself
 * and toUtf16 splits them. Text built as UTF-8 goes through appendBounded, which enforces the size
 * limit, and invalid input becomes a replacement character instead of an error.
 */
#include "platform/HostText.h"

#include "engine/base/Log.h"

namespace HostText {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the top bits give 0xC0 | 3, the low six 0x80 | 0x29.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

size_t encodedSize(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Appends c unless that would pass the bound; false once the bound is reached.
bool appendBounded(std::string& out, char32_t c, bool& clipped) {
    // The whole encoded size is tested before anything is written, so a character is never split
    // at the limit.
    if (out.size() + encodedSize(c) > kMaxHostTextBytes) {
        clipped = true;
        return false;
    }
    append(out, c);
    return true;
}

void reportClip(size_t count, const char* what) {
    engine::logAt(engine::LogLevel::Warn, "HostText: %s of %zu units cut to %zu bytes", what, count,
                  kMaxHostTextBytes);
}

// Decodes one character at p[i]; an invalid sequence consumes one byte and yields U+FFFD.
char32_t decode(const unsigned char* p, size_t n, size_t& i) {
    unsigned char b = p[i];
    if (b < 0x80) {
        ++i;
        return b;
    }
    size_t len;
    char32_t c, min;
    // The lead byte fixes the length and supplies the top bits; min is the smallest value that
    // needs that length.
    if ((b & 0xE0) == 0xC0) {
        len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, c = b & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Callers keep i below n, so the subtraction cannot wrap.
    if (n - i < len) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < len; ++k) {
        unsigned char cont = p[i + k];
        if ((cont & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD, then "A".
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    // C0 80 decodes to 0, below min 0x80, so it is refused as overlong.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += len;
    return c;
}

} // namespace

std::string fromUtf16(const char16_t* units, size_t count) {
    std::string out;
    if (!units) return out;
    out.reserve(count < kMaxHostTextBytes ? count : kMaxHostTextBytes);
    bool clipped = false;
    for (size_t i = 0; i < count; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        if (!appendBounded(out, c, clipped)) break;
    }
    if (clipped) reportClip(count, "host text");
    return out;
}

std::string sanitizeUtf8(const char* bytes, size_t count) {
    std::string out;
    if (!bytes) return out;
    // Only a first guess: each bad byte grows to a three-byte U+FFFD, so the output can outgrow
    // count.
    out.reserve(count < kMaxHostTextBytes ? count : kMaxHostTextBytes);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    bool clipped = false;
    for (size_t i = 0; i < count;)
        if (!appendBounded(out, decode(p, count, i), clipped)) break;
    if (clipped) reportClip(count, "host text");
    return out;
}

std::u16string toUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = decode(p, utf8.size(), i);
        if (c >= 0x10000) {
            c -= 0x10000;
            // After the subtraction 20 bits remain, ten for each surrogate.
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

bool isWellFormedUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        size_t before = i;
        char32_t c = decode(p, s.size(), i);
        // A real U+FFFD is three bytes; a replacement for a bad byte consumed one.
        if (c == kReplacement && i - before != 3) return false;
    }
    return true;
}

} // namespace HostText
