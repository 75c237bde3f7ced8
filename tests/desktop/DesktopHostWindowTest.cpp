// The desktop host's screens in a real window (under a private Xvfb): the purchase question and
// the video countdown drawn over the game, as the player sees them. Screenshots are kept in the
// build folder (desktop-host-*.png) to be looked at; the checks read pixels: the dimmed game
// behind, the buttons where the overlay says they are, the countdown text in the panel.
#include <gtest/gtest.h>

#include <SDL.h>

#include "DesktopHost.h"
#include "DesktopHostOverlay.h"
#include "XvfbServer.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "platform/HostBridge.h"
#include "platform/QuillSDK.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb readPixel(SDL_Renderer* r, const Vec2& world) {
    Vec2 ui = Director::getInstance()->convertToUI(world);
    SDL_Rect one{static_cast<int>(ui.x), static_cast<int>(ui.y), 1, 1};
    Uint32 px = 0;
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return Rgb{int((px >> 16) & 0xFF), int((px >> 8) & 0xFF), int(px & 0xFF)};
}

// Pixels in a box around `at` that differ clearly from the panel colour (text strokes).
int textPixels(SDL_Renderer* r, const Vec2& at, float halfWidth, float halfHeight) {
    int n = 0;
    for (float y = at.y - halfHeight; y <= at.y + halfHeight; y += 3.f)
        for (float x = at.x - halfWidth; x <= at.x + halfWidth; x += 3.f) {
            Rgb p = readPixel(r, Vec2(x, y));
            n += (p.r + p.g + p.b) > 400 || (p.r > 200 && p.g > 150 && p.b < 140);
        }
    return n;
}

void inWindow() {
    lftest::TestEnvironment env(LANTERNFALL_RESOURCES);
    sdl::SdlWindow window;
    std::string error;
    ASSERT_EQ(window.open("Lanternfall", 480, 854, &error), sdl::SdlWindow::OpenResult::OK) << error;
    Director* director = Director::getInstance();
    director->setFrameSize(float(window.pixelWidth()), float(window.pixelHeight()));
    director->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FIXED_WIDTH);
    director->setRenderer(std::make_unique<sdl::SdlRenderer>(window.renderer(), window.pixelWidth(),
                                                             window.pixelHeight(), true));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 200, 90, 255), 720.f, 1280.f)); // the game behind
    director->runWithScene(scene);

    DesktopHost host;
    host.start(env.resourceDir(), nullptr);
    std::vector<int> statuses;
    QuillSDK::paymentCallback_ = [&](int status, int) { statuses.push_back(status); };
    lftest::FrameStepper frames;

    HostBridge::pay(7);
    frames.step(2);
    ASSERT_NE(host.overlay(), nullptr);
    window.saveScreenshot("desktop-host-purchase.png");
    const Rgb behind = readPixel(window.renderer(), Vec2(40, 40));
    EXPECT_LT(behind.g, 90) << "the game is dimmed behind the question";
    EXPECT_GT(behind.g, behind.r) << "but still seen";
    for (size_t i = 0; i < host.overlay()->getButtonCount(); ++i) {
        const Vec2 c = host.overlay()->getButtonCentre(i);
        const Rgb edge = readPixel(window.renderer(), c + Vec2(-80, -38)); // inside, clear of the label
        EXPECT_GT(edge.r, 200) << "button " << i;
        EXPECT_GT(edge.g, 150) << "button " << i;
        EXPECT_GT(textPixels(window.renderer(), c, 60.f, 20.f), 5) << "button " << i << " has its word";
    }
    EXPECT_GT(textPixels(window.renderer(), Vec2(360, 790), 200.f, 20.f), 10) << "the title is drawn";
    window.present();

    frames.tap(host.overlay()->getButtonCentre(1)); // "Fail"
    frames.step(2);
    EXPECT_EQ(statuses, std::vector<int>{1});
    const Rgb after = readPixel(window.renderer(), Vec2(40, 40));
    EXPECT_GT(after.g, 180) << "the overlay is gone";
    window.present();

    HostBridge::showRewardAd("freevideo", 1);
    frames.step(2);
    window.saveScreenshot("desktop-host-video.png");
    EXPECT_GT(textPixels(window.renderer(), Vec2(360, 650), 50.f, 60.f), 20) << "the countdown is drawn";
    window.present();

    host.stop();
    director->setRenderer(nullptr);
}

TEST(DesktopHostWindowTest, ThePurchaseQuestionAndTheVideoCountdownAreDrawnOverTheGame) {
    lfdesktop::runInWindow("DesktopHostWindowTest.*", inWindow);
}

} // namespace
