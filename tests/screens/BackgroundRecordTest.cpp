/*
 * Sends the app to the background and back on a fixed clock, then reads what ADs recorded. An
 * entry less than a second after the recorded time is a quick return and leaves that time alone; a
 * later one replaces it. A frame must run after the return to the foreground, because the
 * background flag is cleared there.
 */
#include "StartupFixture.h"

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GameClock.h"
#include "platform/ADs.h"

namespace {

class BackgroundRecordTest : public StartupFixture {
protected:
    void SetUp() override {
        launch();
        engine::GameClock::setFixed(1000250000LL); // 1000.25 s
    }
    // Searches the whole log, so a match proves that the call happened, not when or how often.
    static bool recorded(const std::string& call) {
        for (const std::string& c : engine::AudioEngine::recordedCalls())
            if (c == call) return true;
        return false;
    }
};

TEST_F(BackgroundRecordTest, TwoEntriesWithinASecondSetQuickReturnAndKeepTheFirstTime) {
    ADs* ads = ADs::getInstance();
    engine::Director* director = engine::Director::getInstance();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(recorded("pauseAll"));
    EXPECT_DOUBLE_EQ(ads->getAdMark(), 1000.25);
    EXPECT_FALSE(ads->isQuickReturn());
    EXPECT_TRUE(ads->hasWentToBackground());

    app->applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_TRUE(recorded("resumeAll"));
    EXPECT_TRUE(ads->hasWentToBackground()) << "the return runs on the engine thread, in the next step";
    frames.step(1);
    EXPECT_FALSE(ads->hasWentToBackground());

    engine::GameClock::advance(700000); // 0.7 s later
    app->applicationDidEnterBackground();
    EXPECT_TRUE(ads->isQuickReturn());
    EXPECT_DOUBLE_EQ(ads->getAdMark(), 1000.25) << "the second entry must not move the recorded time";
}

TEST_F(BackgroundRecordTest, EntriesASecondApartMoveTheMark) {
    ADs* ads = ADs::getInstance();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    frames.step(1);
    // Exactly one second: the limit itself is no longer quick, so the mark moves from 1000.25 to
    // 1001.25.
    engine::GameClock::advance(1000000);
    app->applicationDidEnterBackground();
    EXPECT_FALSE(ads->isQuickReturn());
    EXPECT_DOUBLE_EQ(ads->getAdMark(), 1001.25);
}

} // namespace
