// The desktop host as a player meets it, headless: purchases answered by the player's button or
// by a script, advertisements with their countdown on screen, configuration values from the
// settings file, and the script commands of the UI driver.
#include <gtest/gtest.h>

#include "DesktopHost.h"
#include "DesktopHostOverlay.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/ADs.h"
#include "platform/HostBridge.h"
#include "platform/Network.h"
#include "platform/QuillSDK.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

namespace {

using lftest::FrameStepper;
using lftest::TestEnvironment;

// Runs a DesktopHost over an empty scene and logs what comes back through the QuillSDK callbacks
// as text lines, so that a test compares the order of the answers as well as their content. A test
// asks through HostBridge, lets time pass with the frame stepper or taps a button of the overlay,
// then checks the log and whether the overlay has gone. The configuration parser and the script
// grammar are tested outside the fixture, since they need no started host.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        host.start(env.resourceDir(), [this] { ++quits; });
        // The callbacks are static members, so each test sets them again to write into its own
        // fixture's list.
        QuillSDK::paymentCallback_ = [this](int status, int payId) {
            answers.push_back("pay " + std::to_string(payId) + " status " + std::to_string(status));
        };
        // The flag is dropped: the log tells that a reward came and for which id, not the flag's
        // value.
        QuillSDK::rewardAdCallback_ = [this](bool, int id) { answers.push_back("reward " + std::to_string(id)); };
        QuillSDK::adshowdCallback_ = [this](int kind, const std::string& tag) {
            answers.push_back("shown " + std::to_string(kind) + " " + tag);
        };
        QuillSDK::adclosedCallback_ = [this](int kind, const std::string& tag) {
            answers.push_back("closed " + std::to_string(kind) + " " + tag);
        };
    }
    void TearDown() override { host.stop(); }

    // Needs an overlay on screen. The frame after the tap lets the answer arrive before the caller
    // checks for it.
    void tapButton(size_t i) {
        ASSERT_NE(host.overlay(), nullptr);
        frames.tap(host.overlay()->getButtonCentre(i));
        frames.step(1);
    }

    // Declared before the host, so it is built first and destroyed last.
    TestEnvironment env;
    FrameStepper frames;
    DesktopHost host;
    std::vector<std::string> answers;
    int quits = 0;
};

TEST_F(DesktopHostTest, APurchaseSucceedsFailsOrIsCancelledByThePlayersButton) {
    const struct {
        size_t button;
        int status;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    // One host serves all three rounds, so the log is emptied each time and the question must be
    // gone before the next purchase.
    for (const auto& c : cases) {
        answers.clear();
        HostBridge::pay(7);
        ASSERT_NE(host.overlay(), nullptr);
        EXPECT_EQ(host.overlay()->getTitle(), "Buy item 7?");
        // Thirty frames without a touch must not answer the purchase by themselves.
        frames.step(30);
        EXPECT_TRUE(answers.empty()) << "the question waits for the player";
        tapButton(c.button);
        EXPECT_EQ(host.overlay(), nullptr);
        EXPECT_EQ(answers, (std::vector<std::string>{"pay 7 status " + std::to_string(c.status)}));
    }
}

TEST_F(DesktopHostTest, AScriptedPurchaseAnswersWithoutAsking) {
    EXPECT_TRUE(host.handleScriptCommand("host purchase fail"));
    HostBridge::pay(3);
    EXPECT_EQ(host.overlay(), nullptr);
    HostBridge::pay(4); // the script covered one purchase only
    frames.step(1);
    // Only item 3 is in the log after a further frame, so item 4 is still waiting for its button.
    EXPECT_EQ(answers, (std::vector<std::string>{"pay 3 status 1"}));
    tapButton(0);
    EXPECT_EQ(answers.back(), "pay 4 status 0");
}

TEST_F(DesktopHostTest, ARewardedVideoCountsDownOnScreenAndThenRewards) {
    HostBridge::showRewardAd("freevideo", 1);
    ASSERT_NE(host.overlay(), nullptr);
    EXPECT_EQ(host.overlay()->getCountdownText(), "5");
    frames.stepSeconds(1.0);
    EXPECT_EQ(host.overlay()->getCountdownText(), "4");
    frames.stepSeconds(4.0);
    // The countdown started at 5 and 1 + 4 seconds have passed; one more frame lets the closing go
    // through.
    frames.step(1);
    EXPECT_EQ(host.overlay(), nullptr);
    // The reward is reported before the closing.
    EXPECT_EQ(answers, (std::vector<std::string>{"shown 1 freevideo", "reward 1", "closed 1 freevideo"}));
}

TEST_F(DesktopHostTest, AVideoClosedEarlyOrScriptedToCancelEarnsNothing) {
    HostBridge::showRewardAd("freevideo", 1);
    // Two of the five seconds, so the close button is tapped before the reward is earned.
    frames.stepSeconds(2.0);
    tapButton(0); // "Close"
    EXPECT_EQ(answers, (std::vector<std::string>{"shown 1 freevideo", "closed 1 freevideo"}));

    answers.clear();
    EXPECT_TRUE(host.handleScriptCommand("host video cancel"));
    HostBridge::showRewardAd("freevideo", 2);
    frames.step(1);
    // A scripted video opens no screen, hence no "shown" line. The 1 is the advertisement's kind,
    // not the id 2 asked for.
    EXPECT_EQ(answers, (std::vector<std::string>{"closed 1 freevideo"}));
}

// The whole path of a free video: the game's loading countdown, the host's ready answer, the
// video, and the reward back on the game's callback.
TEST_F(DesktopHostTest, TheGamesFreeVideoPlaysThroughTheDesktopHost) {
    EXPECT_TRUE(host.handleScriptCommand("host video finish"));
    ADs::getInstance()->showRewardADWithLoading("freevideo", -1);
    // This covers the loading countdown only; the script answers the video, so its five seconds
    // are not waited for.
    frames.stepSeconds(2.0);
    frames.step(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"reward -1", "closed 1 freevideo"}));
}

TEST_F(DesktopHostTest, AFullScreenAdvertisementCountsDownAndCloses) {
    HostBridge::showFullAd("passlevel");
    ASSERT_NE(host.overlay(), nullptr);
    EXPECT_EQ(host.overlay()->getTitle(), "Advertisement: passlevel");
    EXPECT_EQ(host.overlay()->getCountdownText(), "3");
    HostBridge::showFullAd("start"); // the screen is busy
    frames.stepSeconds(3.0);
    frames.step(1);
    EXPECT_EQ(host.overlay(), nullptr);
    // The second request was dropped, not queued: "start" appears nowhere. Kind 0 is the
    // full-screen advertisement, where the rewarded video reports 1.
    EXPECT_EQ(answers, (std::vector<std::string>{"shown 0 passlevel", "closed 0 passlevel"}));
}

TEST_F(DesktopHostTest, ConfigurationComesFromTheSettingsFile) {
    EXPECT_EQ(HostBridge::getConfig(1), "lanternfall-desktop");
    EXPECT_EQ(HostBridge::getConfig(11), "desktop-player");
    EXPECT_EQ(HostBridge::getConfig(2), "") << "left empty in the file";
    EXPECT_EQ(HostBridge::getConfig(5), "") << "not in the file";
    EXPECT_EQ(Network::getInstance()->getLanguage(), "en") << "read at start";
    EXPECT_TRUE(HostBridge::hasRewardAd("freevideo"));
    EXPECT_FALSE(HostBridge::hasNotch());
    // Reaches the function given to start(), which counts the calls.
    HostBridge::onQuit();
    EXPECT_EQ(quits, 1);
}

TEST(DesktopHostConfigTest, BadLinesAreRefusedAndTheRestKept) {
    DesktopHostConfig config;
    const int refused = config.parse("# comment\n\n1 = A\n 11=U  \nx = 3\n= 4\n0 = zero\n1001 = big\n9 9 = v\n"
                                     "6 = \xC0\xAF\n2 = http://h/p?a=b\n");
    // The six are the keys x, empty, 0, 1001 and "9 9", and the value of 6, whose bytes are not
    // valid UTF-8. The comment and the blank line are not counted, and spaces around key and value
    // are trimmed.
    EXPECT_EQ(refused, 6);
    EXPECT_EQ(config.value(1), "A");
    EXPECT_EQ(config.value(11), "U");
    EXPECT_EQ(config.value(2), "http://h/p?a=b") << "only the first = splits";
    EXPECT_EQ(config.size(), 3u);
    EXPECT_FALSE(config.loadFile("/nonexistent/desktop_host.cfg"));
}

TEST(DesktopHostScriptTest, CommandsOutsideTheGrammarAreRefused) {
    DesktopHost host;
    // A missing, unknown or extra word refuses the whole command, and "host" must stand as a word
    // of its own. Runs of spaces are accepted, as the last good case shows.
    for (const char* bad : {"host purchase", "host purchase maybe", "host video finish now", "hostvideo finish",
                            "tap 3 4", ""})
        EXPECT_FALSE(host.handleScriptCommand(bad)) << bad;
    for (const char* good : {"host purchase ok", "host purchase cancel", "host video finish", "  host  video  cancel"})
        EXPECT_TRUE(host.handleScriptCommand(good)) << good;
}

} // namespace
