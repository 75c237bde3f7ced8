// The daily forms in a window, as a returning player meets them on the next day: the discount
// offer and the sign-in from the menu's queue, the daily tasks with a claim and the double-reward
// offer after its notice, the lantern pieces with a hint and their reward, the sign-in card.
// Each picture is saved and checked where its buttons are drawn; the steps' expectations read
// the texts a player reads.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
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
constexpr int kFirstStart = 1767268800; // the UI driver's pinned clock, 2026-01-01 12:00 UTC

class DailyFormsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { _dir = lftest::TestEnvironment::makeTempDir("daily"); }
    void TearDown() override { lftest::TestEnvironment::removeDir(_dir); }

    lfdesktop::ProgramRun play(const std::string& text, const std::string& display = "") {
        const std::string path = _dir + "script" + std::to_string(_scripts++) + ".txt";
        std::ofstream(path) << text;
        std::vector<std::string> argv = {kApp, "--resources", kResources, "--script", path, "--save", _dir + "save"};
        if (display.empty()) argv.push_back("--headless");
        return lfdesktop::runProgram(argv, display);
    }
    // A returning player whose second day is already under way: the day's reset has run (so the
    // tasks below stay), task 1 is done, seven lantern pieces are held and a discount plan runs.
    void prepareSecondDay() {
        const auto first = play("until cover_1\nwait 1\ntap cover_1/bt1\nuntil battleui_1 5\nquit\n");
        ASSERT_EQ(first.status, 0) << first.output;
        lftest::TestEnvironment::resetEngine();
        engine::FileUtils::getInstance()->setWritablePath(_dir + "save/");
        auto* s = engine::Settings::getInstance();
        s->setBoolForKey("126Y_0M_2D_everyDay", true);
        s->setIntegerForKey("S_Task1FinishItemCount", 50);
        s->setBoolForKey("S_DailyTask1Complete", true);
        s->setIntegerForKey("S_CurDebrisCount", 7);
        s->setIntegerForKey("Gold", 1000);
        s->setBoolForKey("S_PopSDGFormPlan", true);
        s->setIntegerForKey("S_POPSDGFORMUPTOTIMESTAMP", kFirstStart + 86400 + 50 * 3600);
        lftest::TestEnvironment::resetEngine();
    }
    int savedGold() {
        lftest::TestEnvironment::resetEngine();
        engine::FileUtils::getInstance()->setWritablePath(_dir + "save/");
        const int gold = engine::Settings::getInstance()->getIntegerForKey("Gold", -1);
        lftest::TestEnvironment::resetEngine();
        return gold;
    }

    std::string _dir;
    int _scripts = 0;
};

TEST_F(DailyFormsWindowTest, TheSecondDaysFormsInAWindow) {
    if (!lfdesktop::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    prepareSecondDay();
    lfdesktop::XvfbServer server;
    ASSERT_FALSE(server.display().empty());
    const char* const names[] = {"bundle_6", "daily_1", "daigoal_1", "tips_4", "collect_1", "collect_2", "qiandaoget"};
    auto shot = [this](const char* name) { return "screenshot " + _dir + name + ".png\n"; };
    const std::string walk =
        "clock +86400\nuntil cover_1\nwait 1\ntap cover_1/bt1\nuntil main_1 5\nuntil bundle_6 5\nwait 1\n" +
        shot("bundle_6") + "expect bundle_6/tb2 \"Ends in 50:00:00\"\ntap bundle_6/bt2\nuntil daily_1 5\nwait 1\n" +
        shot("daily_1") + "tap daily_1/bt1\nwait 1\ntap tips_1/bt1\nwait 2\nexpect main_1/bt10/tb6 \"60:00\"\n" +
        "tap main_1/tasks\nwait 1\n" + shot("daigoal_1") + "expect daigoal_1/or1/tb2 \"50/50\"\n" +
        "tap daigoal_1/or1/bt1\nwait 1\ntap tips_1/bt1\nuntil tips_4 3\nwait 1\n" + shot("tips_4") +
        "tap tips_4/bt2\nwait 1\ntap daigoal_1/bt2\nwait 1\ntap main_1/debris\nuntil collect_4 2\nwait 1\n" +
        "tap collect_4/bt1\nwait 1\n" + shot("collect_1") + "expect collect_1/tb2 \"5/5\"\ntap collect_1/bt1\n" +
        "until collect_2 2\nwait 1\n" + shot("collect_2") + "tap collect_2/bt1\nwait 1\ntap tips_1/bt1\nwait 2\n" +
        "expect collect_1/tb1 \"Lantern 2\"\nexpect collect_1/tb2 \"2/5\"\ntap collect_1/bt2\nwait 1\n" +
        "tap main_1/qiandao\nuntil qiandaoget 2\nwait 1\n" + shot("qiandaoget") +
        "expect qiandaoget/tb1 \"Day 1 of 7 taken\"\nquit\n";
    const auto run = play(walk, server.display());
    ASSERT_EQ(run.status, 0) << run.output;
    // 1000, the first sign-in's 50 and the first lantern's 500; the task's reward is a prop.
    EXPECT_EQ(savedGold(), 1550);
    if (const char* keep = std::getenv("LANTERNFALL_KEEP_SCREENSHOTS"))
        for (const char* name : names)
            lfdesktop::runProgram({"/bin/cp", _dir + name + ".png", std::string(keep) + "/" + name + ".png"});

    // Each form's main button is drawn where the form data puts it: right of its title, in its
    // lower half, the lantern-paper colour (green or orange) and not the violet of the panel.
    struct Button {
        const char* form;
        float x, y; // design units
    };
    const Button buttons[] = {{"bundle_6", 460, 640 - 350 + 105}, {"daily_1", 460, 640 - 450 + 115},
                              {"tips_4", 460, 640 - 310 + 145},   {"collect_2", 460, 640 - 300 + 95}};
    for (const Button& b : buttons) {
        SDL_Surface* raw = IMG_Load((_dir + b.form + ".png").c_str());
        ASSERT_NE(raw, nullptr) << b.form;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        const int px = static_cast<int>(b.x * s->w / 720.f);
        const int py = s->h - 1 - static_cast<int>(b.y * s->w / 720.f);
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
        EXPECT_LT(p[2], std::max(p[0], p[1])) << b.form << " button at " << b.x << "," << b.y << ": " << int(p[0])
                                               << "," << int(p[1]) << "," << int(p[2]);
        SDL_FreeSurface(s);
    }
}

} // namespace
