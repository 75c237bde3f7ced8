// Broken level files: each limit of the format is refused with one log line naming the file and
// the reason, and no input at all reads outside the data.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "board/Board.h"
#include "board/Level.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "support/LevelBuilder.h"

namespace {

struct Verdict {
    bool loaded = false;
    std::vector<std::string> log;
};

Verdict loadBytes(const std::vector<unsigned char>& bytes, int number = 7) {
    engine::AutoreleasePool pool;
    qc::InputStream in = qc::InputStream::fromBytes(bytes);
    Level level;
    engine::logStartCapture();
    Verdict v;
    v.loaded = level.initWithLevelNumber(number, in);
    v.log = engine::logStopCapture();
    if (!v.loaded) {
        // A refused level keeps no boards.
        for (int s = 0; s < Level::kMaxBoards; ++s) EXPECT_EQ(level.getBoard(s), nullptr);
    }
    return v;
}

LevelBuilder twoBoards() {
    LevelBuilder b = LevelBuilder::plain();
    b.addBoard(1, 1).entrancesAlongTop();
    b.boards[0]->exit(4, 0);
    b.addLink(0, 3, 0, 1, 3, 8);
    return b;
}

TEST(LevelRefusal, EachBrokenLimitIsRefusedWithItsReason) {
    const struct {
        const char* name;
        std::function<void(LevelBuilder&)> breakIt;
        const char* reason;
    } cases[] = {
        {"board id 6", [](LevelBuilder& b) { b.boards[1]->id = 6; }, "has id 6, not 0-5"},
        {"negative board id", [](LevelBuilder& b) { b.boards[1]->id = -1; }, "has id -1"},
        {"duplicate id", [](LevelBuilder& b) { b.boards[1]->id = 0; }, "repeats id 0"},
        {"no board 0", [](LevelBuilder& b) { b.boards[0]->id = 2; b.links[0].clear(); }, "no board with id 0"},
        {"entrance column 9", [](LevelBuilder& b) { b.boards[0]->entrance(9, 3); }, "outside the board"},
        {"exit row -1", [](LevelBuilder& b) { b.boards[0]->exit(2, -1); }, "outside the board"},
        {"link to undefined board",
         [](LevelBuilder& b) { b.links[0].push_back(LevelLink{0, 1, 0, 4, 1, 8}); },
         "link 1 names board 4, which the file does not define"},
        {"link cell outside", [](LevelBuilder& b) { b.links[0][0].targetRow = 9; }, "outside the board"},
        {"self link", [](LevelBuilder& b) { b.links[0][0] = LevelLink{0, 3, 3, 0, 3, 3}; }, "to itself"},
        {"no colour", [](LevelBuilder& b) { b.colors = {{1, 0}, {2, 0}}; }, "no colour 1-6 has a weight above 0"},
        {"no colour records", [](LevelBuilder& b) { b.colors.clear(); }, "no colour 1-6 has a weight above 0"},
        {"only other kinds", [](LevelBuilder& b) { b.colors = {{30, 50}, {2, -4}}; }, "no colour 1-6 has a weight above 0"},
        {"pool too large",
         [](LevelBuilder& b) { for (int id = 100; id < 140; ++id) b.colors.push_back({id, 32000}); },
         "more than the pool can hold"},
        {"empty link block on a board", [](LevelBuilder& b) { b.linkPresence[1] = 0; }, "link block of slot 1 is empty"},
        {"more goals than the panel shows",
         [](LevelBuilder& b) {
             b.goals.clear();
             for (int i = 0; i <= Level::kMaxTargets; ++i) b.addGoal(10, 100);
         },
         "goal count 9 is more than the 8"},
        // Two cells that feed each other, neither a drop entrance: what is cleared there stays empty.
        {"link ring without an entrance",
         [](LevelBuilder& b) { b.addLink(0, 5, 0, 1, 5, 4).addLink(1, 5, 4, 0, 5, 0); },
         "form a ring with no drop entrance"},
        {"ring over all six boards",
         [](LevelBuilder& b) {
             for (int id = 2; id < 6; ++id) b.addBoard(id, id);
             for (int id = 0; id < 6; ++id) b.addLink(id, 2, 2, (id + 1) % 6, 2, 2);
         },
         "column 2, row 2 of board"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBuilder b = twoBoards();
        c.breakIt(b);
        const Verdict v = loadBytes(b.toBytes());
        EXPECT_FALSE(v.loaded);
        ASSERT_EQ(v.log.size(), 1u);
        EXPECT_NE(v.log[0].find("level_7.bin: "), std::string::npos) << v.log[0];
        EXPECT_NE(v.log[0].find(c.reason), std::string::npos) << v.log[0];
    }
    const Verdict good = loadBytes(twoBoards().toBytes());
    EXPECT_TRUE(good.loaded);
    EXPECT_TRUE(good.log.empty());
}

// Links that chain without closing, a ring through a drop entrance and as many goals as the panel
// shows all load.
TEST(LevelRefusal, LinkChainsRingsThroughEntrancesAndEightGoalsLoad) {
    LevelBuilder b = twoBoards();
    b.addLink(1, 6, 0, 0, 6, 4).addLink(0, 6, 4, 1, 6, 2);   // a chain
    b.addLink(0, 7, 8, 1, 7, 3).addLink(1, 7, 3, 0, 7, 8);   // a ring through board 0's entrance
    b.goals.clear();
    for (int i = 0; i < Level::kMaxTargets; ++i) b.addGoal(1 + i % 6, 10);
    const Verdict v = loadBytes(b.toBytes());
    EXPECT_TRUE(v.loaded);
    EXPECT_TRUE(v.log.empty()) << v.log[0];
}

// The pool may name kinds besides the six colours (an entrance then drops them); weights of 0
// or less add nothing.
TEST(LevelRefusal, OtherKindsInThePoolLoad) {
    LevelBuilder b = twoBoards();
    b.colors = {{1, 50}, {30, 10}, {0, 5}, {3, -4}};
    const Verdict v = loadBytes(b.toBytes());
    EXPECT_TRUE(v.loaded);
    EXPECT_TRUE(v.log.empty());
}

// Counts are signed 16-bit words: a negative one is refused before any record is read.
TEST(LevelRefusal, NegativeCountsAreRefused) {
    const struct {
        size_t offset; // of the count word in a plain level's bytes
        const char* reason;
    } cases[] = {
        {20, "goal count -1"},
        {30, "colour count -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<unsigned char> bytes = LevelBuilder::plain().toBytes();
        bytes[c.offset] = 0xff;
        bytes[c.offset + 1] = 0xff;
        const Verdict v = loadBytes(bytes);
        EXPECT_FALSE(v.loaded);
        ASSERT_EQ(v.log.size(), 1u);
        EXPECT_NE(v.log[0].find(c.reason), std::string::npos) << v.log[0];
    }
}

TEST(LevelRefusal, EveryTruncationIsRefused) {
    const std::vector<unsigned char> whole = twoBoards().toBytes();
    for (size_t n = 0; n < whole.size(); ++n) {
        const Verdict v = loadBytes(std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(n)));
        ASSERT_FALSE(v.loaded) << n;
        ASSERT_EQ(v.log.size(), 1u) << n;
    }
    EXPECT_TRUE(loadBytes(whole).loaded);
}

TEST(LevelRefusal, RandomByteFlipsLoadOrAreRefused) {
    const std::vector<unsigned char> whole = twoBoards().toBytes();
    srand48(20240611);
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<unsigned char> bytes = whole;
        const int flips = 1 + static_cast<int>(lrand48() % 4);
        for (int f = 0; f < flips; ++f) bytes[static_cast<size_t>(lrand48()) % bytes.size()] ^= 1u << (lrand48() % 8);
        const Verdict v = loadBytes(bytes);
        if (!v.loaded) {
            ++refused;
            ASSERT_EQ(v.log.size(), 1u) << i;
        }
    }
    // Flips in the header, counts and ids are refused; flips in cell words load.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 400);
}

TEST(LevelRefusal, MissingFileIsRefused) {
    const Verdict v = loadBytes({});
    EXPECT_FALSE(v.loaded);
    ASSERT_EQ(v.log.size(), 1u);
    EXPECT_NE(v.log[0].find("missing or empty"), std::string::npos);
}

} // namespace
