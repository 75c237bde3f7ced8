// The lab's HTML page as a reader sees it: a real headless browser opens the file and takes a
// screenshot of the curve and the table. The page must stand alone (nothing fetched).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LabReport.h"
#include "support/TestEnvironment.h"

namespace {

// A browser the test can drive: Debian's chromium, where installed.
std::string findBrowser() {
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (access(path, X_OK) == 0) return path;
    return "";
}

// A lab of twelve levels whose pass rates fall with the level, hard every fifth level.
sim::LabReport sampleReport() {
    sim::LabReport r;
    r.firstLevel = 1;
    r.lastLevel = 12;
    r.games = 20;
    for (int level = 1; level <= 12; ++level)
        for (int p = 0; p < sim::kPersonaCount; ++p)
            for (int k = 0; k < 20; ++k) {
                sim::LabGame g;
                g.level = level;
                g.persona = p;
                g.game = k;
                g.hard = level % 5 == 0;
                g.budget = 25;
                g.won = k < 20 - level - 3 * p;
                g.movesUsed = g.won ? 10 + k % 7 : 25;
                g.movesLeft = 25 - g.movesUsed;
                g.score = 1000 * (3 - p) + 37 * k;
                g.stars = g.won ? 1 + k % 3 : 0;
                g.micros = 4000;
                r.add(g);
            }
    return r;
}

// Width and height from a PNG's header; false when the bytes are no PNG.
bool pngSize(const std::string& bytes, unsigned* width, unsigned* height) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    auto word = [&bytes](size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    *width = word(16);
    *height = word(20);
    return true;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LabHtml, PageStandsAloneWithTheCurveAndTheTable) {
    const std::string html = sim::labHtml(sampleReport());
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<link"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    // The only address is the SVG namespace, which nothing fetches.
    std::string rest = html;
    for (size_t at; (at = rest.find("http://www.w3.org/2000/svg")) != std::string::npos;) rest.erase(at, 26);
    EXPECT_EQ(rest.find("http"), std::string::npos);
    // One polyline per persona, one point per level each.
    size_t lines = 0;
    for (size_t at = 0; (at = html.find("<polyline", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 3u);
    EXPECT_NE(html.find("<title>level 12 random</title>"), std::string::npos);
}

TEST(LabHtml, HeadlessBrowserDrawsIt) {
    const std::string browser = findBrowser();
    if (browser.empty()) GTEST_SKIP() << "no chromium here (./lanternfall deps installs it)";
    const std::string dir = lftest::TestEnvironment::makeTempDir("lab_html");
    const std::string page = dir + "lab.html", shot = dir + "lab.png";
    {
        std::ofstream out(page);
        out << sim::labHtml(sampleReport());
    }
    const std::string command = "'" + browser + "' --headless --no-sandbox --disable-gpu --hide-scrollbars " +
                                "--no-first-run --user-data-dir='" + dir + "profile' --window-size=1200,900 " +
                                "--screenshot='" + shot + "' 'file://" + page + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const std::string png = readAll(shot);
    unsigned width = 0, height = 0;
    ASSERT_TRUE(pngSize(png, &width, &height)) << "no screenshot at " << shot;
    EXPECT_EQ(width, 1200u);
    EXPECT_EQ(height, 900u);
    // A blank page compresses to a few kilobytes; the chart, its labels and the table do not.
    EXPECT_GT(png.size(), 30000u);
    // Kept for a person to look at when LAB_SCREENSHOT names a file.
    if (const char* keep = std::getenv("LAB_SCREENSHOT")) std::ofstream(keep, std::ios::binary) << png;
    lftest::TestEnvironment::removeDir(dir);
}

} // namespace
