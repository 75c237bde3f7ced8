// The small data files start-up reads: the sound table, the particle templates and the tutorial
// kinds. Each reader keeps what came before a bad entry and refuses the rest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "quillCore/ParticleDataManager.h"
#include "quillCore/SoundManager.h"
#include "quillCore/TeachDataManager.h"
#include "support/TestEnvironment.h"

namespace {

// Builds a data file in memory for the cases below. A number takes two bytes with the high byte
// first, and a string takes its length as such a number followed by its raw bytes without a
// terminator. Each call returns the object itself, so a whole file can be written as one chained
// expression.
struct Bytes {
    std::string data;
    // Only the low 16 bits survive: 5000 is written as 13 88 in hex and -1 as ff ff, which is how
    // a negative count gets into a file.
    Bytes& i16(int v) {
        data.push_back(static_cast<char>((v >> 8) & 0xff));
        data.push_back(static_cast<char>(v & 0xff));
        return *this;
    }
    // The length goes through i16, so a string must stay below 65536 bytes for its prefix to
    // match.
    Bytes& str(const std::string& s) {
        i16(static_cast<int>(s.size()));
        data += s;
        return *this;
    }
};

struct ReaderCase {
    const char* what;
    Bytes file;
    // The expected result of the read: true only when the whole file was accepted.
    bool complete;
    // Entries that must be there after the read, which can be more than none even when the read
    // fails.
    size_t kept;
};

class StartupDataReadersTest : public ::testing::Test {
protected:
    lftest::TestEnvironment env;
    // The same path is used for every file, so a returned path stands only for the bytes written
    // last.
    std::string put(const Bytes& b) {
        const std::string path = env.writableDir() + "data.bin";
        engine::FileUtils::getInstance()->writeStringToFile(b.data, path);
        return path;
    }
    // Reads each case with `read` (returns complete) and `count` (entries kept).
    void runCases(const std::vector<ReaderCase>& cases, const std::function<bool(const std::string&)>& read,
                  const std::function<size_t()>& count) {
        // One manager reads all the cases in turn without being reset here, so a count also shows
        // whether entries of the previous file were dropped: "none" must give 0 right after "two
        // sounds" gave 2.
        for (const ReaderCase& c : cases) {
            EXPECT_EQ(read(put(c.file)), c.complete) << c.what;
            EXPECT_EQ(count(), c.kept) << c.what;
        }
    }
};

TEST_F(StartupDataReadersTest, SoundTable) {
    qc::SoundManager sound;
    // A refused file may still keep entries. "truncated" promises two sounds but stops after the
    // second id, so the first stays. "bytes after the end" holds one whole entry and two bytes too
    // many, so the read fails with that entry kept.
    runCases(
        {
            {"two sounds", Bytes().i16(2).i16(1).str("music/a.mp3").i16(7).str("music/b.mp3"), true, 2},
            {"none", Bytes().i16(0), true, 0},
            {"count too high", Bytes().i16(5000), false, 0},
            {"negative count", Bytes().i16(-1), false, 0},
            {"truncated", Bytes().i16(2).i16(1).str("music/a.mp3").i16(7), false, 1},
            {"repeated id", Bytes().i16(2).i16(1).str("a.mp3").i16(1).str("b.mp3"), false, 1},
            {"climbs out", Bytes().i16(1).i16(1).str("../secret"), false, 0},
            {"absolute", Bytes().i16(1).i16(1).str("/etc/passwd"), false, 0},
            {"bytes after the end", Bytes().i16(1).i16(1).str("a.mp3").i16(9), false, 1},
        },
        [&](const std::string& p) { return sound.initWithFile(p); }, [&] { return sound.getSoundCount(); });
    // The last case above left a refused table, so the lookups start from a freshly read good one.
    ASSERT_TRUE(sound.initWithFile(put(Bytes().i16(1).i16(3).str("music/c.mp3"))));
    EXPECT_EQ(sound.getSoundFileById(3), "music/c.mp3");
    EXPECT_EQ(sound.getSoundFileById(4), "");
    EXPECT_FALSE(sound.initWithFile("Scene/none.bin"));
}

TEST_F(StartupDataReadersTest, ParticleTemplates) {
    qc::ParticleDataManager particles;
    // The "unsafe file" path begins inside a folder, then steps up twice for one step down, so
    // looking only at its start would not be enough to refuse it.
    runCases(
        {
            {"one", Bytes().i16(1).str("star").str("particle/star.plist"), true, 1},
            {"unnamed", Bytes().i16(1).str("").str("particle/star.plist"), false, 0},
            {"repeated name", Bytes().i16(2).str("a").str("a.plist").str("a").str("b.plist"), false, 1},
            {"unsafe file", Bytes().i16(1).str("a").str("x/../../y.plist"), false, 0},
            {"truncated", Bytes().i16(3).str("a").str("a.plist"), false, 1},
        },
        [&](const std::string& p) { return particles.initWithFile(p); }, [&] { return particles.getTemplateCount(); });
    ASSERT_TRUE(particles.initWithFile(put(Bytes().i16(1).str("star").str("particle/star.plist"))));
    EXPECT_EQ(particles.getParticleFileByName("star"), "particle/star.plist");
    EXPECT_FALSE(particles.addParticleTemplateWithFile("particle/none.plist"));
    // The failed load must leave nothing behind under the file's name.
    EXPECT_EQ(particles.getParticleTemplate("particle/none.plist"), nullptr);
}

TEST_F(StartupDataReadersTest, TeachKindsAndTheirOpeners) {
    qc::TeachDataManager teach;
    runCases(
        {
            {"kind 0", Bytes().i16(1).i16(0).str("instru_1"), true, 1},
            {"kind out of range", Bytes().i16(1).i16(300).str("instru_1"), false, 0},
            {"repeated kind", Bytes().i16(2).i16(0).str("a").i16(0).str("b"), false, 1},
            {"count too high", Bytes().i16(65), false, 0},
        },
        [&](const std::string& p) { return teach.initWithFile(p); }, [&] { return teach.getKindCount(); });
    ASSERT_TRUE(teach.initWithFile(put(Bytes().i16(1).i16(0).str("instru_1"))));
    EXPECT_FALSE(teach.openTeach(0, 2)) << "no opener registered yet";
    std::vector<std::string> opened;
    // The opener receives the form name the table holds for the kind, so the caller of openTeach
    // passes only kind and step. Kind 0 at step 2 is noted as "instru_1:0:2".
    teach.registerTeachType(0, [&](int kind, int step, const std::string& form) {
        opened.push_back(form + ":" + std::to_string(kind) + ":" + std::to_string(step));
        return true;
    });
    EXPECT_TRUE(teach.openTeach(0, 2));
    EXPECT_FALSE(teach.openTeach(1, 0)) << "a kind the table does not have";
    // A single entry also shows that the call for kind 1 did not reach the opener of kind 0.
    EXPECT_EQ(opened, (std::vector<std::string>{"instru_1:0:2"}));
}

} // namespace
