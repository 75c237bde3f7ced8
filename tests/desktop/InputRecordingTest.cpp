// Recordings: the reader refuses every broken file whole, and what the recorder writes reads back
// to the same inputs, coordinates bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "InputRecording.h"
#include "engine/base/Log.h"
#include "support/TestEnvironment.h"

using engine::sdl::InputEvent;

namespace {
// A valid four-line header, which the cases below extend with input lines. It must stay valid, or
// they would be refused for the header and not for the fault they name.
const std::string kHead = "lanternfall-input 1\nseed 42\nclock 1700000000000000\nlevel 3\n";

TEST(InputRecordingTest, ReadsAWholeRecording) {
    // The text also carries what the reader must tolerate: a CRLF line end, a blank line and two
    // inputs in the same frame 12.
    InputRecording r;
    std::string why;
    ASSERT_TRUE(r.parse(kHead + "10 began 0 100.5 200.25\r\n\n12 moved 0 150 200\n12 ended 0 150 200\n30 back\n"
                                "31 background\n40 foreground\nend 50\n",
                        &why))
        << why;
    EXPECT_EQ(r.seed, 42);
    EXPECT_EQ(r.clockMicros, 1700000000000000LL);
    EXPECT_EQ(r.level, 3);
    EXPECT_EQ(r.endFrame, 50u);
    // Six input lines make six events: the blank line and the end line add none. This is an ASSERT
    // because the checks below index into the vector.
    ASSERT_EQ(r.events.size(), 6u);
    EXPECT_EQ(r.events[0].frame, 10u);
    EXPECT_EQ(r.events[0].event.kind, InputEvent::Kind::TOUCH_BEGAN);
    EXPECT_FLOAT_EQ(r.events[0].event.location.y, 200.25f);
    EXPECT_EQ(r.events[3].event.kind, InputEvent::Kind::BACK_KEY);
    EXPECT_EQ(r.events[5].event.kind, InputEvent::Kind::FOREGROUND);
}

TEST(InputRecordingTest, RefusesBrokenFiles) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Several cases sit just past a limit that the round-trip test below shows accepted: seed
    // 2147483648 against 2147483647, touch id 10 against 9.
    const Case cases[] = {
        {"empty", ""},
        {"wrong magic", "lanternfall-input 2\nseed 1\nclock 0\nlevel 1\nend 0\n"},
        {"seed out of range", "lanternfall-input 1\nseed 2147483648\nclock 0\nlevel 1\nend 0\n"},
        {"negative clock", "lanternfall-input 1\nseed 1\nclock -5\nlevel 1\nend 0\n"},
        // The replay adds frame times to it: a clock near the int64 limit would overflow.
        {"clock past year 9999", "lanternfall-input 1\nseed 1\nclock 9223372036854775807\nlevel 1\nend 0\n"},
        {"level 0", "lanternfall-input 1\nseed 1\nclock 0\nlevel 0\nend 0\n"},
        {"header out of order", "lanternfall-input 1\nclock 0\nseed 1\nlevel 1\nend 0\n"},
        {"no end line", kHead + "10 began 0 1 2\n"},
        {"frames going back", kHead + "10 began 0 1 2\n9 ended 0 1 2\nend 20\n"},
        {"end before last input", kHead + "10 began 0 1 2\nend 9\n"},
        {"unknown input", kHead + "10 wiggle 0 1 2\nend 20\n"},
        {"touch id too big", kHead + "10 began 10 1 2\nend 20\n"},
        {"coordinate not a number", kHead + "10 began 0 nan 2\nend 20\n"},
        {"coordinate too far", kHead + "10 began 0 1e9 2\nend 20\n"},
        {"trailing text on a number", kHead + "10 began 0 1.5x 2\nend 20\n"},
        {"missing coordinate", kHead + "10 began 0 1\nend 20\n"},
        {"arguments on a key", kHead + "10 back 3\nend 20\n"},
        {"text after the end", kHead + "end 20\n21 back\n"},
        {"line too long", kHead + std::string(300, '1') + "\nend 20\n"},
    };
    for (const Case& c : cases) {
        InputRecording r;
        // No case text gives level 77 (kHead has 3, the others 1 or 0), so a parser that stored
        // header values before finding the fault would show here.
        r.level = 77;
        std::string why;
        EXPECT_FALSE(r.parse(c.text, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(r.level, 77) << c.what << ": a refused file changes nothing";
    }
}

TEST(InputRecordingTest, RecorderWritesWhatTheReaderReads) {
    const std::string dir = lftest::TestEnvironment::makeTempDir("recording");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "run.rec";
    // Neither value has a short exact decimal form, so a writer that prints too few digits fails
    // the exact EXPECT_EQ checks on x and y below.
    const float x = 0.1f + 1.f / 3.f, y = 1234.56789f;
    {
        // The block destroys the recorder before load() reads the same path back.
        InputRecorder rec;
        ASSERT_TRUE(rec.open(path, 2147483647L, 5, 110));
        InputEvent e;
        e.kind = InputEvent::Kind::TOUCH_BEGAN;
        e.location = engine::Vec2(x, y);
        rec.add(0, e);
        // The event is reused, so the ended touch keeps the location of the began one; only the
        // kind and the touch id change.
        e.kind = InputEvent::Kind::TOUCH_ENDED;
        e.touchId = 9;
        rec.add(7, e);
        InputEvent back;
        back.kind = InputEvent::Kind::BACK_KEY;
        // A second input in frame 7: equal frames are allowed, only going back is refused, and the
        // two must read back in the order they were added.
        rec.add(7, back);
        // The end frame may not lie before the last input, here 7, or the reader would refuse the
        // file.
        rec.finish(8);
    }
    InputRecording r;
    ASSERT_TRUE(r.load(path));
    EXPECT_EQ(r.seed, 2147483647L);
    EXPECT_EQ(r.clockMicros, 5);
    EXPECT_EQ(r.level, 110);
    EXPECT_EQ(r.endFrame, 8u);
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0].event.location.x, x);
    EXPECT_EQ(r.events[0].event.location.y, y);
    EXPECT_EQ(r.events[1].event.touchId, 9);
    EXPECT_EQ(r.events[2].event.kind, InputEvent::Kind::BACK_KEY);
    lftest::TestEnvironment::removeDir(dir);
}

TEST(InputRecordingTest, MissingFileIsRefusedWithALogLine) {
    InputRecording r;
    engine::logStartCapture();
    EXPECT_FALSE(r.load("/nonexistent/lanternfall.rec"));
    auto lines = engine::logStopCapture();
    // Capture spans only the load() call, so the single line is its own. The ASSERT also guards
    // lines[0] against an empty vector.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/lanternfall.rec"), std::string::npos);
}

} // namespace
