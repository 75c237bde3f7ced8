// Damaged table files: every truncation and a few hundred random byte changes must load without
// reading out of bounds (the sanitizer build checks that), be refused or read up to the break
// with one log line, and leave records that are safe to use.
#include "TableFixture.h"

#include "engine/base/Log.h"
#include "engine/FileUtils.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/EditorDataManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace rundata_test;

namespace {

// The table set both tests damage. The kind lists include pairs, texts, ints and the rarer codes
// 3, 5, 6 and 9, and the table numbers leave gaps (0, 2, 3, 7, 26), so cuts and byte changes land
// in many different parts of the layout.
tablec::TableSet varied() {
    tablec::TableSet set;
    set[0] = table("Element", {0, 2, 2, 1, 0, 2, 1, 0, 0, 2},
                   {{text("B1"), pair(1, 2), pair(3, 4), num(5), text("s.mp3"), pair(-1, -1), num(1), text("p"),
                     text("red"), pair(7, 8)},
                    {text("B2"), pair(1, 2), pair(3, 5), num(6), text(""), pair(2, 2), num(2), text(""), text("x"),
                     pair(-1, -1)}});
    // One row carries a link, so damage can also fall inside link data, which sweep() then walks.
    set[0].rows[1].links = {{1, 2, 3, 4}};
    set[2] = table("Teach", {1, 2, 2, 0, 4}, {{num(1), pair(1, 1), pair(1, 2), text("hello"), num(0)}});
    set[3] = table("Prop", {2, 2, 1, 1, 1, 5, 6, 3, 3, 0, 9}, {{pair(1, 1), pair(2, 2), num(100), num(270), num(0),
                                                                num(1), num(2), pair(3, 3), pair(4, 4), text("H"), none()}});
    set[7] = table("Bonus", {1, 1, 1, 1, 1, 1}, {{num(0), num(5), num(1), num(0), num(2), num(2)}});
    // The second row has group 9 on purpose: building the effect record also has to cope with a
    // group number it has no place for.
    set[26] = table("NewEffect", {1, 2, 0, 0, 0, 0, 0},
                    {{num(3), pair(1, 1), text("a"), text("b"), text("c"), text("d"), text("e")},
                     {num(9), pair(1, 1), text("a"), text(""), text(""), text(""), text("")}});
    return set;
}

// Every accessor over a range wider than the tables, and every record's look-ups.
void sweep() {
    // The store is swept first and the records second, because the records are built from whatever
    // the store kept.
    auto* s = qc::EditorDataManager::getInstance();
    const int tables = s->getTableCount();
    // Each index runs from one below the first to one past the last. Even when a count is 0, the
    // indexes -1 and 0 are still tried.
    for (int t = -1; t <= tables; ++t)
        for (int r = -1; r <= s->getDataCountByType(t); ++r) {
            for (int c = -1; c <= s->getColumnCount(t); ++c) {
                (void)s->rangeCheck(t, r, c);
                (void)s->getValue<int>(t, r, c);
                (void)s->getString(t, r, c).size();
                (void)s->getVector<int>(t, r, c);
            }
            for (int i = -1; i <= s->getLinkDataCount(t, r); ++i)
                (void)(s->getLinkDataType(t, r, i) + s->getLinkDataIndex(t, r, i) + s->getLinkDataValue1(t, r, i) +
                       s->getLinkDataValue2(t, r, i));
        }
    // Records built for an earlier load would hide the new data, so they are dropped and rebuilt
    // here. The store itself is left alone.
    quill::RunDataManager::destroyInstance();
    auto* m = quill::RunDataManager::getInstance();
    // A fatal failure only leaves sweep(); the calling test goes on with its next round.
    ASSERT_TRUE(m->initDatas());
    auto* el = m->getRunData<quill::RDElementData>(quill::RunDataManager::Index_Element);
    ASSERT_NE(el, nullptr);
    // Comparing addresses shows that the look-up answers the stored entry itself and not a copy of
    // it.
    for (const auto& [kind, e] : el->getElements()) EXPECT_EQ(el->getElementByType(kind), &e);
    auto* bonus = m->getRunData<quill::RDDailyBonusData>(quill::RunDataManager::Index_DailyBonus);
    for (int step = -1; step <= 7; ++step) (void)bonus->getRewards(step);
    auto* teach = m->getRunData<quill::RDTeachData>(quill::RunDataManager::Index_Teach);
    for (int scene = 0; scene < 2; ++scene)
        for (int i = -1; i <= int(teach->getTeachData(quill::SceneType(scene)).size()); ++i)
            (void)teach->getTeachElementByType(quill::SceneType(scene), i);
}

class EditorDataRobustnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        qc::EditorDataManager::destroyInstance();
        quill::RunDataManager::destroyInstance();
    }
    void TearDown() override {
        qc::EditorDataManager::destroyInstance();
        quill::RunDataManager::destroyInstance();
    }
};

TEST_F(EditorDataRobustnessTest, EveryTruncationIsReadUpToTheBreakAndLoggedOnce) {
    const auto full = bytesOf(varied());
    // Length 0, an empty file, is included and the full length is not; the whole file is loaded
    // after the loop and must succeed.
    for (size_t len = 0; len < full.size(); ++len) {
        SCOPED_TRACE(len);
        std::vector<unsigned char> cut(full.begin(), full.begin() + static_cast<long>(len));
        // The capture covers the load alone. It ends before sweep(), whose rebuild of the records
        // may log lines of its own that would upset the count.
        engine::logStartCapture();
        // One store instance takes all the cuts in turn, so every load but the first also meets
        // whatever the one before it left behind.
        EXPECT_FALSE(qc::EditorDataManager::getInstance()->initGameDataWithBytes(cut, "cut.bin"));
        const auto lines = engine::logStopCapture();
        // This has to be fatal, since lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("cut.bin"), std::string::npos);
        sweep();
        // Only whole rows survive: a kept text is always one that was written.
        const std::string& first = qc::EditorDataManager::getInstance()->getString(0, 0, 0);
        EXPECT_TRUE(first.empty() || first == "B1") << first;
    }
    EXPECT_TRUE(qc::EditorDataManager::getInstance()->initGameDataWithBytes(full, "full.bin"));
}

TEST_F(EditorDataRobustnessTest, RandomByteChangesNeverReadOutOfBounds) {
    std::vector<std::vector<unsigned char>> bases = {bytesOf(varied())};
    const auto content = engine::FileUtils::getInstance()->getDataFromFile(LANTERNFALL_RESOURCES "/gamedata.bin");
    // An empty base must stay out: the position below is taken modulo bytes.size(), which would be
    // a division by zero.
    if (!content.empty()) bases.push_back(content);
    // The fixed seed gives the same changes in each run, so a failing round can be repeated.
    srand48(20240611);
    for (const auto& base : bases) {
        for (int round = 0; round < 300; ++round) {
            std::vector<unsigned char> bytes = base;
            // lrand48() % 4 gives 0 to 3, so a round makes one to four changes. They may hit the
            // same byte twice or write the value already there, which is why a round may still
            // load completely.
            const int changes = 1 + static_cast<int>(lrand48() % 4);
            for (int k = 0; k < changes; ++k)
                bytes[static_cast<size_t>(lrand48()) % bytes.size()] = static_cast<unsigned char>(lrand48() & 0xff);
            engine::logStartCapture();
            const bool whole = qc::EditorDataManager::getInstance()->initGameDataWithBytes(bytes, "flipped.bin");
            const auto lines = engine::logStopCapture();
            // A complete read is silent; anything else says so once, naming the file (group
            // errors in the new-effect table may add their own lines afterwards).
            if (!whole) {
                ASSERT_GE(lines.size(), 1u);
                EXPECT_NE(lines[0].find("flipped.bin"), std::string::npos) << lines[0];
            } else {
                EXPECT_TRUE(lines.empty());
            }
            // The lines logged during the sweep are collected and dropped; nothing is checked
            // about them.
            engine::logStartCapture();
            sweep();
            engine::logStopCapture();
        }
    }
}

} // namespace
