// Hostile files against every reader of outside data: each is answered (loaded or refused) while
// holding at most a small multiple of the file's size, or the reader's documented cap. The files
// are the shapes that used to cost gigabytes: a 2-byte index copying a long name, columns that
// store nothing but cost a cell in every row, counts far beyond the bytes behind them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationMeter.h"
#include "board/grid/Level.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "quillCore/AnimationSetData.h"
#include "quillCore/EditorDataReader.h"
#include "quillCore/InputStream.h"
#include "quillCore/ParticleGroupData.h"
#include "quillCore/SkeletonData.h"
#include "quillCore/UIFormDataReader.h"
#include "support/LevelBuilder.h"
#ifdef LANTERNFALL_HAVE_DESKTOP
#include "InputRecording.h"
#endif

namespace {

using readertest::AllocationMeter;
using Bytes = std::vector<unsigned char>;

// Big-endian words, as the game's binary formats are written.
struct Writer {
    Bytes b;
    Writer& u8(int v) { b.push_back(static_cast<unsigned char>(v)); return *this; }
    Writer& i16(int v) { return u8(v >> 8).u8(v); }
    Writer& i32(int v) { return i16(v >> 16).i16(v); }
    Writer& raw(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
    Writer& str(const std::string& s) { return i16(static_cast<int>(s.size())).raw(s); }
};

constexpr size_t kPerByte = 64; // what a reader may hold per byte of its file, at most

class ReaderMemory : public ::testing::Test {
protected:
    void SetUp() override { engine::logSetLevel(engine::LogLevel::Error); }
    void TearDown() override { engine::logSetLevel(engine::LogLevel::Debug); }
};

TEST_F(ReaderMemory, SceneConfigFramesCopyingALongNameStopAtTheCap) {
    // One 30,000-byte frame name, then 128 animations of 1024 frames that all name it: 290 KB
    // that would copy the name 131,072 times (3.9 GB).
    Writer w;
    w.raw("LFAS").i16(1).i16(1).str(std::string(30000, 'f')).i16(1).str("set").i16(-1).i16(128);
    for (int a = 0; a < 128; ++a) {
        w.i16(10).i16(1024);
        for (int f = 0; f < 1024; ++f) w.i16(0);
    }
    std::vector<qc::AnimationSetData> sets;
    std::string error;
    AllocationMeter meter;
    {
        qc::InputStream in = qc::InputStream::fromBytes(w.b);
        EXPECT_FALSE(qc::AnimationSetFormat::read(in, sets, error));
    }
    EXPECT_NE(error.find("MiB of names"), std::string::npos) << error;
    EXPECT_LT(meter.peakBytes(), qc::AnimationSetFormat::kMaxFrameBytes + kPerByte * w.b.size());
}

TEST_F(ReaderMemory, FormElementsCopyingALongStringStopAtTheCap) {
    // A small form first, then one 30,000-byte string named as picture, second picture, text and
    // font by 2,000 elements: 100 KB that would copy the string 8,000 times (240 MB) per form.
    auto element = [](Writer& w, const std::string& name, int stringIndex) {
        w.str(name).str("");
        const int values[qc::UIFormDataReader::kValueCount] = {
            22, 0, 0, 10, 10, 50, 50, 0, 1, stringIndex, stringIndex, stringIndex, stringIndex, 24,
            255, 255, 255, 255, 100, 0, 0, -1};
        for (int v : values) w.i16(v);
    };
    Writer w;
    w.i16(1).str(std::string(30000, 's')).i16(0).i16(3);
    w.i16(1).str("small_1");
    element(w, "e", -1);
    for (int f = 0; f < 2; ++f) {
        w.i16(qc::UIFormDataReader::kMaxElements).str("big_" + std::to_string(f));
        for (int e = 0; e < qc::UIFormDataReader::kMaxElements; ++e) element(w, "e" + std::to_string(e), 0);
    }
    qc::UIFormFile file;
    AllocationMeter meter;
    {
        qc::InputStream in = qc::InputStream::fromBytes(w.b);
        EXPECT_TRUE(qc::UIFormDataReader::read(in, "uiform.bin", &file)) << "the form before the break is kept";
    }
    EXPECT_EQ(file.formOrder, std::vector<std::string>{"small_1"});
    EXPECT_LT(meter.peakBytes(), qc::UIFormDataReader::kMaxTextBytes + kPerByte * w.b.size());
}

TEST_F(ReaderMemory, TableColumnsThatStoreNothingCostNoCells) {
    // A schema of 32,767 columns of kind 7 (stores nothing), then 32,767 rows of 4 bytes each.
    Writer w;
    w.i16(1).str("t").i16(32767);
    for (int c = 0; c < 32767; ++c) w.i16(7).i16(0);
    w.i16(0).i16(32767);
    for (int r = 0; r < 32767; ++r) w.i16(0).i16(32767);
    qc::EditorData data;
    std::string error;
    AllocationMeter meter;
    qc::InputStream in = qc::InputStream::fromBytes(w.b);
    EXPECT_EQ(qc::EditorDataReader::read(in, data, error), qc::EditorDataReader::Result::Complete) << error;
    EXPECT_EQ(data.tables.at(0).rows.size(), 32767u);
    EXPECT_LT(meter.peakBytes(), kPerByte * w.b.size());
}

TEST_F(ReaderMemory, LevelFilesStayWithinThePoolCapAndTheirSize) {
    engine::AutoreleasePool pool;
    struct Case {
        const char* name;
        LevelBuilder level;
    };
    LevelBuilder bigPool = LevelBuilder::plain();
    for (int kind = 20; kind < 52; ++kind) bigPool.addColor(kind, 32767); // the largest pool allowed
    LevelBuilder manyGoals = LevelBuilder::plain();
    for (int i = 0; i < 16000; ++i) manyGoals.addGoal(10, 1000);
    LevelBuilder sixBoards = LevelBuilder::plain();
    for (int id = 1; id < 6; ++id) sixBoards.addBoard(id, id).entrancesAlongTop();
    for (int i = 0; i < 30000; ++i) sixBoards.addLink(0, i % 9, (i / 9) % 9, 1 + i % 5, i % 9, 8 - (i / 9) % 9);
    const Case cases[] = {{"largest pool", bigPool}, {"16,000 goals", manyGoals}, {"six boards, 30,000 links", sixBoards}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.level.toBytes();
        AllocationMeter meter;
        {
            qc::InputStream in = qc::InputStream::fromBytes(bytes);
            Level level;
            level.initWithLevelNumber(1, in);
        }
        // Six boards of nodes and cells are a fixed cost of their own.
        EXPECT_LT(meter.peakBytes(), 5 * Level::kMaxPoolSize + kPerByte * bytes.size() + (size_t{4} << 20));
    }
}

TEST_F(ReaderMemory, PropertyListsHoldASmallMultipleOfTheirText) {
    engine::AutoreleasePool pool;
    std::string wide = "<plist><dict><key>frames</key><dict>";
    for (int i = 0; i < 4000; ++i)
        wide += "<key>f" + std::to_string(i) + "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>";
    wide += "</dict><key>duration</key><real>1e300</real><key>maxParticles</key><real>1e300</real></dict></plist>";
    std::string deep;
    for (int i = 0; i < 60; ++i) deep += "<array>";
    for (int i = 0; i < 20000; ++i) deep += "<true/>";
    for (int i = 0; i < 60; ++i) deep += "</array>";
    for (const std::string* text : {&wide, &deep}) {
        AllocationMeter meter;
        {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithText(*text, "memory/sheet.plist");
            engine::RefPtr<engine::ParticleSystem> system(new engine::ParticleSystem());
            system->release();
            system->initWithText(*text, "memory/particles.plist");
            engine::SpriteFrameCache::destroyInstance();
        }
        EXPECT_LT(meter.peakBytes(), kPerByte * text->size());
    }
}

// Headers that promise the most records the formats allow, then end: nothing is sized before the
// bytes are there.
TEST_F(ReaderMemory, EffectFilesPromisingTheMostRecordsStaySmall) {
    Writer groups;
    groups.raw("LFPG").i16(1).i16(qc::ParticleGroupFormat::kMaxGroups).str("g").i16(64);
    Writer skeletons;
    skeletons.raw("LFSK").i16(1).i16(qc::SkeletonFormat::kMaxSkeletons).str("s").i16(256);
    Writer scenes;
    scenes.raw("LFAS").i16(1).i16(32767).str("x");
    AllocationMeter meter;
    std::string error;
    {
        qc::InputStream in = qc::InputStream::fromBytes(groups.b);
        std::vector<qc::ParticleGroupData> out;
        EXPECT_FALSE(qc::ParticleGroupFormat::read(in, out, error));
    }
    {
        qc::InputStream in = qc::InputStream::fromBytes(skeletons.b);
        std::vector<qc::SkeletonData> out;
        EXPECT_FALSE(qc::SkeletonFormat::read(in, out, error));
    }
    {
        qc::InputStream in = qc::InputStream::fromBytes(scenes.b);
        std::vector<qc::AnimationSetData> out;
        EXPECT_FALSE(qc::AnimationSetFormat::read(in, out, error));
    }
    EXPECT_LT(meter.peakBytes(), size_t{2} << 20);
}

#ifdef LANTERNFALL_HAVE_DESKTOP
TEST_F(ReaderMemory, RecordingsHoldASmallMultipleOfTheirText) {
    std::string text = "lanternfall-input 1\nseed 1\nclock 0\nlevel 1\n";
    for (int i = 0; i < 40000; ++i) text += std::to_string(i) + " back\n";
    text += "end 40000\n";
    AllocationMeter meter;
    {
        InputRecording r;
        std::string why;
        EXPECT_TRUE(r.parse(text, &why)) << why;
    }
    EXPECT_LT(meter.peakBytes(), kPerByte * text.size());
}
#endif

} // namespace
