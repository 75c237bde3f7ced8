// The play screen's panel in a real window, as a player sees the first level: during the goal
// introduction the banner shows the goal, and once it has gone the panel shows the prop bar along
// the bottom, the goal with its count in the top panel, the moves and score, and the score bar
// with its three empty star marks, each where the form data puts it. The pictures are kept in the
// build tree (play-hud-*.png) to be looked at. Needs a display (XvfbServer.h).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "ProgramRun.h"
#include "XvfbServer.h"
#include "support/TestEnvironment.h"

namespace {

const char* const kApp = LANTERNFALL_DESKTOP_APP;
const char* const kGameResources = LANTERNFALL_GAME_RESOURCES;
const std::string kShots = std::string(LANTERNFALL_BUILD_DIR) + "/play-hud-";

struct Shot {
    SDL_Surface* surface = nullptr;
    ~Shot() {
        if (surface) SDL_FreeSurface(surface);
    }
    bool load(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return false;
        surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return surface != nullptr;
    }
    // Summed colour channels at a design point (720 wide, y up) of the 480 x 854 window.
    int channel(float x, float y, int c) const {
        const int px = static_cast<int>(x * 480.f / 720.f);
        const int py = 853 - static_cast<int>(y * 480.f / 720.f);
        return static_cast<const uint8_t*>(surface->pixels)[py * surface->pitch + px * 4 + c];
    }
};

int differs(const Shot& a, const Shot& b, float x, float y) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(a.channel(x, y, c) - b.channel(x, y, c));
    return d;
}

TEST(PlayHudScreenshot, PanelShowsPropsGoalsAndStarBarWhereTheFormPutsThem) {
    if (!lfdesktop::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    const std::string dir = lftest::TestEnvironment::makeTempDir("playhud");
    const std::string script = dir + "hud.txt";
    std::ofstream(script) << "until cover_1\nwait 1\ntap cover_1/bt1\nuntil loading_1 1\nscreenshot " << kShots
                          << "before.png\nuntil battleui_1 5\nwait 2\nexpect goal_1\nscreenshot " << kShots
                          << "intro.png\nuntil instru_1 3\nwait 0.5\ntap instru_1/bt2\nwait 0.5\nscreenshot " << kShots
                          << "panel.png\n"
                             // the first level: nine moves, a score goal of 10500
                             "expect battleui_1/tb4 \"9\"\nexpect battleui_1/tb7 \"0\"\n"
                             "expect battleui_1/tb3/tb2 \"0/10500\"\nquit\n";
    lfdesktop::XvfbServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const auto run = lfdesktop::runProgram(
        {kApp, "--resources", kGameResources, "--script", script, "--save", dir + "save"}, server.display());
    lftest::TestEnvironment::removeDir(dir);
    ASSERT_EQ(run.status, 0) << run.output;

    Shot before, intro, panel;
    ASSERT_TRUE(before.load(kShots + "before.png"));
    ASSERT_TRUE(intro.load(kShots + "intro.png"));
    ASSERT_TRUE(panel.load(kShots + "panel.png"));
    ASSERT_EQ(panel.surface->w, 480);
    ASSERT_EQ(panel.surface->h, 854);

    // Design points of the form data (content/forms/battleui_1.form and goal_1.form).
    const struct {
        const char* what;
        float x, y;
    } placed[] = {
        {"prop button bt2", 100.f, 100.f},   {"prop button bt4", 360.f, 100.f},
        {"prop button bt6", 620.f, 100.f},   {"goal picture in tb3", 340.f, 1190.f},
        {"first star mark", 250.f, 950.f},   {"second star mark", 470.f, 950.f},
        {"third star mark", 470.f, 1070.f},  {"score bar track or10", 320.f, 950.f},
        {"settings button bt1", 70.f, 1218.f},
    };
    for (const auto& p : placed) EXPECT_GT(differs(panel, before, p.x, p.y), 40) << p.what;
    // The banner of the goal introduction covers the middle of the screen, and is gone after.
    EXPECT_GT(differs(intro, panel, 360.f, 700.f), 40) << "goal_1 banner";
}

} // namespace
