/*
 * Pins the text formats in which lists, flags and times are saved, and how forgiving the decoders
 * are with damaged text. Encoders write one exact form with trailing separators; decoders also
 * accept missing, doubled or leading separators. The splitter in Tools shows the same dropping of
 * empty pieces.
 */
#include <gtest/gtest.h>

#include "progress/SavedEncoding.h"
#include "progress/Tools.h"

// Empty pieces vanish, but a piece that is not a number still counts as 0, so "a,5," gives two
// entries. Digits are read up to the first other character ("7x" is 7), and values beyond int are
// clamped to its limits.
TEST(SavedEncoding, IntListReadsForgivingly) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"", {}},
        {"3,0,12,", {3, 0, 12}},
        {"3,0,12", {3, 0, 12}},
        {",,1,,2,,", {1, 2}},
        {"a,5,", {0, 5}},
        {"7x,-3,", {7, -3}},
        {" 4,", {4}},
        {"99999999999,-99999999999,", {2147483647, -2147483647 - 1}},
        {",", {}},
        {"-,+,", {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedEncoding::decodeIntList(c.first), c.second) << '"' << c.first << '"';
}

TEST(SavedEncoding, IntListWritesATrailingComma) {
    EXPECT_EQ(SavedEncoding::encodeIntList({3, 0, 12}), "3,0,12,");
    EXPECT_EQ(SavedEncoding::encodeIntList({}), "");
    EXPECT_EQ(SavedEncoding::encodeIntList({-1}), "-1,");
}

TEST(SavedEncoding, FlagMap) {
    EXPECT_EQ(SavedEncoding::encodeFlagMap({{"Ver:2.3.2", true}}), "Ver:2.3.2-1-,");
    // Entries come out in the map's key order, not in the order given.
    EXPECT_EQ(SavedEncoding::encodeFlagMap({{"b", false}, {"a", true}}), "a-1-,b-0-,");

    const std::pair<const char*, std::map<std::string, bool>> cases[] = {
        {"Ver:2.3.2-1-,", {{"Ver:2.3.2", true}}},
        {"a-0-,b-7-,", {{"a", false}, {"b", true}}},
        {",,a-1,", {{"a", true}}},
        {"a,", {{"a", false}}},      // no flag: not claimed
        {"-,--,", {}},               // no name
        {"a-x-,", {{"a", false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedEncoding::decodeFlagMap(c.first), c.second) << c.first;
}

TEST(SavedEncoding, TimeMap) {
    const std::map<int, std::vector<int>> times = {{2, {100, 200}}, {5, {300}}, {0, {}}};
    EXPECT_EQ(SavedEncoding::encodeTimeMap(times), "0-;2-100,200,;5-300,;");

    using Map = std::map<int, std::vector<int>>;
    // The range 0 to 5 passed below includes both ends: kind 5 is read, kind 9 is not. Since "-"
    // separates kind and times, a minus sign in either place is taken as a separator.
    const std::pair<const char*, Map> cases[] = {
        {"2-100,200,;5-300,;", {{2, {100, 200}}, {5, {300}}}},
        {"0-;", {{0, {}}}},
        {";;2-1,;;", {{2, {1}}}},
        {"-;", {}},                        // a piece without a kind is skipped
        {"9-1,;", {}},                     // kinds outside the prop list are skipped
        {"-1-5,;", {{1, {5}}}},            // a leading separator is dropped, as everywhere
        {"3-a,,4,;", {{3, {0, 4}}}},
        {"1-5,-6,;", {{1, {5}}}},          // surplus "-" pieces are ignored
    };
    for (const auto& c : cases) EXPECT_EQ(SavedEncoding::decodeTimeMap(c.first, 0, 5), c.second) << c.first;
}

TEST(SavedEncoding, DateKey) {
    std::tm date{};
    // Raw tm fields for 19 December 2026: years count from 1900 and months from 0. dateKey()
    // writes them unchanged and without padding, hence 126 and 11.
    date.tm_year = 126;
    date.tm_mon = 11;
    date.tm_mday = 19;
    EXPECT_EQ(SavedEncoding::dateKey("%dY_%dM_%dD_everyDay", date), "126Y_11M_19D_everyDay");
    // Only three fields exist; a fourth conversion stays as written.
    EXPECT_EQ(SavedEncoding::dateKey("%d_%d_%d_%d", date), "126_11_19_%d");
}

TEST(Tools, ComponentsDropEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Tools::componentsSeparatedByString(",a,,b,", ","), (V{"a", "b"}));
    EXPECT_EQ(Tools::componentsSeparatedByString("", ","), V{});
    EXPECT_EQ(Tools::componentsSeparatedByString("abc", ","), V{"abc"});
    // A longer separator is matched as a whole.
    EXPECT_EQ(Tools::componentsSeparatedByString("a--b", "--"), (V{"a", "b"}));
}
