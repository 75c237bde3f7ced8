/*
 * Runs the art generator on recipes and checks the files it leaves on disk. Small inline recipes
 * cover the atlas, the pictures and the drawing errors, and the last test draws the game's own
 * recipe files. Each test writes into a temporary directory of its own, then reads the plist back
 * as text and the PNG sizes through cairo. The atlas checks need both: the rectangles come from
 * the plist, the bounds from the sheet picture.
 */
#include "ArtGenerator.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "RecipeBook.h"
#include "support/TestEnvironment.h"

using artgen::ArtGenerator;
using artgen::RecipeBook;

namespace {

struct Box {
    int x, y, w, h;
};

// A file that cannot be opened gives an empty string, so callers notice it through their checks on
// the content.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// name -> frame rectangle, read from the "<key>NAME</key> <dict> <key>frame</key>
// <string>{{x,y},{w,h}}</string>" entries of the plist.
std::map<std::string, Box> plistFrames(const std::string& text) {
    std::map<std::string, Box> frames;
    const std::string frameKey = "<key>frame</key>";
    // Starts from each frame key and searches outwards: back to the <dict> that holds it, back
    // again to the name before that dict, and forward to the rectangle string.
    for (size_t at = text.find(frameKey); at != std::string::npos; at = text.find(frameKey, at + 1)) {
        size_t keyEnd = text.rfind("</key>", text.rfind("<dict>", at));
        size_t keyStart = text.rfind("<key>", keyEnd);
        size_t value = text.find("<string>", at);
        if (keyEnd == std::string::npos || keyStart == std::string::npos || value == std::string::npos)
            break;
        Box b{0, 0, 0, 0};
        // Only a string with all four integers counts; "{{2,4},{120,80}}" gives x 2, y 4, w 120, h
        // 80. An entry in another form is left out, so it shows up as a missing frame.
        if (std::sscanf(text.c_str() + value, "<string>{{%d,%d},{%d,%d}}", &b.x, &b.y, &b.w, &b.h) == 4)
            frames[text.substr(keyStart + 5, keyEnd - keyStart - 5)] = b;
    }
    return frames;
}

// Size of a PNG on disk, or 0 x 0 when it cannot be read.
Box pngSize(const std::string& path) {
    // cairo returns a surface object even when loading fails, with the reason in its status, so
    // the result is never null and is destroyed on both paths.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    Box b{0, 0, 0, 0};
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        b = Box{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return b;
}

// Every frame lies inside the sheet and no two frames share a pixel.
void expectPackedCleanly(const std::map<std::string, Box>& frames, const Box& sheet) {
    for (auto a = frames.begin(); a != frames.end(); ++a) {
        const Box& p = a->second;
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= sheet.w && p.y + p.h <= sheet.h) << a->first;
        // Starting after a looks at each pair once and never compares a frame with itself.
        for (auto b = std::next(a); b != frames.end(); ++b) {
            const Box& q = b->second;
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching edges pass: a frame at x 0 with width 10 and one at x 10 share no
            // pixel.
            bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
            EXPECT_TRUE(apart) << a->first << " overlaps " << b->first;
        }
    }
}

// Font caches are process-wide; they are handed back once, after the last test.
class FontCacheRelease : public ::testing::Environment {
public:
    void TearDown() override { ArtGenerator::releaseFontCaches(); }
};
// The constant exists for its initialiser, which registers the environment before main runs.
// GoogleTest takes ownership of the object, so it must not be deleted here.
const ::testing::Environment* const kFontCacheRelease = ::testing::AddGlobalTestEnvironment(new FontCacheRelease);

class ArtGeneratorTest : public ::testing::Test {
protected:
    // The directory name ends in '/', which is why the tests join paths with a plain _dir +
    // "pack/...".
    void SetUp() override { _dir = lftest::TestEnvironment::makeTempDir("artgen"); }
    void TearDown() override { lftest::TestEnvironment::removeDir(_dir); }
    std::string _dir;
};

} // namespace

TEST_F(ArtGeneratorTest, WritesPicturesAndAnAtlasThatMatchesItsSheet) {
    RecipeBook book;
    std::string error;
    // The recipe holds five frames for one atlas, one picture and one preview. The picture draws
    // the frame "tiny" by name, so frames can serve as images in later items.
    ASSERT_TRUE(book.loadText("t.art",
                              "template sq w c\n"
                              "  rect 0 0 $w $w fill=$c\n"
                              "end\n"
                              "atlas pack/sheet.plist pack/sheet.png prefix=bubbles/ suffix=.png\n"
                              "frame big 300 300 use sq 300 #ff0000\n"
                              "frame mid 120 80 use sq 120 #00ff00\n"
                              "frame tiny 10 10 use sq 10 #0000ff\n"
                              "frame wide 900 40 use sq 900 #ffffff\n"
                              "frame wide2 900 40 use sq 900 #ffffff\n"
                              "picture img/bg.jpg 32 16\n"
                              "  fill #123456\n"
                              "  image tiny 2 2\n"
                              "end\n"
                              "preview look.png 8 8 use sq 8 #000000\n",
                              &error))
        << error;
    ArtGenerator gen(_dir, "");
    ASSERT_TRUE(gen.run(book, &error)) << error;
    // The three are the plist, its sheet and img/bg.jpg; the frames count only as part of the
    // sheet.
    EXPECT_EQ(gen.filesWritten(), 3);  // the preview is skipped without a preview folder

    std::string plist = readAll(_dir + "pack/sheet.plist");
    // The sheet is named without its folder, although the recipe says pack/sheet.png.
    EXPECT_NE(plist.find("<key>textureFileName</key>\n        <string>sheet.png</string>"), std::string::npos);
    std::map<std::string, Box> frames = plistFrames(plist);
    ASSERT_EQ(frames.size(), 5u);
    // A frame's plist name is prefix, name and suffix joined: bubbles/ + tiny + .png.
    EXPECT_EQ(frames.count("bubbles/tiny.png"), 1u);
    // The size comes from the frame line, not from the drawing: the template paints a 120 x 120
    // square into a 120 x 80 frame. A missing name would make operator[] add a 0 x 0 box, which
    // fails here too.
    EXPECT_EQ(frames["bubbles/mid.png"].w, 120);
    EXPECT_EQ(frames["bubbles/mid.png"].h, 80);
    Box sheet = pngSize(_dir + "pack/sheet.png");
    EXPECT_LE(sheet.w, ArtGenerator::kAtlasWidth);
    expectPackedCleanly(frames, sheet);

    // A .jpg name carries PNG bytes, which the picture loaders recognise by content.
    std::string bg = readAll(_dir + "img/bg.jpg");
    ASSERT_GE(bg.size(), 8u);
    EXPECT_EQ(bg.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(pngSize(_dir + "img/bg.jpg").w, 32);
}

// These recipes all load without error and fail only when run draws them, so loadText is asserted
// to succeed first. For example, {1/0} is accepted as text and refused once the circle needs its
// value.
TEST_F(ArtGeneratorTest, DrawingErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"template t a\n  circle $a 1 1\nend\npicture p.png 4 4 use t\n", "needs its parameter a"},
        {"picture p.png 4 4\n  image nothing 0 0\nend\n", "t.art:2:"},
        {"picture p.png 4 4\n  circle 1 {1/0} 1\nend\n", "division by zero"},
        {"picture p.png 4 4\n  circle 1 1 1 fill=#12\nend\n", "bad colour"},
        {"template t\n  use t\nend\npicture p.png 4 4 use t\n", "nested too deep"},
        {"picture p.png 4 4\n  repeat i 0 100000\n  end\nend\n", "more than"},
        {"picture p.png 4 4 use t\npicture p.png 4 4\n  fill #000000\nend\n", "no template named"},
        {"picture p.png 4 4\n  fill #000000\nend\npicture p.png 4 4\n  fill #000000\nend\n", "drawn twice"},
    };
    for (const Case& c : cases) {
        RecipeBook book;
        std::string error;
        ASSERT_TRUE(book.loadText("t.art", c.text, &error)) << error;
        ArtGenerator gen(_dir, "");
        EXPECT_FALSE(gen.run(book, &error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

// The game's own recipes: every picture the game asks for by name is drawn at the size the board
// code places it at, and the piece atlas packs cleanly.
TEST_F(ArtGeneratorTest, GameRecipesDrawEveryNamedPicture) {
    // All the files go into one book, so a picture in one file can use templates from another.
    RecipeBook book;
    std::string error;
    for (const char* file : {"shapes.art", "obstacles.art", "board.art", "screens.art", "elements.art", "goals.art",
                             "preview.art"})
        ASSERT_TRUE(book.loadFile(std::string(ARTGEN_RECIPE_DIR) + "/" + file, &error)) << error;
    std::string preview = _dir + "preview";
    // With a preview folder given, previews are written as well; the mock-up check at the end
    // relies on it.
    ArtGenerator gen(_dir, preview);
    ASSERT_TRUE(gen.run(book, &error)) << error;

    struct Named {
        const char* path;
        int w, h;  // 0: any size
    } named[] = {
        {"img/B1.png", 100, 100},         {"img/B2.png", 100, 100},        {"img/100_10.png", 100, 10},
        {"img/10_10_1.png", 10, 10},      {"img/10_10_2.png", 10, 10},     {"img/tx.png", 100, 100},
        {"img/blocks.png", 100, 100},     {"img/star.png", 240, 192},      {"img/gamebg.jpg", 720, 1280},
        {"img/loading_cover.jpg", 720, 1280},
        {"img/conveyor_shadow_up.png", 0, 0},   {"img/conveyor_shadow_down.png", 0, 0},
        {"img/conveyor_shadow_left.png", 0, 0}, {"img/conveyor_shadow_right.png", 0, 0},
        {"img/bar1.png", 0, 0},  {"img/bar2.png", 0, 0},  {"img/bar3.png", 0, 0},  {"img/coin.png", 0, 0},
        {"img/heart.png", 0, 0}, {"img/score.png", 0, 0}, {"img/3move.png", 0, 0}, {"img/5move.png", 0, 0},
        {"img/goal_20.png", 76, 76}, {"img/goal_30.png", 76, 76}, {"img/goal_80.png", 76, 76},
        {"img/goal_1.png", 76, 76},  {"img/y_goal_1.png", 106, 106}, {"img/y_goal_60.png", 106, 106},
    };
    for (const Named& n : named) {
        Box b = pngSize(_dir + n.path);
        // pngSize gives 0 x 0 for a missing file, so this one check covers both missing and
        // unreadable pictures.
        EXPECT_GT(b.w, 0) << n.path;
        if (n.w) {
            EXPECT_EQ(b.w, n.w) << n.path;
            EXPECT_EQ(b.h, n.h) << n.path;
        }
    }

    std::map<std::string, Box> frames = plistFrames(readAll(_dir + "bubbles.plist"));
    for (const char* name : {"bubbles/chuan.png", "bubbles/zombie_2.png", "bubbles/B1.png", "bubbles/five.png"})
        EXPECT_EQ(frames.count(name), 1u) << name;
    EXPECT_EQ(frames["bubbles/B1.png"].w, 76);
    // Every picture the element table names has its frame.
    std::ifstream elements(std::string(ARTGEN_RECIPE_DIR) + "/../tables/00_element.tbl");
    for (std::string line; std::getline(elements, line);) {
        if (line.rfind("row ", 0) != 0)
            continue;
        // Takes the text between "row " and the first " |": in "row B1 | 5" the bar is found at 6,
        // so 6 - 4 = 2 characters are cut, "B1". Rows with an empty image name need no frame and
        // are passed over below.
        std::string image = line.substr(4, line.find(" |") - 4);
        if (!image.empty()) {
            EXPECT_EQ(frames.count("bubbles/" + image + ".png"), 1u) << image;
        }
    }
    expectPackedCleanly(frames, pngSize(_dir + "bubbles.png"));
    EXPECT_GT(pngSize(preview + "/board_mockup.png").w, 0);
}
