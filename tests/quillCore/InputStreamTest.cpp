/*
 * Feeds short byte lists to InputStream and checks both the values read and the error flag. The
 * flag matters because 0 and "" are also valid results.
 */
#include "quillCore/InputStream.h"

#include <gtest/gtest.h>

using qc::InputStream;

namespace {
InputStream bytes(std::initializer_list<unsigned char> b) { return InputStream::fromBytes(std::vector<unsigned char>(b)); }
} // namespace

TEST(InputStream, ReadsBigEndianAndSignExtends) {
    auto s = bytes({0xFF, 0xFE, 0x01, 0x02, 0x80, 0x00, 0x00, 0x01, 0x7F, 0xFF});
    // FF FE is 65534 unsigned, and -2 once the sign is extended.
    EXPECT_EQ(s.ReadJInt16(), -2);
    EXPECT_EQ(s.ReadJInt16(), 0x0102);
    EXPECT_EQ(s.ReadJInt32(), static_cast<int>(0x80000001u));
    EXPECT_EQ(s.ReadJInt16(), 0x7FFF);
    EXPECT_FALSE(s.hasError());
    EXPECT_TRUE(s.atEnd());
}

TEST(InputStream, StringIsCountThenBytes) {
    auto s = bytes({0x00, 0x03, 'a', 'b', 'c', 0x00, 0x00});
    EXPECT_EQ(s.ReadStringUTF8(), "abc");
    // A count of 0 is a valid empty string, so no error is set.
    EXPECT_EQ(s.ReadStringUTF8(), "");
    EXPECT_FALSE(s.hasError());
}

// Every read past the end yields 0 or "" and leaves the error flag set; nothing beyond the data
// is touched (the sanitizer build would report it).
TEST(InputStream, ShortReadsYieldZeroAndFlag) {
    struct Case {
        std::vector<unsigned char> data;
        int which; // 0: int16, 1: int32, 2: string
    } cases[] = {
        {{}, 0}, {{0x01}, 0}, {{0x01, 0x02, 0x03}, 1}, {{0x00, 0x05, 'a', 'b'}, 2}, {{0xFF, 0xFF, 'x'}, 2}, {{0x00}, 2},
    };
    for (const auto& c : cases) {
        auto s = InputStream::fromBytes(c.data);
        if (c.which == 0) EXPECT_EQ(s.ReadJInt16(), 0);
        if (c.which == 1) EXPECT_EQ(s.ReadJInt32(), 0);
        if (c.which == 2) EXPECT_EQ(s.ReadStringUTF8(), "");
        EXPECT_TRUE(s.hasError());
        // After the failed 32-bit read of 01 02 03, a stream that had kept its position would
        // answer 0x0102 here.
        EXPECT_EQ(s.ReadJInt16(), 0) << "reads after an error stay at the end";
    }
}

TEST(InputStream, MissingFileIsInvalid) {
    InputStream s("no/such/file.bin");
    EXPECT_TRUE(s.invalid());
    // A missing file behaves like an empty one: the read yields 0 and sets the flag.
    EXPECT_EQ(s.ReadJInt32(), 0);
    EXPECT_TRUE(s.hasError());
}
