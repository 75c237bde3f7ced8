// Host text: UTF-16 from Java and raw bytes from anywhere become well-formed UTF-8. The random
// test is this suite's fuzzing of the entry points' string handling: seeded, so every run (and
// the sanitizer build) sees the same inputs.
#include "platform/HostText.h"

#include "platform/NativeEntries.h"
#include "platform/QuillSDK.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lftest {
namespace {

// U+FFFD, the replacement character, encoded in UTF-8.
const std::string kFFFD = "\xEF\xBF\xBD";

struct Utf8Case {
    const char* what;
    std::string in;
    std::string out;
};

// Each bad byte is replaced on its own, not each bad sequence: the encoded surrogate ED A0 80
// gives three replacement characters, and the cut-off E2 82 gives two.
TEST(HostTextTest, BadBytesBecomeReplacementCharacters) {
    // The NUL case passes its length of 3, because a string built from the bare literal would end
    // at the NUL and hold only "a".
    const Utf8Case cases[] = {
        {"plain", "passlevel", "passlevel"},
        {"empty", "", ""},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xE2\x82\xAC"},
        {"four bytes", "\xF0\x9F\x8E\x81", "\xF0\x9F\x8E\x81"},
        {"stray continuation", "a\x80z", "a" + kFFFD + "z"},
        {"overlong slash", "\xC0\xAF", kFFFD + kFFFD},
        {"encoded surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},
        {"truncated at the end", "ok\xE2\x82", "ok" + kFFFD + kFFFD},
        {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"bytes F8 to FF", "\xF8\xFF", kFFFD + kFFFD},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(HostText::sanitizeUtf8(c.in), c.out) << c.what;
        EXPECT_TRUE(HostText::isWellFormedUtf8(HostText::sanitizeUtf8(c.in))) << c.what;
    }
    // Checks the checker itself: if it accepted everything, the well-formedness checks in the loop
    // would prove nothing.
    EXPECT_FALSE(HostText::isWellFormedUtf8("\xC0\xAF"));
    EXPECT_TRUE(HostText::isWellFormedUtf8(kFFFD));
}

TEST(HostTextTest, Utf16PairsJoinAndLoneSurrogatesAreReplaced) {
    // D83C gives 0x3C and DF81 gives 0x381, so the pair stands for 0x10000 + 0x3C * 0x400 + 0x381
    // = U+1F381, which is F0 9F 8E 81 in UTF-8.
    const char16_t pair[] = {u'a', 0xD83C, 0xDF81, u'z'};
    EXPECT_EQ(HostText::fromUtf16(pair, 4), "a\xF0\x9F\x8E\x81z");
    // Covers both ways to be alone: a low surrogate with no high one before it, and a high one at
    // the end of the text.
    const char16_t lone[] = {0xDC00, u'x', 0xD800};
    EXPECT_EQ(HostText::fromUtf16(lone, 3), kFFFD + "x" + kFFFD);
    // A null pointer gives an empty string even with a length that is not zero.
    EXPECT_EQ(HostText::fromUtf16(nullptr, 5), "");
    EXPECT_EQ(HostText::toUtf16("a\xF0\x9F\x8E\x81"), (std::u16string{u'a', 0xD83C, 0xDF81}));
    EXPECT_EQ(HostText::toUtf16("\xFF"), std::u16string(1, char16_t(0xFFFD)));
}

TEST(HostTextTest, HugeTextIsCutAtACharacterBoundary) {
    std::string huge;
    while (huge.size() < HostText::kMaxHostTextBytes + 10) huge += "\xE2\x82\xAC"; // three bytes each
    std::string out = HostText::sanitizeUtf8(huge);
    EXPECT_LE(out.size(), HostText::kMaxHostTextBytes);
    // Every character is three bytes long, so a remainder would mean the cut went through one of
    // them.
    EXPECT_EQ(out.size() % 3, 0u);
    EXPECT_TRUE(HostText::isWellFormedUtf8(out));
    // Each 'x' becomes a single byte, so no boundary gets in the way and the cut must fall exactly
    // on the limit.
    std::u16string units(HostText::kMaxHostTextBytes * 2, u'x');
    EXPECT_EQ(HostText::fromUtf16(units.data(), units.size()).size(), HostText::kMaxHostTextBytes);
}

// Gives 0 to maxLength bytes, the empty string included. It draws from lrand48, so the caller's
// srand48 decides the whole sequence.
std::string randomBytes(size_t maxLength) {
    size_t n = size_t(lrand48()) % (maxLength + 1);
    std::string s(n, '\0');
    // Mostly bytes near the UTF-8 boundaries, where decoders go wrong.
    static const unsigned char kInteresting[] = {0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xED,
                                                 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 'a', '%', '&', '='};
    // About two bytes in three come from the list; the rest can be any value from 0 to 255.
    for (char& c : s)
        c = char(lrand48() % 3 ? kInteresting[size_t(lrand48()) % sizeof kInteresting] : lrand48() & 0xFF);
    return s;
}

// Random host input through every conversion and every string entry: the result is always
// well-formed, round trips through UTF-16 unchanged, and each entry delivers exactly its text.
TEST(HostTextTest, RandomHostInputAlwaysArrivesWellFormed) {
    TestEnvironment env;
    FrameStepper frames;
    QuillSDK::reset();
    NativeEntries::attachToDirector();
    std::vector<std::string> delivered;
    // The callbacks are static members of QuillSDK but refer to this test's local vector, so they
    // must not be called after the test returns.
    auto keep = [&](int, const std::string& s) { delivered.push_back(s); };
    QuillSDK::adshowdCallback_ = keep;
    QuillSDK::adclosedCallback_ = keep;
    QuillSDK::adloadCallback_ = [&](const std::string& s, bool) { delivered.push_back(s); };
    // Adds two entries for one call, which matters for the count of seven below.
    QuillSDK::leaderBoardCallback_ = [&](bool, bool, const std::string& a, const std::string& b) {
        delivered.push_back(a);
        delivered.push_back(b);
    };
    QuillSDK::serverCallback_ = [&](int, bool, const std::string& s) { delivered.push_back(s); };
    QuillSDK::receiveBillPricesCallback_ = [&](const std::string& s) { delivered.push_back(s); };

    srand48(20261224);
    for (int round = 0; round < 400; ++round) {
        const std::string in = randomBytes(64);
        const std::string clean = HostText::sanitizeUtf8(in);
        ASSERT_TRUE(HostText::isWellFormedUtf8(clean)) << "round " << round;
        const std::u16string units = HostText::toUtf16(in);
        // Going from the raw bytes to UTF-16 and back must equal sanitizing them directly, so both
        // routes have to replace the same bytes in the same way.
        ASSERT_EQ(HostText::fromUtf16(units.data(), units.size()), clean) << "round " << round;

        std::u16string randomUnits(size_t(lrand48() % 32), u'\0');
        // About three units in four fall in D800 to DFFF, so joined pairs and lone surrogates both
        // come up often; the others can be any 16-bit value.
        for (char16_t& u : randomUnits) u = char16_t(lrand48() % 4 ? 0xD800 + lrand48() % 0x800 : lrand48() & 0xFFFF);
        ASSERT_TRUE(HostText::isWellFormedUtf8(HostText::fromUtf16(randomUnits.data(), randomUnits.size())));

        delivered.clear();
        NativeEntries::aws(round, in);
        NativeEntries::awd(-round, in);
        NativeEntries::lar(in, round % 2);
        NativeEntries::lb(true, false, in, in);
        NativeEntries::sr(round, true, in);
        NativeEntries::ps(in);
        // The entries hand their text over to a frame, so the callbacks are checked only after one
        // has run.
        frames.step(1);
        // Six entries were called and lb delivers two texts, which makes seven. All must equal the
        // sanitized input, so a lost or doubled delivery fails too.
        ASSERT_EQ(delivered, std::vector<std::string>(7, clean)) << "round " << round;
    }
    NativeEntries::detach();
    QuillSDK::reset();
}

} // namespace
} // namespace lftest
