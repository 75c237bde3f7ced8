// The SDL renderer draws each node kind where the scene graph puts it: one small scene per case in
// a real window, then pixels read back at points that must be lit and points that must stay dark.
// Every case runs twice, with the upright pictures drawn as pre-scaled copies (as SDL's software
// renderer gets them) and as triangles. Needs a display (XvfbServer.h).
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "XvfbServer.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// A point in design units, y up, and what is expected there. Lit means a channel sum above 60 and
// dark one below 30; a sum from 30 to 60 fails either way.
struct Probe {
    Vec2 world;
    bool lit;  // brighter than the black clear colour
};

// The name is more than a label: inWindow compares it to pick the extra checks for some cases, so
// renaming a case here without changing it there silently drops those checks.
struct Case {
    const char* name;
    std::function<void(Scene*)> build;
    int frames;  // frames to run before looking
    std::vector<Probe> probes;
};

Sprite* picture(const char* file, const Vec2& at) {
    Sprite* s = Sprite::create(file);
    s->setPosition(at);
    return s;
}

// The builders are only stored here and run later, once per renderer pass, so each pass gets fresh
// nodes. They rely on the running director, and the atlas case on bubbles.plist being loaded.
std::vector<Case> cases() {
    std::vector<Case> out;
    // The layer is placed by its lower left corner and covers 100 to 200 both ways. The dark
    // probes lie 10 units outside its left and top edges.
    out.push_back({"colour layer", [](Scene* s) {
                       auto* l = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
                       l->setPosition(100, 100);
                       s->addChild(l);
                   },
                   1, {{{150, 150}, true}, {{90, 150}, false}, {{150, 210}, false}}});
    // Both probes sit where the nodes would show: (50, 50) is in the middle of the hidden white
    // layer, (400, 400) at the position of the picture with opacity 0.
    out.push_back({"invisible and transparent nodes", [](Scene* s) {
                       auto* a = LayerColor::create(Color4B(255, 255, 255, 255), 100, 100);
                       a->setVisible(false);
                       s->addChild(a);
                       auto* b = picture("img/B1.png", Vec2(400, 400));
                       b->setOpacity(0);
                       s->addChild(b);
                   },
                   1, {{{50, 50}, false}, {{400, 400}, false}}});
    // Anchored at the corner and doubled, the picture covers 300 to 500 both ways. The lit probes
    // are 10 units inside opposite corners, the dark ones 10 units outside the left and top edges.
    out.push_back({"picture, scaled, anchored at its corner", [](Scene* s) {
                       auto* p = picture("img/B1.png", Vec2(300, 300));  // 100 x 100 pixels
                       p->setAnchorPoint(Vec2(0, 0));
                       p->setScale(2.f);
                       s->addChild(p);
                   },
                   1, {{{310, 310}, true}, {{490, 490}, true}, {{290, 350}, false}, {{350, 510}, false}}});
    // The half diagonal is 50 * 1.414, about 70.7. So (360, 705), 65 above the centre, is lit only
    // if the picture has turned, while (310, 690), a corner of the upright picture, must be dark.
    out.push_back({"picture turned 45 degrees", [](Scene* s) {
                       auto* p = picture("img/B1.png", Vec2(360, 640));
                       p->setRotation(45.f);
                       s->addChild(p);
                   },
                   1, {{{360, 640}, true}, {{360, 705}, true}, {{310, 690}, false}}});
    // The treasure exit is a band along the bottom of its picture (rows 70-98 of 100).
    out.push_back({"picture turned a quarter clockwise", [](Scene* s) {
                       // Row 85 is 35 pixels below the centre, 70 units at scale 2. A clockwise
                       // quarter takes the bottom to the left, so the band shows at x = 360 - 70 =
                       // 290 and the other three sides stay dark.
                       auto* p = picture("img/blocks.png", Vec2(360, 640));
                       p->setScale(2.f);
                       p->setRotation(90.f);
                       s->addChild(p);
                   },
                   1, {{{290, 640}, true}, {{430, 640}, false}, {{360, 570}, false}, {{360, 710}, false}}});
    // At 270 degrees the bottom ends up on the right, so the lit and dark probes at 290 and 430
    // change places. Turning the wrong way would fail both this case and the one before.
    out.push_back({"picture turned three quarters", [](Scene* s) {
                       auto* p = picture("img/blocks.png", Vec2(360, 640));
                       p->setScale(2.f);
                       p->setRotation(270.f);
                       s->addChild(p);
                   },
                   1, {{{430, 640}, true}, {{290, 640}, false}, {{360, 570}, false}, {{360, 710}, false}}});
    // The rim strip (100 x 10, dark edges, light middle) stood on end: alike along, not across.
    out.push_back({"long picture turned a quarter", [](Scene* s) {
                       // At scale 4 the strip is 400 x 40, and on end it covers x 340 to 380 and y
                       // 440 to 840. The lit probes are 20 units from its ends, the dark one 20
                       // units beyond its side.
                       auto* p = picture("img/100_10.png", Vec2(360, 640));
                       p->setScale(4.f);
                       p->setRotation(90.f);
                       s->addChild(p);
                   },
                   1, {{{360, 460}, true}, {{360, 820}, true}, {{400, 640}, false}}});
    out.push_back({"texture rect larger than its picture", [](Scene* s) {
                       // 10 x 10 pictures packed side by side on one page: the first one's
                       // oversized rect must not reach into the second.
                       auto* p = Sprite::create("img/10_10_1.png", Rect(0, 0, 76, 76));
                       // The rect spans 76 * 4 = 304 units, but the picture fills only the 40 x 40
                       // at its top left. (120, 584) is pixel 5, 5 of the picture; (176, 584) is
                       // 19 pixels in, past its 10, and must stay empty.
                       p->setAnchorPoint(Vec2(0, 0));
                       p->setScale(4.f);
                       p->setPosition(100, 300);
                       s->addChild(p);
                       // Brings the neighbour into use, drawn far from the probes so that only a
                       // bleed could light them.
                       s->addChild(picture("img/10_10_2.png", Vec2(600, 1200)));
                   },
                   1, {{{120, 584}, true}, {{176, 584}, false}, {{252, 452}, false}}});
    out.push_back({"atlas frame inside a moved parent", [](Scene* s) {
                       Node* parent = Node::create();
                       parent->setPosition(200, 200);
                       parent->setScale(0.5f);
                       s->addChild(parent);
                       Sprite* f = Sprite::createWithSpriteFrameName("bubbles/B1.png");
                       // 200 + 200 * 0.5 = 300. The dark probe at (200, 200) is where the frame
                       // would land if the parent's transform were ignored.
                       f->setPosition(200, 200);  // (300, 300) in the world
                       parent->addChild(f);
                   },
                   1, {{{300, 300}, true}, {{200, 200}, false}}});
    // Midpoint x 0 fixes the left edge and the change rate (1, 0) lets only the width grow. The
    // doubled picture spans x 260 to 460, so half of it ends at 360, between the two probes.
    out.push_back({"bar progress, half, growing from the left", [](Scene* s) {
                       auto* t = ProgressTimer::create(Sprite::create("img/B1.png"));
                       t->setType(ProgressTimer::Type::BAR);
                       t->setMidpoint(Vec2(0, 0));
                       t->setBarChangeRate(Vec2(1, 0));
                       t->setPercentage(50.f);
                       t->setScale(2.f);
                       t->setPosition(360, 640);
                       s->addChild(t);
                   },
                   1, {{{300, 640}, true}, {{420, 640}, false}}});
    // One probe for each quadrant, 40 units from the centre along both axes. A quarter clockwise
    // from the top fills only the upper right one.
    out.push_back({"radial progress, a quarter from twelve o'clock", [](Scene* s) {
                       auto* t = ProgressTimer::create(Sprite::create("img/B1.png"));
                       t->setType(ProgressTimer::Type::RADIAL);
                       t->setPercentage(25.f);
                       t->setScale(2.f);
                       t->setPosition(360, 640);
                       s->addChild(t);
                   },
                   1, {{{400, 680}, true}, {{320, 600}, false}, {{320, 680}, false}, {{400, 600}, false}}});
    // Where a glyph's strokes fall depends on the font, so the only fixed probe is a dark one far
    // below. The text and outline colours are looked for by a scan in inWindow.
    out.push_back({"TTF label with an outline", [](Scene* s) {
                       auto* l = Label::createWithTTF("IIII", "fonts/san.ttf", 80);
                       l->enableOutline(Color4B(0, 0, 255, 255), 4);
                       l->setPosition(360, 640);
                       s->addChild(l);
                   },
                   1, {{{360, 300}, false}}});
    out.push_back({"character map number", [](Scene* s) {
                       // Two glyphs of 50 x 100 pixels: "1" is the right half of the picture.
                       auto* l = Label::createWithCharMap("img/B1.png", 50, 100, '0');
                       // Three glyphs 50 wide cover x 100 to 250 and y 300 to 400. The lit probes
                       // are the middles of the first and third; the dark ones lie 25 units past
                       // the right end and 20 above the top.
                       l->setString("111");
                       l->setAnchorPoint(Vec2(0, 0));
                       l->setPosition(100, 300);
                       s->addChild(l);
                   },
                   1, {{{125, 350}, true}, {{225, 350}, true}, {{275, 350}, false}, {{125, 420}, false}}});
    out.push_back({"motion streak behind a moving node", [](Scene* s) {
                       auto* m = MotionStreak::create(2.f, 1.f, 30.f, Color3B(0, 255, 0), "");
                       m->setPosition(100, 800);
                       // The move takes half a second, 30 frames, so after 40 it has ended. The
                       // head passed x 350 about halfway through, and the trail there has not yet
                       // had its 2 seconds to fade.
                       m->runAction(MoveTo::create(0.5f, Vec2(600, 800)));
                       s->addChild(m);
                   },
                   40, {{{350, 800}, true}, {{350, 900}, false}}});
    // Particles scatter at random, so no single point near the emitter is sure to be lit. The
    // probe only checks a far one; inWindow counts lit points around the emitter.
    out.push_back({"particles around their emitter", [](Scene* s) {
                       auto* p = ParticleSystemQuad::createWithDuration(ParticleSystem::DURATION_INFINITY);
                       p->setPosition(360, 400);
                       s->addChild(p);
                   },
                   30, {{{360, 1200}, false}}});
    return out;
}

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// World y points up and the read rectangle's y down, hence convertToUI. One pixel is read as
// ARGB8888, 4 bytes, so red, green and blue sit at bits 16, 8 and 0 of the integer whatever the
// byte order.
Rgb readPixel(SDL_Renderer* r, const Vec2& world) {
    Vec2 ui = Director::getInstance()->convertToUI(world);
    SDL_Rect one{static_cast<int>(ui.x), static_cast<int>(ui.y), 1, 1};
    Uint32 px = 0;
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return Rgb{static_cast<int>((px >> 16) & 0xFF), static_cast<int>((px >> 8) & 0xFF), static_cast<int>(px & 0xFF)};
}

// Samples a square grid every 6 units, both ends included: a radius of 150 gives 51 x 51 = 2601
// points. Each lit one adds 1, by the same threshold of 60 as a lit probe.
int litPixelsAround(SDL_Renderer* r, const Vec2& world, float radius) {
    int lit = 0;
    for (float dy = -radius; dy <= radius; dy += 6.f)
        for (float dx = -radius; dx <= radius; dx += 6.f) lit += readPixel(r, world + Vec2(dx, dy)).sum() > 60;
    return lit;
}

void inWindow() {
    lftest::TestEnvironment env(LANTERNFALL_RESOURCES);
    sdl::SdlWindow window;
    std::string error;
    ASSERT_EQ(window.open("Lanternfall", 480, 854, &error), sdl::SdlWindow::OpenResult::OK) << error;
    Director* director = Director::getInstance();
    director->setFrameSize(static_cast<float>(window.pixelWidth()), static_cast<float>(window.pixelHeight()));
    director->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FIXED_WIDTH);
    // Must come before any case is built, as createWithSpriteFrameName looks its frame up in this
    // cache.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bubbles.plist"));

    for (bool copies : {true, false}) {
        director->setRenderer(std::make_unique<sdl::SdlRenderer>(window.renderer(), window.pixelWidth(),
                                                                 window.pixelHeight(), copies));
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(c.name) + (copies ? " (copies)" : " (triangles)"));
            Scene* scene = Scene::create();
            // Only the first case of the first pass finds no running scene. The second pass starts
            // with the last scene of the first still running, and replaces it.
            if (director->getRunningScene()) director->replaceScene(scene);
            else director->runWithScene(scene);
            c.build(scene);
            // The fixed step of 1/60 s makes actions and particles advance by frame count, not by
            // the clock, so a slow machine sees the same picture.
            for (int i = 0; i < c.frames + 1; ++i) director->mainLoop(1.f / 60.f);  // +1: the scene change
            for (const Probe& p : c.probes) {
                Rgb px = readPixel(window.renderer(), p.world);
                if (p.lit) EXPECT_GT(px.sum(), 60) << "at " << p.world.x << ", " << p.world.y;
                else EXPECT_LT(px.sum(), 30) << "at " << p.world.x << ", " << p.world.y;
            }
            if (std::string(c.name) == "TTF label with an outline") {
                // The outline is blue, the text white: both somewhere in the label's box.
                int blue = 0, white = 0;
                // Walks 121 points along the label's middle row. The two tests can't both count
                // one pixel, since blue needs red below 90 and white needs it above 200.
                for (float x = 240; x <= 480; x += 2) {
                    Rgb px = readPixel(window.renderer(), Vec2(x, 640));
                    blue += px.b > 150 && px.r < 90;
                    white += px.r > 200 && px.g > 200 && px.b > 200;
                }
                EXPECT_GT(blue, 3);
                EXPECT_GT(white, 3);
            }
            if (std::string(c.name) == "long picture turned a quarter") {
                const Rgb a = readPixel(window.renderer(), Vec2(360, 500));
                const Rgb b = readPixel(window.renderer(), Vec2(360, 780));
                // 17 units from the centre line is 17 / 4 = 4.25 pixels, in the outermost of the 5
                // pixel rows on that side. The other two points lie on the centre line, 140 units
                // either way from the middle.
                const Rgb edge = readPixel(window.renderer(), Vec2(343, 640));
                EXPECT_LT(std::abs(a.sum() - b.sum()), 30) << "the strip changes along its length";
                EXPECT_GT(a.sum() - edge.sum(), 60) << "the strip is as light at its edge as in its middle";
            }
            if (std::string(c.name) == "particles around their emitter") {
                EXPECT_GT(litPixelsAround(window.renderer(), Vec2(360, 400), 150.f), 5);
            }
            // Comes after all the reads, because SDL leaves the back buffer's contents undefined
            // once it has been presented.
            window.present();
        }
    }
    // The renderer draws through the window's SDL_Renderer, so the director lets go of it while
    // the window is still open.
    director->setRenderer(nullptr);
}

TEST(SdlRendererTest, DrawsEveryNodeKindWhereTheSceneGraphPutsIt) {
    lfdesktop::runInWindow("SdlRendererTest.*", inWindow);
}

} // namespace
