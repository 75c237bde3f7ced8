// The UI driver as acceptance checks use it: the desktop app run with a script, headless, and in
// a window under Xvfb for the cover's screenshot. A player's first start and return are played
// through the cover's play button; the saved game is read back from the save folder.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "XvfbServer.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "support/TestEnvironment.h"

namespace {

const char* const kApp = LANTERNFALL_DESKTOP_APP;
const char* const kResources = LANTERNFALL_RESOURCES;

class UiDriverTest : public ::testing::Test {
protected:
    void SetUp() override { _dir = lftest::TestEnvironment::makeTempDir("uidriver"); }
    void TearDown() override { lftest::TestEnvironment::removeDir(_dir); }

    std::string script(const std::string& name, const std::string& text) {
        const std::string path = _dir + name;
        std::ofstream(path) << text;
        return path;
    }
    lfdesktop::ProgramRun play(const std::string& scriptPath, bool json = true, const std::string& display = "") {
        std::vector<std::string> argv = {kApp, "--resources", kResources, "--script", scriptPath, "--save", _dir + "save"};
        if (display.empty()) argv.push_back("--headless");
        if (json) argv.push_back("--json");
        return lfdesktop::runProgram(argv, display);
    }
    static std::string jsonLine(const std::string& output) {
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{\"steps\"", 0) == 0) return line;
        return "";
    }
    // A key of the saved game in the save folder.
    int savedInt(const std::string& key, int fallback) {
        lftest::TestEnvironment::resetEngine();
        engine::FileUtils::getInstance()->setWritablePath(_dir + "save/");
        const int value = engine::Settings::getInstance()->getIntegerForKey(key, fallback);
        lftest::TestEnvironment::resetEngine();
        return value;
    }
    std::string _dir;
};

// Waits for the cover's resources (the play button shows when they are in), then presses it.
const char* const kThroughTheCover = "until cover_1\nwait 1\ntap cover_1/bt1\nuntil loading_1 1\n";

TEST_F(UiDriverTest, NewPlayerLandsInTheGameWithOneLifeLessThenReturnsToTheMenu) {
    const auto first =
        play(script("first.txt", std::string(kThroughTheCover) + "until battleui_1 5\nwait 1\ntap instru_1/bt2\nwait 0.5\nswap 4,4 4,5\nquit\n"));
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string report = jsonLine(first.output);
    EXPECT_NE(report.find("\"scene\":5"), std::string::npos) << report;
    EXPECT_NE(report.find("\"openForms\":[\"battleui_1\"]"), std::string::npos) << report;
    EXPECT_EQ(savedInt("NLife", -1), 4);
    EXPECT_EQ(savedInt("IsNewPlayer", -1), 0);

    const auto second = play(script("second.txt", std::string(kThroughTheCover) + "until main_1 5\nexpect main_1\n"));
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(jsonLine(second.output).find("\"scene\":3"), std::string::npos) << second.output;
    EXPECT_EQ(savedInt("NLife", -1), 4) << "a returning player keeps their lives";
}

TEST_F(UiDriverTest, ExitCodesNameTheFailedLine) {
    // The play button is hidden while the cover loads: tapping it at once fails.
    const auto early = play(script("early.txt", "until cover_1\n# too soon\ntap cover_1/bt1\nexpect cover_1\n"));
    EXPECT_EQ(early.status, 1) << early.output;
    EXPECT_NE(early.output.find("line 3 failed"), std::string::npos) << early.output;
    const std::string report = jsonLine(early.output);
    EXPECT_NE(report.find("{\"line\":3,\"step\":\"tap cover_1/bt1\",\"ok\":false,\"why\":\"bt1 is not on screen\"}"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("\"line\":4"), std::string::npos) << "no step runs after a failure";

    const auto missing = play(script("missing.txt", "until cover_1\nexpect cover_1/nothing \"x\"\n"));
    EXPECT_EQ(missing.status, 1);
    const auto never = play(script("never.txt", "until main_1 2\n"));
    EXPECT_EQ(never.status, 1);
    EXPECT_NE(jsonLine(never.output).find("no form main_1 open within 2 s"), std::string::npos) << never.output;

    EXPECT_EQ(play(script("bad.txt", "until cover_1\nfly away\n")).status, 2);
    EXPECT_EQ(play(_dir + "no-such-script.txt").status, 2);
}

TEST_F(UiDriverTest, CoverInAWindowShowsThePlayButtonOverTheNightSky) {
    if (!lfdesktop::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    lfdesktop::XvfbServer server;
    ASSERT_FALSE(server.display().empty());
    const std::string loading = _dir + "loading.png", ready = _dir + "cover.png";
    const auto run = play(script("shot.txt", "until cover_1\nscreenshot " + loading + "\nwait 1\nscreenshot " + ready +
                                                 "\nexpect cover_1\n"),
                          true, server.display());
    ASSERT_EQ(run.status, 0) << run.output;

    SDL_Surface* raw[2] = {IMG_Load(loading.c_str()), IMG_Load(ready.c_str())};
    ASSERT_NE(raw[0], nullptr) << loading;
    ASSERT_NE(raw[1], nullptr) << ready;
    SDL_Surface* shot[2];
    for (int i = 0; i < 2; ++i) {
        shot[i] = SDL_ConvertSurfaceFormat(raw[i], SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw[i]);
        ASSERT_NE(shot[i], nullptr);
        ASSERT_EQ(shot[i]->w, 480);
        ASSERT_EQ(shot[i]->h, 854);
    }
    // Design point (x, y), bottom-left origin, at the window's fixed-width scale of 480/720.
    auto pixel = [](SDL_Surface* s, float x, float y, int channel) {
        const int px = static_cast<int>(x * 480.f / 720.f);
        const int py = 853 - static_cast<int>(y * 480.f / 720.f);
        const auto* row = static_cast<const uint8_t*>(s->pixels) + py * s->pitch;
        return static_cast<int>(row[px * 4 + channel]);
    };
    auto differs = [&](float x, float y) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(pixel(shot[0], x, y, c) - pixel(shot[1], x, y, c));
        return d;
    };
    // The play button (320 x 120 at 360, 260) takes the place of the loading bar; the sky above
    // stays as it was.
    EXPECT_GT(differs(360.f, 260.f), 60) << "the play button shows where the bar was";
    EXPECT_LT(differs(360.f, 1100.f), 30) << "the sky does not change";
    // Night sky: blue over red at the top of the cover picture.
    EXPECT_GT(pixel(shot[1], 360.f, 1200.f, 2), pixel(shot[1], 360.f, 1200.f, 0));
    for (SDL_Surface* s : shot) SDL_FreeSurface(s);
}

} // namespace
