/*
 * Checks how the table store loads binary table files and answers lookups in them. Well-formed
 * input is built as a TableSet and goes in through loadIntoStore(); broken or oversized input is
 * put together word by word with Bytes and handed to initGameDataWithBytes(), with the log
 * captured around the call. The store is a singleton, so the fixture destroys it before and after
 * a test, and a test must load its own tables before reading. Lookups outside the loaded data are
 * expected to give 0, an empty text or an empty list, and a failed load to keep what was read
 * before the break.
 */
#include "TableFixture.h"

#include "engine/base/Log.h"
#include "quillCore/AnimationID.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/EditorDataReader.h"
#include "quillCore/InputStream.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rundata_test;

namespace {

// Raw big-endian bytes, for files the writer refuses to produce.
struct Bytes {
    std::vector<unsigned char> b;
    // Writes the low 16 bits, high byte first: 300 becomes 01 2C and -3 becomes FF FD, which is
    // how the cases below produce negative counts and lengths.
    Bytes& i16(int v) {
        b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
        b.push_back(static_cast<unsigned char>(v & 0xff));
        return *this;
    }
    // Two 16-bit words, the high half first: 65535 is written as 00 00 FF FF.
    Bytes& i32(int v) { return i16(v >> 16).i16(v & 0xffff); }
    // A 16-bit byte count and then the bytes, with no terminator: "T" becomes 00 01 54.
    Bytes& str(const std::string& s) {
        i16(static_cast<int>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

bool logged(const std::vector<std::string>& lines, const std::string& needle) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

class EditorDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { qc::EditorDataManager::destroyInstance(); }
    void TearDown() override { qc::EditorDataManager::destroyInstance(); }
    // Fetches the instance on each call instead of keeping a reference, which would dangle once
    // destroyInstance() has run.
    qc::EditorDataManager& store() { return *qc::EditorDataManager::getInstance(); }
};

TEST_F(EditorDataManagerTest, EveryColumnKindReadsThroughItsOwnAccessorOnly) {
    tablec::TableSet set;
    // One column per kind, with the cells of the single row in the same order, so up to 7 the
    // column number equals its kind. Kind 0 holds text, 1 a 32-bit integer, 2 and 3 pairs, and 4
    // to 6 16-bit integers; 7 and the unknown kind 300 store nothing but still take up a column.
    set[0] = table("Kinds", {0, 1, 2, 3, 4, 5, 6, 7, 300},
                   {{text("hello"), num(-70000), pair(3, -4), pair(5, 6), num(-2), num(32767), num(-32768), none(), none()}});
    ASSERT_TRUE(loadIntoStore(set));

    struct Case {
        int column;
        int asInt;
        std::string asText;
        std::vector<int> asList;
    };
    const Case cases[] = {
        {0, 0, "hello", {}},    {1, -70000, "", {}}, {2, 0, "", {3, -4}},    {3, 0, "", {5, 6}},
        {4, -2, "", {}},        {5, 32767, "", {}},  {6, -32768, "", {}},    {7, 0, "", {}},
        {8, 0, "", {}},         {9, 0, "", {}}, // past the last column
    };
    // A cell is read through the three accessors in turn. At most one may return its value; the
    // others must fall back to 0, "" or an empty list instead of converting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(store().getValue<int>(0, 0, c.column), c.asInt);
        EXPECT_EQ(store().getString(0, 0, c.column), c.asText);
        EXPECT_EQ(store().getVector<int>(0, 0, c.column), c.asList);
    }
    // An integer cell gives no list, and so an empty animation reference.
    EXPECT_TRUE(qc::AnimationID::fromList(store().getVector<int>(0, 0, 1)).isEmpty());
    const auto ani = qc::AnimationID::fromList(store().getVector<int>(0, 0, 2));
    EXPECT_EQ(ani.animClassId, 3);
    EXPECT_EQ(ani.actionIndex, -4);
    EXPECT_EQ(ani.startFrame, 0);
    EXPECT_TRUE(ani.autoPlay);
    EXPECT_EQ(ani.playState, 0);
    EXPECT_EQ(ani.playType, 0);
}

TEST_F(EditorDataManagerTest, CountsAndRangeCheck) {
    tablec::TableSet set;
    set[0] = table("Empty", {1}, {});
    set[2] = table("Two", {1, 0}, {{num(1), text("a")}, {num(2), text("b")}});
    ASSERT_TRUE(loadIntoStore(set));

    // The set has tables 0 and 2 only, yet the count is 3: the gap at 1 is filled by a table
    // without rows, so table numbers stay equal to their indices.
    EXPECT_EQ(store().getTableCount(), 3);
    const std::pair<int, int> counts[] = {{0, 0}, {1, 0}, {2, 2}, {3, 0}, {-1, 0}, {1000, 0}};
    for (auto [t, n] : counts) EXPECT_EQ(store().getDataCountByType(t), n) << "table " << t;

    struct Case {
        int t, r, c;
        bool inRange;
    };
    // Table 2 has two rows and two columns, so index 2 is the first one outside in either
    // direction. Table 0 has a column but no rows, so even its cell 0,0 is out of range.
    const Case cases[] = {{2, 0, 0, true}, {2, 1, 1, true}, {2, 2, 0, false}, {2, 0, 2, false}, {2, -1, 0, false},
                          {2, 0, -1, false}, {-1, 0, 0, false}, {3, 0, 0, false}, {0, 0, 0, false}, {1, 0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(store().rangeCheck(c.t, c.r, c.c), c.inRange) << c.t << "," << c.r << "," << c.c;
}

TEST_F(EditorDataManagerTest, EqualValuesShareOnePoolEntry) {
    tablec::TableSet set;
    set[0] = table("Pool", {0, 0, 1, 4, 2, 3},
                   {{text("same"), text("same"), num(7), num(7), pair(1, 2), pair(1, 2)},
                    {text("same"), text("other"), num(8), num(7), pair(1, 2), pair(2, 1)}});
    auto bytes = bytesOf(set);
    // The reader is called directly first, because the pool sizes are checked on the EditorData it
    // fills; the same bytes then go through the store.
    qc::InputStream in = qc::InputStream::fromBytes(bytes);
    qc::EditorData data;
    std::string error;
    ASSERT_EQ(qc::EditorDataReader::read(in, data, error), qc::EditorDataReader::Result::Complete) << error;
    EXPECT_EQ(data.pools.texts.size(), 2u);
    EXPECT_EQ(data.pools.ints.size(), 2u); // 32-bit and 16-bit integers share the integer pool
    // The order inside a pair counts: {1, 2} occurs three times, across kinds 2 and 3, and shares
    // one entry, while {2, 1} needs its own.
    EXPECT_EQ(data.pools.pairs.size(), 2u);

    ASSERT_TRUE(store().initGameDataWithBytes(bytes, "pool.bin"));
    EXPECT_EQ(store().getString(0, 0, 0), "same");
    EXPECT_EQ(store().getString(0, 0, 1), "same");
    EXPECT_EQ(store().getString(0, 1, 1), "other");
}

TEST_F(EditorDataManagerTest, LinksAreKeptAsRead) {
    tablec::TableSet set;
    set[0] = table("Links", {1}, {{num(1)}, {num(2)}});
    // The four numbers of a link are its type, index, value 1 and value 2, in that order, so link
    // 1 reads back as -5, 6, -7 and 8.
    set[0].rows[1].links = {{1, 2, 3, 4}, {-5, 6, -7, 8}};
    ASSERT_TRUE(loadIntoStore(set));

    EXPECT_EQ(store().getLinkDataCount(0, 0), 0);
    EXPECT_EQ(store().getLinkDataCount(0, 1), 2);
    EXPECT_EQ(store().getLinkDataType(0, 1, 1), -5);
    EXPECT_EQ(store().getLinkDataIndex(0, 1, 1), 6);
    EXPECT_EQ(store().getLinkDataValue1(0, 1, 1), -7);
    EXPECT_EQ(store().getLinkDataValue2(0, 1, 0), 4);
    // Out of range at every level reads 0.
    EXPECT_EQ(store().getLinkDataType(0, 1, 2), 0);
    EXPECT_EQ(store().getLinkDataIndex(0, 1, -1), 0);
    EXPECT_EQ(store().getLinkDataCount(0, 2), 0);
    EXPECT_EQ(store().getLinkDataCount(1, 0), 0);
    EXPECT_EQ(store().getLinkDataValue1(-1, 0, 0), 0);
}

TEST_F(EditorDataManagerTest, MissingFileLogsAndLeavesTheStoreEmpty) {
    engine::logStartCapture();
    EXPECT_FALSE(store().initGameDataWithFile("/nonexistent-dir/gamedata.bin"));
    const auto lines = engine::logStopCapture();
    EXPECT_TRUE(logged(lines, "LoadFile :/nonexistent-dir/gamedata.bin Failed!"));
    EXPECT_EQ(store().getTableCount(), 0);
    EXPECT_EQ(store().getString(0, 0, 0), "");
}

TEST_F(EditorDataManagerTest, ReloadReplacesEarlierTables) {
    tablec::TableSet first, second;
    first[0] = table("A", {0}, {{text("old")}});
    first[1] = table("B", {0}, {{text("gone")}});
    second[0] = table("A", {0}, {{text("new")}});
    ASSERT_TRUE(loadIntoStore(first));
    ASSERT_TRUE(loadIntoStore(second));
    EXPECT_EQ(store().getString(0, 0, 0), "new");
    // The second set has no table 1, so a count of 0 shows that the earlier table is gone and that
    // loading does not merge.
    EXPECT_EQ(store().getDataCountByType(1), 0);
}

// Files the writer would never make: each breaks the layout at a known place.
TEST_F(EditorDataManagerTest, MalformedFilesKeepTheRowsBeforeTheBreak) {
    // Writes the head of a file with one table "T" whose columns are of kind 1. The next word a
    // case appends is the table's row count; a row is then its link count, its links, its cell
    // count and its cells.
    auto schema = [](int columns) {
        Bytes b;
        b.i16(1).str("T").i16(columns);
        for (int c = 0; c < columns; ++c) b.i16(1).i16(0);
        b.i16(0);
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        // Rows of table 0 that must survive the failed load. The field after it is the table
        // count: 1 once the column list has been read, 0 if the break comes before that.
        int rowsKept;
        int tables;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        Bytes b = schema(1);
        // Three rows are promised. The first is whole and holds 10, the second claims two cells in
        // a one-column table, and the third is well formed but must be dropped too, since reading
        // stops at the break.
        b.i16(3).i16(0).i16(1).i32(10).i16(0).i16(2).i32(11).i32(12).i16(0).i16(1).i32(13);
        cases.push_back({"cell count other than column count", b, 1, 1, "cell count 2"});
    }
    {
        Bytes b = schema(1);
        // The first row is complete; the -1 stands where the second row's link count belongs.
        b.i16(2).i16(0).i16(1).i32(10).i16(-1);
        cases.push_back({"negative link count", b, 1, 1, "negative link count"});
    }
    {
        Bytes b = schema(1);
        b.i16(-4);
        cases.push_back({"negative row count", b, 0, 1, "negative row count"});
    }
    {
        Bytes b = schema(1);
        // The second row promises 200 links, but only two words follow.
        b.i16(2).i16(0).i16(1).i32(10).i16(200).i16(1).i16(2);
        cases.push_back({"links past the end", b, 1, 1, "inside the links"});
    }
    {
        Bytes b;
        // The column is of kind 0 here, so the cell starts with a text length, and that is the -3.
        b.i16(1).str("T").i16(1).i16(0).i16(0).i16(0).i16(1).i16(0).i16(1).i16(-3);
        cases.push_back({"negative text length", b, 0, 1, "inside the cell"});
    }
    {
        Bytes b;
        b.i16(-1);
        cases.push_back({"negative table count", b, 0, 0, "negative table count"});
    }
    {
        Bytes b;
        // The file ends right after the column count, while the columns are still being read, so
        // not even the first table is kept.
        b.i16(2).str("T").i16(30000);
        cases.push_back({"column count past the end", b, 0, 0, "ends early"});
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::logStartCapture();
        // The cases share one store without destroying it in between, so they also check that a
        // failed load clears what was there: the negative table count must leave 0 tables although
        // the case before it left 1.
        EXPECT_FALSE(store().initGameDataWithBytes(c.bytes.b, "broken.bin"));
        const auto lines = engine::logStopCapture();
        // A broken file must log exactly one line, naming both the file and the reason. ASSERT is
        // needed because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("broken.bin"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_EQ(store().getTableCount(), c.tables);
        EXPECT_EQ(store().getDataCountByType(0), c.rowsKept);
        if (c.rowsKept > 0) {
            EXPECT_EQ(store().getValue<int>(0, 0, 0), 10);
        }
    }
}

// Cells hold 16-bit pool indices, so the 65,537th distinct value cannot be stored.
TEST_F(EditorDataManagerTest, FullValuePoolStopsTheRead) {
    Bytes b;
    b.i16(3);
    for (int t = 0; t < 3; ++t) b.str("T").i16(1).i16(1).i16(0);
    b.i16(0);
    int next = 0;
    // A row count is a signed 16-bit word, so a table holds at most 32,767 rows and it takes three
    // tables to pass 65,536 values. The first two use up 0 to 65,533, leaving room for two more.
    const int rows[] = {32767, 32767, 4};
    for (int t = 0; t < 3; ++t) {
        b.i16(rows[t]);
        // Each row has no links and one cell, and next++ makes its value new, so no two cells can
        // share a pool entry.
        for (int r = 0; r < rows[t]; ++r) b.i16(0).i16(1).i32(next++);
    }
    engine::logStartCapture();
    EXPECT_FALSE(store().initGameDataWithBytes(b.b, "big.bin"));
    const auto lines = engine::logStopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("65536"), std::string::npos) << lines[0];
    EXPECT_EQ(store().getDataCountByType(1), 32767);
    EXPECT_EQ(store().getDataCountByType(2), 2); // 65,536 values fit; the third row of table 2 does not
    // The last value that fits, 65,535, sits in the second row of table 2, and must read back
    // whole from the highest 16-bit index.
    EXPECT_EQ(store().getValue<int>(2, 1, 0), 65535);
}

} // namespace
