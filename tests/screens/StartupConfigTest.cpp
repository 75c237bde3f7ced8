/*
 * Each test gives the Director a frame size, has StartupConfig work out its screen shape from it
 * through configFor, and checks the answers: the shape type, the form name, and how design rects
 * and sizes map to that screen. The size must be set before init runs, and init is run again for
 * every new size. The desktop sizes are checked without a frame, by passing them straight to
 * classify.
 */
#include "screens/StartupConfig.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "support/TestEnvironment.h"

namespace {

struct ShapeCase {
    float width, height;
    StartupConfig::ResolutonType type;
    const char* what;
};

class StartupConfigTest : public ::testing::Test {
protected:
    lftest::TestEnvironment env;
    // Runs before env is destroyed, so the singleton goes while the engine is still up and no
    // shape carries over to the next test.
    void TearDown() override { StartupConfig::destroyInstance(); }
    StartupConfig* configFor(float w, float h) {
        engine::Director::getInstance()->setFrameSize(w, h);
        StartupConfig* c = StartupConfig::getInstance();
        c->init();
        return c;
    }
};

TEST_F(StartupConfigTest, ClassifiesTheDeviceShapes) {
    const ShapeCase cases[] = {
        {1080.f, 1920.f, StartupConfig::ResolutonType_0, "1.78, a common phone"},
        {540.f, 1080.f, StartupConfig::ResolutonType_2, "exactly twice as high as wide"},
        {1080.f, 2340.f, StartupConfig::ResolutonType_2, "a tall phone"},
        {768.f, 1280.f, StartupConfig::ResolutonType_1, "1.67"},
        {1536.f, 2048.f, StartupConfig::ResolutonType_3, "1.33, a tablet"},
        {1000.f, 1200.f, StartupConfig::ResolutonType_0, "1.2 stays 0"},
        {1000.f, 1700.f, StartupConfig::ResolutonType_0, "1.7 exactly is type 0"},
        {1000.f, 1600.f, StartupConfig::ResolutonType_1, "1.6 exactly is type 1"},
        {1000.f, 1300.f, StartupConfig::ResolutonType_3, "1.3 exactly is type 3"},
        {480.f, 854.f, StartupConfig::ResolutonType_0, "the desktop window"},
    };
    // All rows go through one instance, so init has to replace the former type: the 1.67 row would
    // fail if type 2 were kept from the 1080 x 2340 row before it.
    for (const ShapeCase& c : cases) {
        EXPECT_EQ(configFor(c.width, c.height)->getResolutionType(), c.type) << c.what;
    }
    // No init comes in between, so this reads the state left by the last row, 480 x 854.
    EXPECT_EQ(StartupConfig::getInstance()->getGameFormName(), "battleui_1");
}

TEST_F(StartupConfigTest, DesktopWindowOfEachTypeIsOfThatType) {
    // The bound is fixed at types 0 to 3; a new type needs it raised to be covered.
    for (int t = 0; t < 4; ++t) {
        const auto type = static_cast<StartupConfig::ResolutonType>(t);
        const engine::Size s = StartupConfig::desktopWindowSize(type);
        EXPECT_EQ(StartupConfig::classify(s.width, s.height), type) << "type " << t;
    }
    // The round trip above would accept other sizes of the same shape; this pins the exact one,
    // 854 / 640 = 1.33.
    EXPECT_EQ(StartupConfig::desktopWindowSize(StartupConfig::ResolutonType_3), engine::Size(640.f, 854.f));
}

TEST_F(StartupConfigTest, AdaptiveRectFixedWidthCentresVertically) {
    // 1080 x 2340 (type 2): s = 1.5; the 1280-unit design is 1920 px high, 210 px margin each side.
    StartupConfig* c = configFor(1080.f, 2340.f);
    const engine::Rect r = c->convertToAdaptiveRect(engine::Rect(100.f, 200.f, 300.f, 50.f));
    // The 720-unit width fills the frame (720 * 1.5 = 1080), so x is only scaled: 100 * 1.5.
    EXPECT_FLOAT_EQ(r.origin.x, 150.f);
    EXPECT_FLOAT_EQ(r.origin.y, 210.f + 300.f);
    // Sizes take the scale but never the margin.
    EXPECT_FLOAT_EQ(r.size.width, 450.f);
    EXPECT_FLOAT_EQ(r.size.height, 75.f);
}

TEST_F(StartupConfigTest, AdaptiveRectFixedHeightCentresHorizontally) {
    // 1536 x 2048 (type 3): s = 1.6; the 720-unit design is 1152 px wide, 192 px margin each side.
    StartupConfig* c = configFor(1536.f, 2048.f);
    const engine::Rect r = c->convertToAdaptiveRect(engine::Rect(100.f, 200.f, 300.f, 50.f));
    // Here the margin is on x, (1536 - 1152) / 2 = 192, while 1280 * 1.6 = 2048 fills the height
    // and leaves y without one.
    EXPECT_FLOAT_EQ(r.origin.x, 192.f + 160.f);
    EXPECT_FLOAT_EQ(r.origin.y, 320.f);
    EXPECT_FLOAT_EQ(r.size.width, 480.f);
    EXPECT_FLOAT_EQ(r.size.height, 80.f);
}

TEST_F(StartupConfigTest, AdaptivePosIsHalfTheOverhang) {
    // Fixed width on 1080 x 2340: visible 720 x 1560.
    engine::Vec2 p = configFor(1080.f, 2340.f)->convertToAdaptivePos(engine::Size(800.f, 1600.f));
    // (800 - 720) / 2 = 40, and for y (1600 - 1560) / 2 = 20.
    EXPECT_FLOAT_EQ(p.x, 40.f);
    EXPECT_FLOAT_EQ(p.y, 20.f);
    // Fixed height on 1536 x 2048: visible 960 x 1280.
    p = configFor(1536.f, 2048.f)->convertToAdaptivePos(engine::Size(800.f, 1600.f));
    // Content narrower than the visible area gives a negative value: (800 - 960) / 2.
    EXPECT_FLOAT_EQ(p.x, -80.f);
    EXPECT_FLOAT_EQ(p.y, 160.f);
}

} // namespace
