// The game in a real window: on a private Xvfb the desktop app replays a few swaps, saves screenshots,
// and must end exactly where a headless replay of the same recording ends. The screenshots must
// show the board where the game says its cells are: the checkerboard of cell backgrounds apart
// from the screen background, and pieces of different kinds in different colours.
//
// The recording is made here: the app prints the board (--print-board) after a headless replay of
// the swaps so far, the test picks the next swap that makes a line, and so on.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "XvfbServer.h"
#include "support/TestEnvironment.h"


namespace {

using lfdesktop::ProgramRun;
using lfdesktop::runProgram;

const char* const kApp = LANTERNFALL_DESKTOP_APP;
const char* const kResources = LANTERNFALL_RESOURCES;
constexpr float kPixelsPerUnit = 480.f / 720.f;  // the window's fixed-width fit
constexpr int kWindowW = 480, kWindowH = 854;

std::string lineStarting(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

struct Cell {
    float x = 0, y = 0;  // world
    int kind = 0;
};
using Grid = std::map<std::pair<int, int>, Cell>;

Grid parseBoard(const std::string& text) {
    Grid g;
    std::istringstream in(text);
    std::string word;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        int r, c, k;
        float x, y;
        if (l >> word && word == "cell" && l >> r >> c >> x >> y >> k) g[{r, c}] = Cell{x, y, k};
    }
    return g;
}

bool makesLine(const std::map<std::pair<int, int>, int>& g) {
    auto at = [&](int r, int c) {
        auto it = g.find({r, c});
        return it == g.end() ? -1 : it->second;
    };
    for (const auto& e : g) {
        int r = e.first.first, c = e.first.second, k = e.second;
        if (k <= 0) continue;
        if (at(r, c + 1) == k && at(r, c + 2) == k) return true;
        if (at(r + 1, c) == k && at(r + 2, c) == k) return true;
    }
    return false;
}

// The first swap (in cell order, right then up) that lines up three of a kind.
bool findSwap(const Grid& grid, std::pair<int, int>* a, std::pair<int, int>* b) {
    std::map<std::pair<int, int>, int> kinds;
    for (const auto& e : grid) kinds[e.first] = e.second.kind;
    for (const auto& e : kinds) {
        for (auto step : {std::make_pair(0, 1), std::make_pair(1, 0)}) {
            std::pair<int, int> o{e.first.first + step.first, e.first.second + step.second};
            auto it = kinds.find(o);
            if (it == kinds.end() || e.second <= 0 || it->second <= 0 || it->second == e.second) continue;
            auto swapped = kinds;
            std::swap(swapped[e.first], swapped[o]);
            if (makesLine(swapped)) {
                *a = e.first;
                *b = o;
                return true;
            }
        }
    }
    return false;
}

struct Pixel {
    int r = 0, g = 0, b = 0;
};
int distance(const Pixel& p, const Pixel& q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); }

struct Image {
    SDL_Surface* surface = nullptr;
    ~Image() {
        if (surface) SDL_FreeSurface(surface);
    }
    Pixel atWorld(float x, float y) const {
        int px = static_cast<int>(x * kPixelsPerUnit), py = static_cast<int>(static_cast<float>(kWindowH) - y * kPixelsPerUnit);
        Pixel p;
        if (!surface || px < 0 || py < 0 || px >= surface->w || py >= surface->h) return p;
        Uint8 r, g, b;
        Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + py * surface->pitch + px * 4);
        SDL_GetRGB(v, surface->format, &r, &g, &b);
        p.r = r;
        p.g = g;
        p.b = b;
        return p;
    }
};

bool loadImage(const std::string& path, Image* out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    out->surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return out->surface != nullptr;
}

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = lftest::TestEnvironment::makeTempDir("desktop");
        ASSERT_FALSE(_dir.empty());
    }
    void TearDown() override { lftest::TestEnvironment::removeDir(_dir); }

    ProgramRun headless(const std::string& recording, bool printBoard) {
        std::vector<std::string> argv = {kApp, "--resources", kResources, "--headless", "--replay", recording};
        if (printBoard) argv.push_back("--print-board");
        return runProgram(argv);
    }

    std::string _dir;
};

TEST_F(DesktopWindowTest, ReplaysSwapsInAWindowAndEndsAsHeadless) {
    if (!lfdesktop::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";

    // A recording of three swaps that each make a line, 2.5 s apart, the first after 1 s.
    const std::string head = "lanternfall-input 1\nseed 20240601\nclock 1700000000000000\nlevel 1\n";
    const std::string recording = _dir + "swaps.rec";
    // Level 1 opens with its tutorial hint; its button (under the board) puts it away first.
    std::string events = "20 began 0 570 50\n21 ended 0 570 50\n";
    unsigned int frame = 60;
    Grid firstBoard;
    for (int swap = 0; swap < 3; ++swap) {
        std::ofstream(recording) << head << events << "end " << frame << "\n";
        ProgramRun probe = headless(recording, true);
        ASSERT_EQ(probe.status, 0) << probe.output;
        Grid grid = parseBoard(probe.output);
        ASSERT_EQ(grid.size(), 81u) << probe.output;
        if (swap == 0) firstBoard = grid;
        std::pair<int, int> a, b;
        ASSERT_TRUE(findSwap(grid, &a, &b)) << "no swap makes a line on board " << swap;
        const Cell& from = grid[a];
        const Cell& to = grid[b];
        char text[256];
        std::snprintf(text, sizeof text, "%u began 0 %.3f %.3f\n%u moved 0 %.3f %.3f\n%u moved 0 %.3f %.3f\n%u ended 0 %.3f %.3f\n",
                      frame, from.x, from.y, frame + 2, (from.x + to.x) / 2, (from.y + to.y) / 2, frame + 4, to.x, to.y,
                      frame + 6, to.x, to.y);
        events += text;
        frame += 150;
    }
    std::ofstream(recording) << head << events << "end " << frame << "\n";

    const std::string before = _dir + "before.png", after = _dir + "after.png";
    lfdesktop::XvfbServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    // Given as a relative path, as a player starting it from the build folder would.
    const std::string relative = std::filesystem::relative(kResources).string();
    ASSERT_FALSE(relative.empty());
    ProgramRun window = runProgram({kApp, "--resources", relative, "--replay", recording, "--screenshot", "50:" + before,
                                    "--screenshot", std::to_string(frame) + ":" + after},
                                   server.display());
    ASSERT_EQ(window.status, 0) << window.output;
    ProgramRun plain = headless(recording, false);
    ASSERT_EQ(plain.status, 0) << plain.output;

    const std::string finalWindow = lineStarting(window.output, "final "), finalHeadless = lineStarting(plain.output, "final ");
    ASSERT_FALSE(finalWindow.empty()) << window.output;
    EXPECT_EQ(finalWindow, finalHeadless);
    EXPECT_EQ(finalWindow.find("score=0 "), std::string::npos) << "three lines were made: " << finalWindow;

    Image shot, last;
    ASSERT_TRUE(loadImage(before, &shot)) << before;
    ASSERT_TRUE(loadImage(after, &last)) << after;
    ASSERT_EQ(shot.surface->w, kWindowW);
    ASSERT_EQ(shot.surface->h, kWindowH);

    // Cell backgrounds: a point near each cell's corner, beyond the piece (the board is at 0.89).
    const float corner = 33.f * 0.89f;
    std::vector<Pixel> even, odd, outside;
    for (const auto& e : firstBoard) {
        const int r = e.first.first, c = e.first.second;
        Pixel p = shot.atWorld(e.second.x + corner, e.second.y + corner);
        ((r + c) % 2 == 0 ? even : odd).push_back(p);
        if (c == 0) outside.push_back(shot.atWorld(e.second.x - 70.f, e.second.y));
        if (c == 8) outside.push_back(shot.atWorld(e.second.x + 70.f, e.second.y));
    }
    auto spread = [](const std::vector<Pixel>& v) {
        int worst = 0;
        for (const Pixel& p : v) worst = std::max(worst, distance(p, v.front()));
        return worst;
    };
    EXPECT_LT(spread(even), 40) << "one cell background all over the board";
    EXPECT_LT(spread(odd), 40);
    int apart = 0;
    for (const Pixel& p : outside) apart += distance(p, even.front()) > 40 && distance(p, odd.front()) > 40;
    EXPECT_GT(apart, static_cast<int>(outside.size()) * 3 / 4) << "the board stands out from the screen background";

    // The board in the middle across the width and wholly under the HUD bar, framed by the rim.
    const float half = 38.f * 0.89f;
    for (int r = 0; r < 9; ++r) {
        const Cell& leftmost = firstBoard[{r, 0}];
        const Cell& rightmost = firstBoard[{r, 8}];
        EXPECT_NEAR((leftmost.x + rightmost.x) * 0.5f, 360.f, 2.f) << "row " << r;
        const Pixel left = shot.atWorld(leftmost.x - half, leftmost.y);
        const Pixel right = shot.atWorld(rightmost.x + half, rightmost.y);
        for (const Pixel& p : {left, right}) EXPECT_TRUE(p.r > 170 && p.r > p.b + 40) << "no gold rim on row " << r;
    }
    const float boardTop = firstBoard[{8, 4}].y + half;
    EXPECT_LT(boardTop, kWindowH / kPixelsPerUnit - 170.f);

    // Pieces: the centre pixel of every cell; one colour per kind, different kinds apart.
    std::map<int, std::vector<Pixel>> byKind;
    for (const auto& e : firstBoard)
        if (e.second.kind > 0) byKind[e.second.kind].push_back(shot.atWorld(e.second.x, e.second.y));
    ASSERT_GE(byKind.size(), 3u);
    for (const auto& k : byKind) {
        EXPECT_LT(spread(k.second), 60) << "kind " << k.first << " drawn in one colour";
        EXPECT_GT(distance(k.second.front(), even.front()), 40) << "kind " << k.first << " is drawn over its cell";
    }
    for (auto i = byKind.begin(); i != byKind.end(); ++i)
        for (auto j = std::next(i); j != byKind.end(); ++j)
            EXPECT_GT(distance(i->second.front(), j->second.front()), 30) << "kinds " << i->first << " and " << j->first;

    // The swaps changed what is shown on the board.
    int changed = 0;
    for (const auto& e : firstBoard) changed += distance(shot.atWorld(e.second.x, e.second.y), last.atWorld(e.second.x, e.second.y)) > 40;
    EXPECT_GE(changed, 6);
}

TEST_F(DesktopWindowTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    if (!lfdesktop::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    lfdesktop::XvfbServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const std::string path = _dir + "no/such/folder/shot.png";
    ProgramRun run = runProgram({kApp, "--resources", kResources, "--frames", "3", "--screenshot", "2:" + path},
                                server.display());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("screenshot frame 2 could not be written to " + path), std::string::npos) << run.output;
}

// A store that can only run in memory is said on screen, once, at the foot of the screen; a
// working store shows nothing there. The store is made unusable by a directory in its place.
TEST_F(DesktopWindowTest, StoreInMemoryOnlyIsSaidOnScreen) {
    if (!lfdesktop::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    lfdesktop::XvfbServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const char* saved = std::getenv("LANTERNFALL_HOME");
    const std::string keep = saved ? saved : "";

    struct Run {
        const char* name;
        bool volatileStore;
        int bright = 0; // light text pixels across the middle of the bar
        int rule = 0;   // pixels of the bar's red top rule
    };
    Run runs[] = {{"in memory", true}, {"working store", false}};
    for (Run& r : runs) {
        SCOPED_TRACE(r.name);
        const std::string home = _dir + (r.volatileStore ? "broken/" : "fine/");
        std::filesystem::create_directories(home);
        if (r.volatileStore) std::filesystem::create_directories(home + "settings.db");
        setenv("LANTERNFALL_HOME", home.c_str(), 1);
        const std::string shot = home + "shot.png";
        ProgramRun run = runProgram({kApp, "--resources", kResources, "--frames", "40", "--screenshot", "30:" + shot},
                                    server.display());
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("kept in memory") != std::string::npos, r.volatileStore) << run.output;
        EXPECT_EQ(std::filesystem::exists(home + "settings.db.backup"), !r.volatileStore)
            << "a working store is backed up at start-up";
        Image image;
        ASSERT_TRUE(loadImage(shot, &image)) << shot;
        for (int x = 0; x < kWindowW; ++x) {
            const float wx = static_cast<float>(x) / kPixelsPerUnit;
            const Pixel text = image.atWorld(wx, 24.f + 36.f);
            r.bright += text.r > 200 && text.g > 190 && text.b > 160;
            const Pixel rule = image.atWorld(wx, 24.f + 72.f - 2.f);
            r.rule += rule.r > 200 && rule.g < 130 && rule.b < 110;
        }
    }
    if (saved) setenv("LANTERNFALL_HOME", keep.c_str(), 1);
    else unsetenv("LANTERNFALL_HOME");

    EXPECT_GT(runs[0].rule, kWindowW * 9 / 10) << "the notice bar spans the screen";
    EXPECT_GT(runs[0].bright, 30) << "the notice has its text";
    EXPECT_LT(runs[1].rule, 20) << "no notice for a working store";
    EXPECT_LT(runs[1].bright, runs[0].bright / 3);
}

TEST_F(DesktopWindowTest, WithoutADisplayItSaysHow) {
    // Started directly, with DISPLAY taken away.
    ProgramRun run;
    {
        const char* saved = std::getenv("DISPLAY");
        std::string keep = saved ? saved : "";
        unsetenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::string keepWayland = wayland ? wayland : "";
        unsetenv("WAYLAND_DISPLAY");
        run = runProgram({kApp, "--resources", kResources, "--frames", "1"});
        if (saved) setenv("DISPLAY", keep.c_str(), 1);
        if (wayland) setenv("WAYLAND_DISPLAY", keepWayland.c_str(), 1);
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("no display: run under Xvfb (xvfb-run ./lanternfall play) or use --headless"), std::string::npos)
        << run.output;
}

} // namespace
