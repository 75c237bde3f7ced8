// Scenes, the frame loop and the design-resolution fit policies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Checks how the Director fits a design size to a frame, when scene changes happen, what stopping
// does, and in which order nodes are drawn. Each test builds an environment before it touches the
// Director singleton. The fitted sizes can be read straight after the calls, whereas push, pop and
// replace need a frame to be stepped before their result shows. The last test swaps in a renderer
// that writes what it is asked to draw to a list.
TEST(DirectorTest, FitPolicies) {
    struct Case {
        const char* name;
        ResolutionPolicy policy;
        Size frame;
        // win is the size the game lays out in, and visible is the part of it that the frame
        // shows. They differ under NO_BORDER, which crops.
        Size win, visible;
        Vec2 origin;
    };
    // Design 720 x 1280 on a wider (1080 x 1620, 2:3) and a taller (720 x 1560) frame.
    const Case cases[] = {
        {"fixed width, wide", ResolutionPolicy::FIXED_WIDTH, {1080, 1620}, {720, 1080}, {720, 1080}, {0, 0}},
        {"fixed height, wide", ResolutionPolicy::FIXED_HEIGHT, {1080, 1620}, {853.3333f, 1280}, {853.3333f, 1280}, {0, 0}},
        {"fixed width, tall", ResolutionPolicy::FIXED_WIDTH, {720, 1560}, {720, 1560}, {720, 1560}, {0, 0}},
        {"show all, wide", ResolutionPolicy::SHOW_ALL, {1080, 1620}, {720, 1280}, {720, 1280}, {0, 0}},
        {"exact fit", ResolutionPolicy::EXACT_FIT, {1080, 1620}, {720, 1280}, {720, 1280}, {0, 0}},
        {"no border, wide", ResolutionPolicy::NO_BORDER, {1080, 1620}, {720, 1280}, {720, 1080}, {0, 100}},
    };
    // On the 1080 x 1620 frame the width scale is 1.5 and the height scale 1.265625. Fixed width
    // gives 1620 / 1.5 = 1080 high, fixed height 1080 / 1.265625 = 853.33 wide. No border takes
    // the larger scale, 1.5, so 1080 of the 1280 units show and the 200 cut off are split evenly,
    // which puts the origin at 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TestEnvironment env;
        Director* d = Director::getInstance();
        d->setFrameSize(c.frame.width, c.frame.height);
        d->setDesignResolutionSize(720, 1280, c.policy);
        EXPECT_NEAR(d->getWinSize().width, c.win.width, 1e-3);
        EXPECT_NEAR(d->getWinSize().height, c.win.height, 1e-3);
        EXPECT_NEAR(d->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(d->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(d->getVisibleOrigin().x, c.origin.x, 1e-3);
        EXPECT_NEAR(d->getVisibleOrigin().y, c.origin.y, 1e-3);
        // The window's centre is the visible area's centre in world space.
        Vec2 centre = d->convertToGL(Vec2(c.frame.width / 2, c.frame.height / 2));
        // For no border the centre (540, 810) becomes (360, 540) after dividing by 1.5, and the
        // origin moves it to (360, 640).
        EXPECT_NEAR(centre.x, d->getVisibleOrigin().x + d->getVisibleSize().width / 2, 1e-2);
        EXPECT_NEAR(centre.y, d->getVisibleOrigin().y + d->getVisibleSize().height / 2, 1e-2);
    }
}

TEST(DirectorTest, SceneChangesTakeEffectNextFrame) {
    lftest::TestEnvironment env;
    lftest::FrameStepper stepper;
    Director* d = Director::getInstance();
    Scene* first = Scene::create();
    d->runWithScene(first);
    EXPECT_EQ(d->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());

    Scene* second = Scene::create();
    d->pushScene(second);
    EXPECT_EQ(d->getRunningScene(), first);
    stepper.step(1);
    EXPECT_EQ(d->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    d->popScene();
    stepper.step(1);
    EXPECT_EQ(d->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());

    // The replace drops first from the stack, so this reference keeps it valid for the isRunning
    // check.
    RefPtr<Scene> old(first);
    Scene* third = Scene::create();
    d->replaceScene(third);
    stepper.step(1);
    EXPECT_EQ(d->getRunningScene(), third);
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(d->getSceneCount(), 1u);
}

TEST(DirectorTest, StoppedAnimationDoesNotAdvance) {
    lftest::TestEnvironment env;
    lftest::FrameStepper stepper;
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    scene->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    d->stopAnimation();
    stepper.step(10);
    EXPECT_EQ(d->getTotalFrames(), 0u);
    EXPECT_EQ(scene->getPositionX(), 0.f);
    d->startAnimation();
    // The 10 stopped steps are not made up for: at 60 units a second the move covers 10 units in
    // these 10 frames.
    stepper.step(10);
    EXPECT_EQ(d->getTotalFrames(), 10u);
    EXPECT_NEAR(scene->getPositionX(), 10.f, 1e-4);
    EXPECT_FLOAT_EQ(d->getAnimationInterval(), 1.f / 60.f);
}

// A renderer that lists what it is handed, to check the visit order and the per-kind hooks.
class ListingRenderer : public Renderer {
public:
    // Not owned. The Director takes the renderer over, so the list stays with the test that reads
    // it.
    std::vector<std::string>* out;
    explicit ListingRenderer(std::vector<std::string>* o) : out(o) {}
    void drawNode(const Node& n, const AffineTransform&) override { out->push_back("node " + n.getName()); }
    void drawSprite(const Sprite& s, const AffineTransform&) override { out->push_back("sprite " + s.getName()); }
    void drawLabel(const Label& l, const AffineTransform&) override { out->push_back("label " + l.getString()); }
    void drawLayerColor(const LayerColor& l, const AffineTransform&) override { out->push_back("color " + l.getName()); }
};

TEST(DirectorTest, RendererVisitsVisibleNodesInDrawingOrder) {
    lftest::TestEnvironment env;
    std::vector<std::string> drawn;
    Director* d = Director::getInstance();
    d->setRenderer(std::unique_ptr<Renderer>(new ListingRenderer(&drawn)));
    Scene* scene = Scene::create();
    scene->setName("scene");
    d->runWithScene(scene);
    scene->addChild(Label::createWithTTF("hi", "fonts/san.ttf", 20), 2);
    scene->addChild(Sprite::create("img/a.png"), 1, "s");
    LayerColor* bg = LayerColor::create(Color4B(0, 0, 0, 128));
    bg->setName("bg");
    scene->addChild(bg, -1);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(Sprite::create("img/b.png"));
    scene->addChild(hidden);
    d->mainLoop(1.f / 60.f);
    // The label was added first but has the highest z, so it comes last, and the background at -1
    // is drawn before the scene node itself. An invisible node takes its children with it, so the
    // second sprite is missing.
    EXPECT_EQ(drawn, (std::vector<std::string>{"color bg", "node scene", "sprite s", "label hi"}));
}

} // namespace
