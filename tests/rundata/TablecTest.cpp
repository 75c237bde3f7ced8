/*
 * Checks the table compiler in both directions, between source text and tables and between table
 * sets and bytes. The small tests use sources written in the code; the last one takes the game's
 * own table sources through parse, write, read, print and a second write. That test also reads
 * gamedata.bin from the resources, so the file has to be built from the same sources before it
 * runs.
 */
#include "TableBinary.h"
#include "TableSource.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Holds the limits and the awkward spellings in one table: the smallest 32-bit integer, both ends
// of the 16-bit range, every escape used here, an empty first text ("row" and two spaces) and "-"
// for columns that store nothing. It must stay exactly as the printer writes it, because the test
// compares the two texts.
const char* const kCanonical =
    "table 7 \\sSample\n"
    "columns text int pair pair3 short short5 short6 k7 k-2\n"
    "row a \\| b \\\\ c\\n | -2147483648 | -32768,32767 | 1,2 | -1 | 0 | 32767 | - | -\n"
    "link 1 2 3 4\n"
    "link -1 -2 -3 -4\n"
    "row \\spadded\\s | 1 | 0,0 | 0,0 | 0 | 0 | 0 | - | -\n"
    "row  | 2 | 0,0 | 0,0 | 0 | 0 | 0 | - | -\n";

TEST(TablecSource, CanonicalTextParsesAndPrintsBackIdentically) {
    int number = 0;
    tablec::Table table;
    std::string error;
    ASSERT_TRUE(tablec::parseTableSource(kCanonical, "sample.tbl", number, table, error)) << error;
    EXPECT_EQ(number, 7);
    EXPECT_EQ(table.name, " Sample");
    ASSERT_EQ(table.rows.size(), 3u);
    // The spaces around a bar separate cells and are not part of the text. A space that belongs to
    // the text's edge is written \s, as in the next row.
    EXPECT_EQ(table.rows[0].cells[0].text, "a | b \\ c\n");
    EXPECT_EQ(table.rows[1].cells[0].text, " padded ");
    EXPECT_EQ(table.rows[2].cells[0].text, "");
    EXPECT_EQ(table.rows[0].links.size(), 2u);
    EXPECT_EQ(tablec::printTableSource(number, table), kCanonical);
}

TEST(TablecSource, EmptyTextsAndEmptyTablesRoundTrip) {
    const std::string texts = "table 0 T\ncolumns text text\nrow  |\nrow a |\n";
    // A table without columns still has rows, and their number must survive the round trip.
    const std::string noColumns = "table 1 N\ncolumns\nrow\nrow\n";
    for (const std::string& src : {texts, noColumns}) {
        int number = 0;
        tablec::Table table;
        std::string error;
        ASSERT_TRUE(tablec::parseTableSource(src, "t.tbl", number, table, error)) << error;
        EXPECT_EQ(table.rows.size(), 2u);
        EXPECT_EQ(tablec::printTableSource(number, table), src);
    }
}

TEST(TablecSource, BadSourcesNameTheFileLineAndReason) {
    struct Case {
        const char* text;
        // Only a part of the message, searched for anywhere in it. Lines count from 1 and columns
        // from 0, so a bad first cell on the third line is reported as "t.tbl:3: column 0".
        const char* expect;
    };
    const Case cases[] = {
        {"columns int\n", "t.tbl:1: \"columns\" before \"table\""},
        {"table 0 A\nrow 1\n", "t.tbl:2: a row before"},
        {"table 0 A\ncolumns int\nrow x\n", "t.tbl:3: column 0: \"x\" is not a 32-bit integer"},
        {"table 0 A\ncolumns short\nrow 40000\n", "not a 16-bit integer"},
        {"table 0 A\ncolumns pair\nrow 1\n", "not a pair"},
        {"table 0 A\ncolumns int int\nrow 1\n", "the row has 1 cells, the table 2 columns"},
        {"table 0 A\ncolumns float\n", "unknown column kind \"float\""},
        {"table 0 A\ncolumns k3\n", "unknown column kind"},
        {"table 0 A\ncolumns text\nrow a\\q\n", "unknown escape"},
        {"table 0 A\ncolumns int\nlink 1 2 3 4\n", "a link before the first row"},
        {"table 0 A\ncolumns int\nrow 1\nlink 1 2 3\n", "four 16-bit integers"},
        {"table x A\n", "needs a number"},
        {"table 0 A\ntable 1 B\n", "one table per file"},
        {"table 0 A\n", "no \"columns\" line"},
        {"# only a comment\n", "no \"table\" line"},
        {"table 0 A\ncolumns k9\nrow 5\n", "stores nothing"},
        {"table 0 A\ncolumns int\nrows 1\n", "unknown line"},
    };
    for (const Case& c : cases) {
        int number = 0;
        tablec::Table table;
        std::string error;
        EXPECT_FALSE(tablec::parseTableSource(c.text, "t.tbl", number, table, error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(TablecBinary, WriterRefusesWhatTheLayoutCannotHold) {
    tablec::TableSet set;
    set[0].name = "A";
    set[0].kinds = {2};
    set[0].rows.resize(1);
    set[0].rows[0].cells.resize(1);
    // Kind 2 is a pair of 16-bit numbers, and 40000 is above their limit of 32767.
    set[0].rows[0].cells[0].first = 40000;
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_FALSE(tablec::writeTableBinary(set, bytes, error));
    EXPECT_NE(error.find("does not fit"), std::string::npos) << error;

    // Now the row has no cells while the table has one column, so the refusal must come from the
    // count.
    set[0].rows[0].cells.clear();
    EXPECT_FALSE(tablec::writeTableBinary(set, bytes, error));
    EXPECT_NE(error.find("cell count"), std::string::npos) << error;
}

std::vector<std::string> contentSources() {
    std::vector<std::string> files;
    // A directory that cannot be opened gives an empty list, which the test refuses, so it cannot
    // pass without having read a file.
    if (DIR* dir = opendir(LANTERNFALL_TABLE_SOURCES)) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            // The length check comes first because size() - 4 would wrap around for a shorter name
            // and make compare() throw.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tbl") == 0)
                files.push_back(std::string(LANTERNFALL_TABLE_SOURCES) + "/" + name);
        }
        closedir(dir);
    }
    // readdir() gives names in no fixed order; sorting makes each run work through the files
    // alike.
    std::sort(files.begin(), files.end());
    return files;
}

// Reads in binary mode, so that line ends are not translated and the byte comparisons hold. A file
// that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped sources are kept in canonical form, so compiling and dumping gives them back
// byte for byte, and a dump compiles to the same binary.
TEST(TablecBinary, ContentSourcesSurviveCompileAndDump) {
    const auto files = contentSources();
    ASSERT_FALSE(files.empty());
    tablec::TableSet set;
    // Keyed by table number, as the dump is expected in that order, which need not be the order of
    // the file names.
    std::map<int, std::string> texts;
    for (const auto& path : files) {
        int number = 0;
        tablec::Table table;
        std::string error;
        const std::string text = slurp(path);
        ASSERT_TRUE(tablec::parseTableSource(text, path, number, table, error)) << error;
        // Without this check, a second file with the same number would silently replace the first.
        ASSERT_EQ(set.count(number), 0u) << path;
        set[number] = table;
        texts[number] = text;
    }
    std::string expected;
    for (const auto& [n, text] : texts) expected += text;

    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(tablec::writeTableBinary(set, bytes, error)) << error;
    tablec::TableSet back;
    ASSERT_TRUE(tablec::readTableBinary(bytes, "gamedata.bin", back, error)) << error;
    EXPECT_EQ(tablec::printTableSet(back), expected);

    std::vector<unsigned char> again;
    ASSERT_TRUE(tablec::writeTableBinary(back, again, error)) << error;
    EXPECT_EQ(again, bytes);

    // The built file is the same binary.
    const std::string built = slurp(LANTERNFALL_RESOURCES "/gamedata.bin");
    // A missing gamedata.bin reads as empty and fails here too.
    EXPECT_EQ(std::vector<unsigned char>(built.begin(), built.end()), bytes);
}

} // namespace
