// The desktop command line: what it accepts, and that a bad one is refused naming the option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "engine/backend/sdl/FrameLoop.h"

namespace {

// Checks that a command line either fills the fields of DesktopOptions or is refused with an error
// naming the option, and that FrameLoop sums up its samples by nearest rank. The helper puts a
// program name in front, as argv[0], so the cases list only the options.
bool parse(std::vector<const char*> args, DesktopOptions* out, std::string* error) {
    args.insert(args.begin(), "lanternfall-desktop");
    return out->parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(DesktopOptionsTest, AcceptsEveryOption) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--resources", "/r", "--level", "12", "--headless", "--record", "a.rec", "--screenshot",
                       "30:/tmp/a:b.png", "--screenshot", "60:b.png", "--frames", "90", "--bench-frames", "40",
                       "--print-board"},
                      &o, &error))
        << error;
    EXPECT_EQ(o.resources, "/r");
    EXPECT_EQ(o.level, 12);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.recordFile, "a.rec");
    // A repeated --screenshot adds to the list instead of replacing the earlier one.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 30u);
    // Only the first colon splits frame from path, so the path may hold colons itself.
    EXPECT_EQ(o.screenshots[0].path, "/tmp/a:b.png");
    EXPECT_EQ(o.frames, 90u);
    EXPECT_EQ(o.benchFrames, 40u);
    EXPECT_TRUE(o.printBoard);
}

TEST(DesktopOptionsTest, RefusesBadCommandLines) {
    struct Case {
        std::vector<const char*> args;
        const char* named;  // the error names this
    };
    // Numbers must be whole, in range and without trailing characters: the twenty-digit one
    // exceeds 64 bits. Screenshot frames start at 1, and recording excludes replaying.
    const Case cases[] = {
        {{"--level"}, "--level"},
        {{"--level", "0"}, "--level"},
        {{"--level", "-3"}, "--level"},
        {{"--level", "7x"}, "--level"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--bench-frames", ""}, "--bench-frames"},
        {{"--screenshot", "30"}, "--screenshot"},
        {{"--screenshot", "0:a.png"}, "--screenshot"},
        {{"--screenshot", "30:"}, "--screenshot"},
        {{"--record", "a", "--replay", "b"}, "--record"},
        {{"--fullscreen"}, "--fullscreen"},
    };
    for (const Case& c : cases) {
        DesktopOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, &o, &error)) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

TEST(FrameLoopTest, DistributionUsesNearestRank) {
    std::vector<double> samples;
    // Fed in falling order, so the result depends on sorting. With the values 1 to 100 each rank
    // equals its value: p90 is the 90th, and the median is 50, not an interpolated 50.5.
    for (int i = 100; i >= 1; --i) samples.push_back(i);
    auto d = engine::sdl::FrameLoop::distribution(samples);
    EXPECT_EQ(d.count, 100u);
    EXPECT_DOUBLE_EQ(d.median, 50.0);
    EXPECT_DOUBLE_EQ(d.p90, 90.0);
    EXPECT_DOUBLE_EQ(d.p99, 99.0);
    EXPECT_DOUBLE_EQ(d.max, 100.0);
    EXPECT_EQ(engine::sdl::FrameLoop::distribution({}).count, 0u);
}

} // namespace
