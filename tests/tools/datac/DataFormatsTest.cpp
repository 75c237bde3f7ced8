/*
 * Compiles small text tables to their binary form and dumps them back, for each of four kinds. One
 * compiled table is then written to disk and loaded by the game's own sound manager, which shows
 * that the tool and the game agree on the bytes. Bad sources must be refused with the number of
 * the offending line.
 */
#include "DataFormats.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/FileUtils.h"
#include "quillCore/SoundManager.h"
#include "support/TestEnvironment.h"

namespace {

TEST(DataFormats, RoundTripEveryKindAndTheGameReadsIt) {
    struct Case {
        const char* kind;
        const char* source;
    } cases[] = {
        {"sounds", "1 music/a.mp3\n20 sounds/b.mp3\n"},
        {"particles", "stars particle/stars.plist\n"},
        {"teach", "0 instru_1\n"},
        {"questvar", "system version 232\nquest -5 7\nquest flag -2147483648\n"},
    };
    for (const Case& c : cases) {
        const datac::Format* format = datac::findFormat(c.kind);
        ASSERT_NE(format, nullptr) << c.kind;
        std::string bytes, text, error;
        ASSERT_TRUE(datac::compile(*format, c.source, &bytes, &error)) << c.kind << ": " << error;
        ASSERT_TRUE(datac::dump(*format, bytes, &text, &error)) << c.kind << ": " << error;
        // Exact equality works because the sources are already written the way dump prints them,
        // down to spacing and the last newline.
        EXPECT_EQ(text, c.source) << c.kind;
        // Without its last byte the data must be refused, not read as a shorter table.
        bytes.pop_back();
        EXPECT_FALSE(datac::dump(*format, bytes, &text, &error)) << c.kind << " cut short";
    }

    // Constructing this resets the engine, so FileUtils is fetched only afterwards and the file
    // goes to a directory deleted at the end.
    lftest::TestEnvironment env;
    std::string bytes, error;
    ASSERT_TRUE(datac::compile(*datac::findFormat("sounds"), cases[0].source, &bytes, &error));
    const std::string path = env.writableDir() + "music.bin";
    engine::FileUtils::getInstance()->writeStringToFile(bytes, path);
    qc::SoundManager sound;
    EXPECT_TRUE(sound.initWithFile(path));
    EXPECT_EQ(sound.getSoundFileById(20), "sounds/b.mp3");
}

TEST(DataFormats, BadSourcesNameTheirLine) {
    struct Case {
        const char* kind;
        const char* source;
        const char* error;
    } cases[] = {
        {"sounds", "1 a.mp3\nx b.mp3\n", "line 2"},
        {"sounds", "# comment\n1 ../up.mp3\n", "line 2"},
        {"sounds", "1\n", "line 1"},
        {"teach", "70000 instru_1\n", "line 1"},
        {"questvar", "global a 1\n", "line 1: unknown section"},
    };
    for (const Case& c : cases) {
        std::string bytes, error;
        EXPECT_FALSE(datac::compile(*datac::findFormat(c.kind), c.source, &bytes, &error)) << c.source;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
