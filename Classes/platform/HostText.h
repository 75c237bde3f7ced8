// HostText: text crossing the host boundary. Java hands us UTF-16 (possibly with lone
// surrogates); the game keeps UTF-8; the host may send bytes that are not UTF-8 at all. Every
// conversion here yields well-formed text: what cannot be decoded becomes U+FFFD, one per bad
// unit, so nothing downstream ever sees a broken sequence. Strings longer than
// kMaxHostTextBytes are cut at a character boundary (with a log line): no answer the game
// expects comes near it, and a runaway host must not make the main thread chew megabytes.
#pragma once

#include <cstddef>
#include <string>

namespace HostText {

constexpr size_t kMaxHostTextBytes = 1u << 20; // bytes of UTF-8

// UTF-16 code units to UTF-8; lone surrogates become U+FFFD. Stops at kMaxHostTextBytes.
std::string fromUtf16(const char16_t* units, size_t count);
// Any bytes to well-formed UTF-8 (overlong forms, encoded surrogates, values past U+10FFFF and
// truncated sequences become U+FFFD). Stops at kMaxHostTextBytes.
std::string sanitizeUtf8(const char* bytes, size_t count);
inline std::string sanitizeUtf8(const std::string& s) { return sanitizeUtf8(s.data(), s.size()); }
// UTF-8 (sanitised on the way) to UTF-16, for strings handed to Java.
std::u16string toUtf16(const std::string& utf8);

bool isWellFormedUtf8(const std::string& s);

} // namespace HostText
