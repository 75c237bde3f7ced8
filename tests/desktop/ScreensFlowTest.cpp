// The screens around the board, played as a player plays them: through the cover, the main
// menu, the levels map, the pre-level form, a level and its result forms, with the desktop app's
// UI driver. Level 1 is replaced by small levels written in the level text format (compiled by
// levelc into a copy of the resources) whose board holds exactly one line to make, so that a
// script can win or lose on purpose.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ProgramRun.h"
#include "XvfbServer.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "support/TestEnvironment.h"

namespace {

const char* const kApp = LANTERNFALL_DESKTOP_APP;
const char* const kLevelc = LANTERNFALL_LEVELC;
const char* const kResources = LANTERNFALL_RESOURCES;

// A board without a line, with colour 1 gathered at the bottom left: swapping (0,2) with (1,2)
// lines it up along the bottom, swapping (0,2) with (0,3) makes an L of it, the swap the first
// level's tutorial hint frames (and so the only one a player can make while it shows).
std::string oneLineLevel(int moves, int scoreGoal) {
    int g[9][9];
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) g[r][c] = (r + 2 * c) % 6 + 1;
    g[0][0] = 1, g[0][1] = 1, g[0][2] = 3, g[1][2] = 1;
    std::ostringstream out;
    out << "header 0 0 0\nmoves " << moves << "\nstars " << scoreGoal << " " << scoreGoal * 2 << " " << scoreGoal * 3
        << "\ngoal 10 " << scoreGoal << "\ncolors 1:20 2:20 3:20 4:20 5:20 6:20\ndropball 0\n\nboard 0 id 0\n";
    for (int r = 8; r >= 0; --r) {
        for (int c = 0; c < 9; ++c) out << g[r][c] << (c == 8 ? "\n" : " ");
    }
    out << "entrance";
    for (int c = 0; c < 9; ++c) out << " " << c << " 8";
    out << "\n";
    return out.str();
}

const char* const kThroughTheCover = "until cover_1\nwait 1\ntap cover_1/bt1\n";
// The goal introduction holds the board for its first 3.4 s.
const char* const kTheOneLine = "until battleui_1 5\nwait 4\nswap 0,2 0,3\n";
// A returning player from the cover to the first level's pre-level form and into the level.
const char* const kMenuToFirstLevel =
    "until main_1 5\nwait 1\ntap main_1/tb1/or1#0/bt1\nuntil levels_1 5\nwait 2\n"
    "tap levels_1/tb1/or7#0/or1#0/bt1\nuntil standby_1 2\nwait 0.5\ntap standby_1/bt2\n";

class ScreensFlowTest : public ::testing::Test {
protected:
    void SetUp() override { _dir = lftest::TestEnvironment::makeTempDir("screens"); }
    void TearDown() override { lftest::TestEnvironment::removeDir(_dir); }

    // The resources with level `number` replaced (empty text: the real ones); a later call
    // replaces one more level of the same copy.
    void useLevel(const std::string& text, int number = 1) {
        const std::string res = _dir + "res";
        if (access(res.c_str(), F_OK) != 0) {
            ASSERT_EQ(lfdesktop::runProgram({"/bin/cp", "-r", kResources, res}).status, 0);
        }
        if (text.empty()) return;
        const std::string src = _dir + "level.txt";
        std::ofstream(src) << text;
        const auto compiled = lfdesktop::runProgram({kLevelc, src, res + "/export/level_" + std::to_string(number) + ".bin"});
        ASSERT_EQ(compiled.status, 0) << compiled.output;
    }
    std::string script(const std::string& text) {
        const std::string path = _dir + "script" + std::to_string(_scripts++) + ".txt";
        std::ofstream(path) << text;
        return path;
    }
    lfdesktop::ProgramRun play(const std::string& text, const std::string& display = "") {
        std::vector<std::string> argv = {kApp,     "--resources", _dir + "res", "--script", script(text),
                                         "--save", _dir + "save", "--json"};
        if (display.empty()) argv.push_back("--headless");
        return lfdesktop::runProgram(argv, display);
    }
    static std::string report(const lfdesktop::ProgramRun& run) {
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{\"steps\"", 0) == 0) return line;
        return "";
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // The forms open at the end of a run, as the report lists them.
    static std::string openForms(const lfdesktop::ProgramRun& run) {
        const std::string line = report(run);
        const size_t at = line.find("\"openForms\"");
        return at == std::string::npos ? "" : line.substr(at);
    }
    int savedInt(const std::string& key, int fallback) {
        lftest::TestEnvironment::resetEngine();
        engine::FileUtils::getInstance()->setWritablePath(_dir + "save/");
        const int value = engine::Settings::getInstance()->getIntegerForKey(key, fallback);
        lftest::TestEnvironment::resetEngine();
        return value;
    }
    bool savedBool(const std::string& key, bool fallback) {
        lftest::TestEnvironment::resetEngine();
        engine::FileUtils::getInstance()->setWritablePath(_dir + "save/");
        const bool value = engine::Settings::getInstance()->getBoolForKey(key, fallback);
        lftest::TestEnvironment::resetEngine();
        return value;
    }
    std::string savedString(const std::string& key) {
        lftest::TestEnvironment::resetEngine();
        engine::FileUtils::getInstance()->setWritablePath(_dir + "save/");
        const std::string value = engine::Settings::getInstance()->getStringForKey(key, "");
        lftest::TestEnvironment::resetEngine();
        return value;
    }
    void saveInt(const std::string& key, int value) {
        lftest::TestEnvironment::resetEngine();
        engine::FileUtils::getInstance()->setWritablePath(_dir + "save/");
        engine::Settings::getInstance()->setIntegerForKey(key, value);
        lftest::TestEnvironment::resetEngine();
    }
    // A first start that leaves the player a returning one (the first level left at once).
    void becomeReturningPlayer() {
        const auto first = play(std::string(kThroughTheCover) + "until battleui_1 5\nquit\n");
        ASSERT_EQ(first.status, 0) << first.output;
    }

    std::string _dir;
    int _scripts = 0;
};

TEST_F(ScreensFlowTest, NewPlayerWinsTheFirstLevelAndTheMapOffersTheNext) {
    useLevel(oneLineLevel(5, 20));
    const auto run = play(std::string(kThroughTheCover) + kTheOneLine +
                          "until victory_1 20\nwait 2\ntap victory_1/bt1\nuntil levels_1 5\n"
                          // the stars fly to the star box, then the next level's pre-level form opens
                          "wait 4\nexpect standby_1\nexpect standby_1/tb1 \"Level 2\"\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(report(run), "\"scene\":8")) << report(run);
    EXPECT_EQ(savedInt("CurrentLevel", -1), 2) << "the frontier moved";
    EXPECT_EQ(savedInt("NLife", -1), 5) << "the won attempt gives its life back";
}

TEST_F(ScreensFlowTest, LockedLevelIsNotOpenAndTheBackButtonReturnsToTheMenu) {
    useLevel("");
    becomeReturningPlayer();
    const auto run = play(std::string(kThroughTheCover) +
                          "until main_1 5\nwait 1\nexpect main_1/tb1/or1#0/tb2 \"Lantern Harbour\"\n"
                          "tap main_1/tb1/or1#0/bt1\nuntil levels_1 5\nwait 2\n"
                          "tap levels_1/tb1/or7#0/or1#1/bt1\n");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(has(run.output, "or1#1/bt1")) << run.output;
    EXPECT_FALSE(has(openForms(run), "standby_1")) << report(run);

    const auto back = play(std::string(kThroughTheCover) +
                           "until main_1 5\nwait 1\ntap main_1/tb1/or1#0/bt1\nuntil levels_1 5\nwait 2\n"
                           "tap levels_1/bt1\nuntil main_1 5\n");
    ASSERT_EQ(back.status, 0) << back.output;
    EXPECT_TRUE(has(report(back), "\"scene\":3")) << report(back);
}

TEST_F(ScreensFlowTest, SecondChapterOpensPastTheFirstChaptersLevels) {
    useLevel("");
    becomeReturningPlayer();
    // The second chapter needs 25 stars: locked at first, with its lock text.
    const auto locked = play(std::string(kThroughTheCover) +
                             "until main_1 5\nwait 1\nexpect main_1/tb1/or1#1/tb6 \"Collect 25 stars to open the "
                             "Misty Orchard.\"\ntap main_1/tb1/or1#1/bt1\n");
    EXPECT_EQ(locked.status, 1) << locked.output;
    // The frontier past the first chapter's fifteen levels (as winning its last level leaves
    // it): the second card's enter button leads to its map.
    saveInt("CurrentLevel", 16);
    const auto opened = play(std::string(kThroughTheCover) +
                             // the list opens on the last opened chapter: its card comes first
                             "until main_1 5\nwait 1\nexpect main_1/tb1/or1#0/tb2 \"Misty Orchard\"\n"
                             "tap main_1/tb1/or1#0/bt1\nuntil levels_1 5\n"
                             "expect levels_1/tb2 \"Misty Orchard\"\n");
    ASSERT_EQ(opened.status, 0) << opened.output;
}

TEST_F(ScreensFlowTest, GivingUpGoesThroughTheWarningOnceAndKeepsTheLifeSpent) {
    useLevel(oneLineLevel(1, 100000));
    // Without a video to offer, the offer is the coin one.
    const auto run = play(std::string("host video none\n") + kThroughTheCover + kTheOneLine +
                          "until more5_1 20\nwait 1\ntap more5_1/bt3\nuntil life_1 2\nwait 1\n"
                          // staying brings the coin offer back: there is still no video to offer
                          "tap life_1/bt1\nuntil more5_1 2\nwait 1\n"
                          // the second give-up goes straight to the lose form
                          "tap more5_1/bt3\nuntil failure_1 2\nwait 1\ntap failure_1/bt2\nuntil levels_1 5\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(has(openForms(run), "life_1")) << report(run);
    EXPECT_EQ(savedInt("NLife", -1), 4) << "the lost attempt keeps its life";

    const auto leave = play(std::string("host video none\n") + kThroughTheCover + kMenuToFirstLevel + kTheOneLine +
                            "until more5_1 20\nwait 1\ntap more5_1/bt3\nuntil life_1 2\nwait 1\ntap life_1/bt2\n"
                            "until failure_1 2\nwait 1\ntap failure_1/bt1\nuntil battleui_1 5\nquit\n");
    ASSERT_EQ(leave.status, 0) << leave.output;
    EXPECT_EQ(savedInt("NLife", -1), 2) << "the pre-level play and the retry each take a life";
}

TEST_F(ScreensFlowTest, FiveMovesForCoinsLetTheLevelGoOn) {
    useLevel(oneLineLevel(1, 100000));
    becomeReturningPlayer();
    saveInt("Gold", 1000);
    const auto run = play(std::string("host video none\n") + kThroughTheCover + kMenuToFirstLevel + kTheOneLine +
                          "until more5_1 20\nwait 1\nexpect more5_1/tb7 \"1000\"\ntap more5_1/bt4\n"
                          // the offer is gone and does not come back: five moves to play
                          "wait 3\nexpect battleui_1\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(has(openForms(run), "more5_1")) << report(run);
    EXPECT_EQ(savedInt("Gold", -1), 1000 - 90) << "the cheaper price of the extra-moves prop record";
}

TEST_F(ScreensFlowTest, BackKeyOnEveryScreen) {
    useLevel("");
    becomeReturningPlayer();
    // Map: the pre-level form closes first, then the key goes back to the menu.
    const auto map = play(std::string(kThroughTheCover) +
                          "until main_1 5\nwait 1\ntap main_1/tb1/or1#0/bt1\nuntil levels_1 5\nwait 2\n"
                          "tap levels_1/tb1/or7#0/or1#0/bt1\nuntil standby_1 2\nkey back\nwait 0.5\n"
                          "key back\nuntil main_1 5\n");
    ASSERT_EQ(map.status, 0) << map.output;
    EXPECT_FALSE(has(openForms(map), "standby_1")) << report(map);
    // Level: the options open and close again; leaving before a move gives the life back.
    const auto level = play(std::string(kThroughTheCover) + kMenuToFirstLevel +
                            "until battleui_1 5\nwait 4\nkey back\nexpect settings_2\nkey back\nwait 0.5\n"
                            "key back\nexpect settings_2\ntap settings_2/bt4\nuntil levels_1 5\nquit\n");
    ASSERT_EQ(level.status, 0) << level.output;
    EXPECT_EQ(savedInt("NLife", -1), 4) << "no move made: the life came back";
    // The menu asks the host to quit, which ends the run.
    const auto menu = play(std::string(kThroughTheCover) + "until main_1 5\nwait 1\nkey back\nwait 1\n");
    EXPECT_EQ(menu.status, 1) << menu.output;
    EXPECT_TRUE(has(report(menu), "\"scene\":3")) << report(menu);
}

// Past the first chapter's fifteen levels a native advertisement may show: the lose form is
// "failure_2", with the advertisement or the gift in its corner, and it charges as "failure_1" does
// (levels up to fifteen lose on "failure_1", as the other lose paths here show).
TEST_F(ScreensFlowTest, NativeLoseFormPastTheFirstChapter) {
    useLevel(oneLineLevel(1, 100000), 16);
    becomeReturningPlayer();
    saveInt("CurrentLevel", 16);
    // The second chapter's map takes a little longer before it takes touches.
    const std::string toLevel16 = "until main_1 5\nwait 1\ntap main_1/tb1/or1#0/bt1\nuntil levels_1 5\nwait 4\n"
                                  "tap levels_1/tb1/or7#0/or1#0/bt1\nuntil standby_1 2\nwait 0.5\ntap standby_1/bt2\n";
    const auto run = play(std::string("host video none\n") + kThroughTheCover + toLevel16 + kTheOneLine +
                          "until more5_1 20\nwait 1\ntap more5_1/bt3\nuntil life_1 2\nwait 1\ntap life_1/bt2\n"
                          "until failure_2 2\nwait 1\n"
                          // the back key waits for the form's own buttons
                          "key back\nexpect failure_2\ntap failure_2/bt1\nuntil battleui_1 5\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(has(openForms(run), "failure_1")) << report(run);
    EXPECT_FALSE(has(openForms(run), "settings_2")) << report(run);
    // The first start's level, the pre-level play and the retry each took one; the loss gave none back.
    EXPECT_EQ(savedInt("NLife", -1), 2);
}

// The video offer: a video broken off grants nothing and leaves the offer; one watched to the
// end gives five moves and the level goes on (the offer gone, the level paused and resumed as
// any running level); the revival bought there does the same after its notice.
TEST_F(ScreensFlowTest, VideoOfferGivesFiveMovesWhenWatchedToTheEnd) {
    useLevel(oneLineLevel(1, 100000));
    becomeReturningPlayer();
    // With a video ready the first offer of the level is the video one.
    const std::string toVideoOffer =
        std::string(kThroughTheCover) + kMenuToFirstLevel + kTheOneLine + "until more5_2 20\nwait 1\n";
    // The back key waits for the offer's own buttons: no options over it.
    const auto cancelled = play(toVideoOffer + "host video cancel\ntap more5_2/bt4\nwait 4\nexpect more5_2\n"
                                               "key back\nexpect more5_2\nquit\n");
    ASSERT_EQ(cancelled.status, 0) << cancelled.output;
    EXPECT_FALSE(has(openForms(cancelled), "settings_2")) << report(cancelled);

    // With the offer gone and nothing else up, the back key pauses the running level again.
    const auto watched = play(toVideoOffer + "host video finish\ntap more5_2/bt4\nwait 4\nexpect battleui_1\n"
                                             "key back\nexpect settings_2\nquit\n");
    ASSERT_EQ(watched.status, 0) << watched.output;
    EXPECT_FALSE(has(openForms(watched), "more5_2")) << report(watched);

    // The revival bought on the same offer: its coins, the notice, then the moves.
    const auto revived = play(toVideoOffer + "host purchase ok\ntap more5_2/bt1\nuntil tips_3 2\nwait 2\n"
                                             "expect battleui_1\nkey back\nexpect settings_2\nquit\n");
    ASSERT_EQ(revived.status, 0) << revived.output;
    EXPECT_FALSE(has(openForms(revived), "more5_2")) << report(revived);
    EXPECT_FALSE(has(openForms(revived), "tips_3")) << report(revived);
    EXPECT_EQ(savedInt("Gold", -1), 200);
}

// Level 10 won on the plain win form asks for a rating once; the answer is kept and a second win
// of the level asks nothing.
TEST_F(ScreensFlowTest, RatingPromptAfterLevelTenOnlyOnce) {
    useLevel(oneLineLevel(5, 20), 10);
    becomeReturningPlayer();
    saveInt("CurrentLevel", 10);
    const std::string winLevel10 = std::string(kThroughTheCover) +
                                   "until main_1 5\nwait 1\ntap main_1/tb1/or1#0/bt1\nuntil levels_1 5\nwait 2\n"
                                   // the third row (each button holds an "or7" of its own too)
                                   "tap levels_1/tb1/or7#10/or1#1/bt1\nuntil standby_1 2\nexpect standby_1/tb1 "
                                   "\"Level 10\"\nwait 0.5\ntap standby_1/bt2\n" +
                                   kTheOneLine + "until victory_1 20\n";
    const auto first = play(winLevel10 + "until 5star 2\nwait 1\ntap 5star/bt1\nuntil like_1 2\nwait 1\n"
                                         "tap like_1/st3\ntap like_1/bt1\nwait 0.5\nquit\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(has(openForms(first), "like_1")) << report(first);
    EXPECT_FALSE(has(openForms(first), "5star")) << report(first);
    EXPECT_EQ(savedInt("PointStarNum", -1), 3) << "the chosen stars are kept";
    EXPECT_FALSE(savedBool("IsDisplayRateForm", true)) << "the prompt is not allowed again";

    const auto again = play(winLevel10 + "wait 3\nexpect victory_1\nquit\n");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_FALSE(has(openForms(again), "5star")) << report(again);
}

// Every screen in a window, saved for a look and checked where its named controls stand: the
// control's centre must differ from the screen before it (the control is drawn there).
TEST_F(ScreensFlowTest, WalkThroughEveryScreenInAWindow) {
    if (!lfdesktop::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    useLevel(oneLineLevel(1, 20));
    becomeReturningPlayer();
    lfdesktop::XvfbServer server;
    ASSERT_FALSE(server.display().empty());
    const char* const names[] = {"main_1", "settings_1", "levels_1", "standby_1", "game", "victory_1"};
    std::string walk = std::string(kThroughTheCover) + "until main_1 5\nwait 2\nscreenshot " + _dir + "main_1.png\n" +
                       "tap main_1/bt1\nuntil settings_1 2\nwait 1\nscreenshot " + _dir + "settings_1.png\n" +
                       "tap settings_1/bt1\nwait 1\ntap main_1/tb1/or1#0/bt1\nuntil levels_1 5\nwait 2\nscreenshot " +
                       _dir + "levels_1.png\ntap levels_1/tb1/or7#0/or1#0/bt1\nuntil standby_1 2\nwait 1\nscreenshot " +
                       _dir + "standby_1.png\ntap standby_1/bt2\n" + kTheOneLine + "screenshot " + _dir +
                       "game.png\nuntil victory_1 20\nwait 2\nscreenshot " + _dir + "victory_1.png\n";
    const auto run = play(walk, server.display());
    ASSERT_EQ(run.status, 0) << run.output;
    if (const char* keep = std::getenv("LANTERNFALL_KEEP_SCREENSHOTS"))
        for (const char* name : names)
            lfdesktop::runProgram({"/bin/cp", _dir + name + ".png", std::string(keep) + "/" + name + ".png"});

    std::vector<SDL_Surface*> shots;
    for (const char* name : names) {
        SDL_Surface* raw = IMG_Load((_dir + name + ".png").c_str());
        ASSERT_NE(raw, nullptr) << name;
        shots.push_back(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
        ASSERT_EQ(shots.back()->w, 480);
        ASSERT_EQ(shots.back()->h, 854);
    }
    auto pixel = [](SDL_Surface* s, float x, float y, int channel) {
        const int px = static_cast<int>(x * 480.f / 720.f);
        const int py = 853 - static_cast<int>(y * 480.f / 720.f);
        return static_cast<int>(static_cast<const uint8_t*>(s->pixels)[py * s->pitch + px * 4 + channel]);
    };
    auto differs = [&](int a, int b, float x, float y) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(pixel(shots[a], x, y, c) - pixel(shots[b], x, y, c));
        return d;
    };
    // Design points of named controls: the settings form's music switch, the map's back button,
    // the pre-level form's play button, the win form's continue button.
    EXPECT_GT(differs(1, 0, 360.f + 150.f, 640.f - 350.f + 530.f), 40) << "settings_1/bt7";
    EXPECT_GT(differs(2, 1, 60.f, 1225.f), 40) << "levels_1/bt1";
    EXPECT_GT(differs(3, 2, 360.f, 640.f - 410.f + 110.f), 40) << "standby_1/bt2";
    EXPECT_GT(differs(5, 4, 360.f + 140.f, 640.f - 360.f + 100.f), 40) << "victory_1/bt1";
    for (SDL_Surface* s : shots) SDL_FreeSurface(s);
}

// The screens of losing, of the native lose form and of the rating prompt in a window, each
// checked where its named control stands: the control's centre must differ from the level's
// board seen just before the form opened.
TEST_F(ScreensFlowTest, WalkThroughTheOfferAndPromptScreensInAWindow) {
    if (!lfdesktop::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    useLevel(oneLineLevel(1, 100000));
    useLevel(oneLineLevel(5, 20), 10);
    useLevel(oneLineLevel(1, 100000), 16);
    becomeReturningPlayer();
    lfdesktop::XvfbServer server;
    ASSERT_FALSE(server.display().empty());
    auto shot = [this](const std::string& name) { return "screenshot " + _dir + name + ".png\n"; };
    auto toLevel = [](const std::string& button, const char* settle) {
        return std::string(kThroughTheCover) + "until main_1 5\nwait 1\ntap main_1/tb1/or1#0/bt1\nuntil levels_1 5\n" +
               settle + "tap levels_1/tb1/" + button + "/bt1\nuntil standby_1 2\nwait 0.5\ntap standby_1/bt2\n" +
               kTheOneLine;
    };
    // No video at first (the coin offer), one ready again by the time the player stays (the video offer).
    const auto lost = play("host video none\n" + toLevel("or7#0/or1#0", "wait 2\n") + shot("game_lost") +
                               "until more5_1 20\nwait 1\n" + shot("more5_1") +
                               "tap more5_1/bt3\nuntil life_1 2\nwait 1\n" + shot("life_1") +
                               "host video finish\ntap life_1/bt1\nuntil more5_2 2\nwait 1\n" + shot("more5_2") +
                               "tap more5_2/bt3\nuntil failure_1 2\nwait 1\n" + shot("failure_1"),
                           server.display());
    ASSERT_EQ(lost.status, 0) << lost.output;
    saveInt("CurrentLevel", 10);
    const auto rated = play(toLevel("or7#10/or1#1", "wait 2\n") + shot("game_rated") + "until 5star 20\nwait 1\n" +
                                shot("5star") + "tap 5star/bt1\nuntil like_1 2\nwait 1\ntap like_1/st4\n" + shot("like_1"),
                            server.display());
    ASSERT_EQ(rated.status, 0) << rated.output;
    saveInt("CurrentLevel", 16);
    const auto native = play("host video none\n" + toLevel("or7#0/or1#0", "wait 4\n") + shot("game_native") +
                                 "until more5_1 20\nwait 1\n" +
                                 "tap more5_1/bt3\nuntil life_1 2\nwait 1\ntap life_1/bt2\nuntil failure_2 2\nwait 1\n" +
                                 shot("failure_2"),
                             server.display());
    ASSERT_EQ(native.status, 0) << native.output;

    // Each form, the board shot it is compared with, and the design point of a named control.
    const struct {
        const char* form;
        const char* board;
        float x, y;
        const char* control;
    } checks[] = {
        {"more5_1", "game_lost", 360.f, 280.f, "bt3"},   {"life_1", "game_lost", 500.f, 440.f, "bt2"},
        {"more5_2", "game_lost", 360.f, 530.f, "bt4"},   {"failure_1", "game_lost", 500.f, 410.f, "bt1"},
        {"5star", "game_rated", 500.f, 470.f, "bt1"},    {"like_1", "game_rated", 500.f, 470.f, "bt1"},
        {"failure_2", "game_native", 500.f, 245.f, "bt1"},
    };
    auto load = [this](const std::string& name) {
        SDL_Surface* raw = IMG_Load((_dir + name + ".png").c_str());
        SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        return rgba;
    };
    auto pixel = [](SDL_Surface* s, float x, float y, int channel) {
        const int px = static_cast<int>(x * 480.f / 720.f);
        const int py = 853 - static_cast<int>(y * 480.f / 720.f);
        return static_cast<int>(static_cast<const uint8_t*>(s->pixels)[py * s->pitch + px * 4 + channel]);
    };
    const char* keep = std::getenv("LANTERNFALL_KEEP_SCREENSHOTS");
    for (const auto& c : checks) {
        SDL_Surface* form = load(c.form);
        SDL_Surface* board = load(c.board);
        ASSERT_NE(form, nullptr) << c.form;
        ASSERT_NE(board, nullptr) << c.board;
        ASSERT_EQ(form->w, 480);
        ASSERT_EQ(form->h, 854);
        int d = 0;
        for (int ch = 0; ch < 3; ++ch) d += std::abs(pixel(form, c.x, c.y, ch) - pixel(board, c.x, c.y, ch));
        EXPECT_GT(d, 40) << c.form << "/" << c.control;
        SDL_FreeSurface(form);
        SDL_FreeSurface(board);
        if (keep) lfdesktop::runProgram({"/bin/cp", _dir + c.form + ".png", std::string(keep) + "/" + c.form + ".png"});
    }
}

// The first level's tutorial hint: shown to a new player, put away with its button, and never
// shown again when the same player starts the level again after a restart of the app.
TEST_F(ScreensFlowTest, TutorialHintShowsOnceAndNotAgainAfterARestart) {
    useLevel("");
    const auto first = play(std::string(kThroughTheCover) +
                            "until instru_1 5\nwait 1\n"
                            "expect instru_1/tb3 \"Swap two neighbouring pieces to line up three of a colour.\"\n"
                            "tap instru_1/bt2\nwait 0.5\nquit\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(has(openForms(first), "instru_1")) << report(first);
    EXPECT_EQ(savedString("TeachRecord").substr(0, 2), "1,");

    const auto again = play(std::string(kThroughTheCover) + kMenuToFirstLevel + "until battleui_1 5\nwait 2\nquit\n");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(has(openForms(again), "battleui_1")) << report(again);
    EXPECT_FALSE(has(openForms(again), "instru_1")) << report(again);
}

// The hint in a window: the screen around the framed swap is dimmed, the bubble sits under the
// board. The same level without the hint (confirmed before) is the picture to compare with.
TEST_F(ScreensFlowTest, TutorialHintInAWindowDimsAllButTheFramedSwap) {
    if (!lfdesktop::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    useLevel(oneLineLevel(5, 20));
    lfdesktop::XvfbServer server;
    ASSERT_FALSE(server.display().empty());
    const auto hinted = play(std::string(kThroughTheCover) + "until instru_1 5\nwait 2\nscreenshot " + _dir +
                                 "hint.png\ntap instru_1/bt2\nwait 1\nscreenshot " + _dir + "plain.png\nquit\n",
                             server.display());
    ASSERT_EQ(hinted.status, 0) << hinted.output;
    if (const char* keep = std::getenv("LANTERNFALL_KEEP_SCREENSHOTS"))
        for (const char* name : {"hint", "plain"})
            lfdesktop::runProgram({"/bin/cp", _dir + name + ".png", std::string(keep) + "/" + name + ".png"});
    SDL_Surface* shots[2];
    const char* const names[2] = {"hint.png", "plain.png"};
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* raw = IMG_Load((_dir + names[i]).c_str());
        ASSERT_NE(raw, nullptr) << names[i];
        shots[i] = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    auto brightness = [](SDL_Surface* s, float x, float y) {
        const int px = static_cast<int>(x * s->w / 720.f);
        const int py = s->h - 1 - static_cast<int>(y * s->w / 720.f);
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
        return p[0] + p[1] + p[2];
    };
    // This board's one line is made by swapping (0,2) with (1,2), at the bottom left: the top
    // right of the board and the sky above it are dimmed, the bubble is drawn over the floor.
    EXPECT_LT(brightness(shots[0], 560.f, 760.f), brightness(shots[1], 560.f, 760.f) * 3 / 4) << "board dimmed";
    EXPECT_LT(brightness(shots[0], 360.f, 980.f), brightness(shots[1], 360.f, 980.f) * 3 / 4) << "sky dimmed";
    EXPECT_NE(brightness(shots[0], 200.f, 150.f), brightness(shots[1], 200.f, 150.f)) << "the bubble";
    for (SDL_Surface* s : shots) SDL_FreeSurface(s);
}

} // namespace
