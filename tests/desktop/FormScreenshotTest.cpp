// A generic form in a real window, as a player sees it: the prop-use notice "itemuse_1" built
// from the compiled form data (no form class), popped up over a dimmed screen. The screenshot must
// show each control where the form data puts it: the panel's violet, the red cancel and green use
// buttons at their places, nothing of the hidden third button, the dark veil outside the panel;
// and a list view must show its items only inside its box. The picture is kept in the build tree
// (form-screenshot.png) to be looked at, with one picture of every form of the content under
// form-shots/. Needs a display (XvfbServer.h).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "XvfbServer.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UILabelTTF.h"
#include "quillCore/component/UIListView.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

Rgb readPixel(SDL_Renderer* r, const Vec2& world) {
    Vec2 ui = Director::getInstance()->convertToUI(world);
    SDL_Rect one{static_cast<int>(ui.x), static_cast<int>(ui.y), 1, 1};
    Uint32 px = 0;
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return Rgb{static_cast<int>((px >> 16) & 0xFF), static_cast<int>((px >> 8) & 0xFF), static_cast<int>(px & 0xFF)};
}

void saveScreenshot(SDL_Renderer* r, int w, int h, const std::string& path) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return;
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    IMG_SavePNG(shot, path.c_str());
    SDL_FreeSurface(shot);
}

// The world point at fractions (fx, fy) of a control's box.
Vec2 at(qc::UIBase* control, float fx, float fy) {
    const Size& s = control->getContentSize();
    return control->convertToWorldSpace(Vec2(s.width * fx, s.height * fy));
}

void inWindow() {
    lftest::TestEnvironment env(LANTERNFALL_RESOURCES);
    qc::UIManager::destroyInstance();
    sdl::SdlWindow window;
    std::string error;
    ASSERT_EQ(window.open("Lanternfall", 480, 854, &error), sdl::SdlWindow::OpenResult::OK) << error;
    Director* director = Director::getInstance();
    director->setFrameSize(static_cast<float>(window.pixelWidth()), static_cast<float>(window.pixelHeight()));
    director->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FIXED_WIDTH);
    director->setRenderer(std::make_unique<sdl::SdlRenderer>(window.renderer(), window.pixelWidth(),
                                                             window.pixelHeight(), true));
    qc::UIManager* ui = qc::UIManager::getInstance();
    ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));
    ASSERT_TRUE(ui->initUIControlDataWithFile("UI/uicontrol.bin"));

    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ui->initUISystem(scene);
    qc::UIBase* form = ui->popUpFormByName("itemuse_1", true);
    ASSERT_NE(form, nullptr);
    // What the game writes into it.
    form->getChildByName<qc::UILabelTTF>("tb1")->setString("Hammer");
    form->getChildByName<qc::UILabelTTF>("tb2")->setString("Breaks one piece of your choice.");
    form->findElement("titletext")->setVisible(true);
    for (int i = 0; i < 40; ++i) director->mainLoop(1.f / 60.f);  // the enter animation is over

    SDL_Renderer* r = window.renderer();
    qc::UIBase* panel = form->findElement("panel");
    qc::UIBase* cancel = form->findElement("bt1");
    qc::UIBase* use = form->findElement("bt2");
    qc::UIBase* hidden = form->findElement("bt3");
    ASSERT_TRUE(panel && cancel && use && hidden);
    saveScreenshot(r, window.pixelWidth(), window.pixelHeight(), std::string(LANTERNFALL_BUILD_DIR) + "/form-screenshot.png");

    // The panel is violet where no control covers it.
    for (Vec2 p : {at(panel, 0.1f, 0.5f), at(panel, 0.9f, 0.45f)}) {
        Rgb px = readPixel(r, p);
        EXPECT_GT(px.b, px.g + 20) << "panel at " << p.x << ", " << p.y;
        EXPECT_GT(px.r, px.g) << "panel at " << p.x << ", " << p.y;
    }
    // The buttons' colours at their places (the lower part of the pill, off the text).
    for (Vec2 p : {at(cancel, 0.15f, 0.35f), at(cancel, 0.85f, 0.35f)}) {
        Rgb px = readPixel(r, p);
        EXPECT_GT(px.r, px.g + 60) << "cancel is red at " << p.x << ", " << p.y;
    }
    for (Vec2 p : {at(use, 0.15f, 0.35f), at(use, 0.85f, 0.35f)}) {
        Rgb px = readPixel(r, p);
        EXPECT_GT(px.g, px.r + 30) << "use is green at " << p.x << ", " << p.y;
    }
    // Between the two, where the hidden button would be: the panel.
    Rgb gap = readPixel(r, at(hidden, 0.5f, 0.3f));
    EXPECT_LT(gap.r, gap.b + 20) << "the hidden button is not drawn";
    // The veil: outside the panel the screen is dark.
    Rgb outside = readPixel(r, Vec2(360, 1150));
    EXPECT_LT(outside.sum(), 60);
    // The labels drew light text inside their boxes.
    int light = 0;
    qc::UIBase* tb1 = form->findElement("tb1");
    for (float fx = 0.3f; fx <= 0.7f; fx += 0.01f) light += readPixel(r, at(tb1, fx, 0.5f)).sum() > 600;
    EXPECT_GT(light, 3) << "the name is written";
    window.present();

    // A list view shows its items only inside its box.
    ui->removePopUpFormByName("itemuse_1");
    qc::UIElementData data;
    data.name = "list";
    data.kind = qc::UIControlKind::ListView;
    qc::UIListView* list = qc::UIListView::createWithData(data);
    list->setContentSize(Size(400, 300));
    list->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->setPosition(360, 640);
    list->setItemSize(Size(400, 100));
    list->setItemFactory([] {
        auto* item = qc::UIBase::create();
        auto* fill = LayerColor::create(Color4B(240, 200, 60, 255), 400, 100);
        item->setContentSize(Size(400, 100));
        item->addChild(fill);
        return item;
    });
    list->setItemCount(20, nullptr);
    list->setScrollOffset(50.f);  // items cut at both edges
    scene->addChild(list, 500);
    for (int i = 0; i < 3; ++i) director->mainLoop(1.f / 60.f);
    EXPECT_GT(readPixel(r, Vec2(360, 640)).sum(), 300) << "inside the box";
    EXPECT_GT(readPixel(r, Vec2(360, 785)).sum(), 300) << "the top item's visible part";
    EXPECT_LT(readPixel(r, Vec2(360, 800)).sum(), 60) << "above the box: clipped";
    EXPECT_LT(readPixel(r, Vec2(360, 478)).sum(), 60) << "below the box: clipped";
    saveScreenshot(r, window.pixelWidth(), window.pixelHeight(), std::string(LANTERNFALL_BUILD_DIR) + "/list-screenshot.png");
    window.present();

    list->removeFromParent();

    // Every form of the content, one picture each under form-shots/, to be looked at.
    const std::string shots = std::string(LANTERNFALL_BUILD_DIR) + "/form-shots";
    std::filesystem::create_directories(shots);
    for (const std::string& name : ui->getFormNames()) {
        qc::UIBase* f = ui->runWithFormByName(name, 0);
        ASSERT_NE(f, nullptr) << name;
        for (int i = 0; i < 30; ++i) director->mainLoop(1.f / 60.f);
        saveScreenshot(r, window.pixelWidth(), window.pixelHeight(), shots + "/" + name + ".png");
        ui->removeFormFromLayer(name, 0);
    }

    qc::UIManager::destroyInstance();
    director->setRenderer(nullptr);
}

TEST(FormScreenshotTest, AGenericFormShowsItsControlsWhereItsDataPutsThem) {
    lfdesktop::runInWindow("FormScreenshotTest.*", inWindow);
}

} // namespace
