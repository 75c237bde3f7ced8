// The control kinds as a player meets them: buttons and check boxes under a finger, list views
// that keep only what can be seen and scroll by drag, wheel and jump, bars, nine-slice pictures,
// labels and boxes docked to the screen's edges.
#include <gtest/gtest.h>

#include <set>

#include "FormFixture.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UICheckBox.h"
#include "quillCore/component/UILabelFNT.h"
#include "quillCore/component/UILabelTTF.h"
#include "quillCore/component/UIListView.h"
#include "quillCore/component/UIProgressBar.h"
#include "quillCore/component/UIRelativeBox.h"
#include "quillCore/component/UIScale9SpriteBox.h"

namespace {

using lftest::FormFixture;

// One set of forms serves all the tests here. The coordinates below count from the bottom left and
// give a control's centre. tb5 has no font on purpose and tb6 hangs under it, so that both must be
// missing from the built form. rows_1 is not opened by itself: list1 takes its row element as the
// pattern for its items.
const char* const kForms = R"(
form controls_1
bt1 button at=200,200 size=200,100 picture=img/ui/btn_green.png text="Go"
bt2 button at=500,200 size=200,100 picture=img/ui/btn_green.png picture2=img/ui/btn_orange.png
ck1 checkbox at=640,400 size=120,60 picture=img/ui/switch_off.png picture2=img/ui/switch_on.png
pb1 progress at=360,600 size=420,40 picture=img/ui/bar_fill.png picture2=img/ui/bar_back.png percent=30
p9 scale9 at=360,900 size=500,300 picture=img/ui/panel.png insets=40,40,40,40
tb1 label at=360,1100 size=300,50 text="Hi" align=left
tb4 fnt at=360,1200 size=200,50 text="25" font=img/ui/num_white.png glyph=32,44,43
tb5 fnt at=360,1250 size=200,50 text="7" glyph=32,44,43
tb6 label parent=tb5 at=10,10 size=50,20 text="under"
list1 list at=360,640 size=400,500 item=rows_1/row spacing=10

form rows_1
row picture at=0,0 size=400,100 picture=img/ui/row.png
tb1 label parent=row at=200,50 size=300,40 text="row"
bt1 button parent=row at=350,50 size=80,80 picture=img/ui/btn_close.png

form docked_1
rel relative at=0,0
top picture parent=rel at=360,1230 size=700,100 dock=top
bottom picture parent=rel at=360,50 size=700,100 dock=bottom
middle picture parent=rel at=360,640 size=100,100
)";

class UIControlsTest : public FormFixture {
protected:
    // The order matters: the base fixture comes first, then the form data, and only then can a
    // form be run by name. The assertion stops the set-up when there is no form, since the tests
    // use the pointer without asking again.
    void SetUp() override {
        FormFixture::SetUp();
        loadForms(kForms);
        ui = qc::UIManager::getInstance();
        form = ui->runWithFormByName("controls_1", 0);
        ASSERT_NE(form, nullptr);
        frames.step();
    }
    // Both pointers are borrowed; the fixture deletes neither.
    qc::UIManager* ui = nullptr;
    qc::UIBase* form = nullptr;
};

TEST_F(UIControlsTest, ButtonShowsItsPressedLookAndFiresWhenLiftedInside) {
    auto* bt = form->getChildByName<qc::UIButton>("bt1");
    ASSERT_NE(bt, nullptr);
    EXPECT_EQ(bt->getTitleText(), "Go");
    // Each call-back adds its own number, so this shows both that each ran once and which came
    // first.
    std::vector<int> order;
    bt->setTouchEndedCallback([&](qc::UIButton*) { order.push_back(1); });
    bt->addTouchEndedCallback([&](qc::UIButton*) { order.push_back(2); });
    // bt1 is 200 x 100 around (200, 200), so it spans x 100 to 300 and y 150 to 250. The finger is
    // lifted at (210, 190), a little away from where it went down but still inside.
    frames.touchBegan(engine::Vec2(200, 200));
    EXPECT_TRUE(bt->isPressed());
    EXPECT_LT(bt->getScale(), 1.f) << "the pressed look";
    EXPECT_TRUE(order.empty());
    frames.touchEnded(engine::Vec2(210, 190));
    EXPECT_FALSE(bt->isPressed());
    EXPECT_FLOAT_EQ(bt->getScale(), 1.f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Lifted outside: no call.
    frames.touchBegan(engine::Vec2(200, 200));
    frames.touchMoved(engine::Vec2(600, 900));
    // Leaving the box already ends the pressed state, before the finger is lifted.
    EXPECT_FALSE(bt->isPressed());
    frames.touchEnded(engine::Vec2(600, 900));
    EXPECT_EQ(order.size(), 2u);
    // Disabled or hidden: no call either.
    bt->setEnabled(false);
    frames.tap(engine::Vec2(200, 200));
    // Enabled again before it is hidden, so that the second tap is stopped by visibility alone.
    bt->setEnabled(true);
    bt->setVisible(false);
    frames.tap(engine::Vec2(200, 200));
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(UIControlsTest, ButtonWithASecondPictureShowsItWhilePressed) {
    auto* bt = form->getChildByName<qc::UIButton>("bt2");
    ASSERT_NE(bt, nullptr);
    // Looks for the first sprite child anew at each call, so the checks hold whether the button
    // changes the texture of one sprite or puts another in its place. It gives null when there is
    // none.
    auto findSprite = [&]() -> engine::Sprite* {
        for (engine::Node* c : bt->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(c)) return s;
        return nullptr;
    };
    ASSERT_NE(findSprite(), nullptr);
    EXPECT_EQ(findSprite()->getTextureName(), "img/ui/btn_green.png");
    frames.touchBegan(engine::Vec2(500, 200));
    EXPECT_EQ(findSprite()->getTextureName(), "img/ui/btn_orange.png");
    frames.touchEnded(engine::Vec2(500, 200));
    EXPECT_EQ(findSprite()->getTextureName(), "img/ui/btn_green.png");
}

TEST_F(UIControlsTest, CheckBoxFlipsOnATap) {
    auto* ck = form->getChildByName<qc::UICheckBox>("ck1");
    ASSERT_NE(ck, nullptr);
    std::vector<bool> seen;
    // The call-back gets the new state, so two taps on a box that starts switched off give true,
    // then false.
    ck->setChangeCallback([&](qc::UICheckBox*, bool on) { seen.push_back(on); });
    frames.tap(engine::Vec2(640, 400));
    frames.tap(engine::Vec2(640, 400));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    ck->setSelected(true);
    EXPECT_TRUE(ck->isSelected());
    EXPECT_EQ(seen.size(), 2u) << "set in code: no call-back";
}

TEST_F(UIControlsTest, ProgressBarFillsItsBox) {
    auto* pb = form->getChildByName<qc::UIProgressBar>("pb1");
    ASSERT_NE(pb, nullptr);
    EXPECT_FLOAT_EQ(pb->getPercent(), 30.f);
    ASSERT_NE(pb->getTimer(), nullptr);
    EXPECT_FLOAT_EQ(pb->getTimer()->getPercentage(), 30.f);
    // Values outside 0 to 100 are brought to the nearest end: 140 becomes 100 and -5 becomes 0.
    pb->setPercent(140.f);
    EXPECT_FLOAT_EQ(pb->getPercent(), 100.f);
    pb->setPercent(-5.f);
    EXPECT_FLOAT_EQ(pb->getPercent(), 0.f);
    // Measured while the bar stands at 0 percent, so the timer's box is the full 420 x 40 of the
    // control and not just its filled part.
    const engine::Rect box = pb->getTimer()->getBoundingBox();
    EXPECT_NEAR(box.size.width, 420.f, 0.5f);
    EXPECT_NEAR(box.size.height, 40.f, 0.5f);
}

TEST_F(UIControlsTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    auto* p9 = form->getChildByName<qc::UIScale9SpriteBox>("p9");
    ASSERT_NE(p9, nullptr);
    // The panel picture is 240 x 240 with 40-pixel insets; the box is 500 x 300.
    engine::Sprite* topLeft = p9->getPart(0);
    // The parts are numbered row by row from the top left, so 0 is the top left corner, 4 the
    // middle and 8 the bottom right corner.
    engine::Sprite* middle = p9->getPart(4);
    engine::Sprite* bottomRight = p9->getPart(8);
    ASSERT_NE(topLeft, nullptr);
    EXPECT_FLOAT_EQ(topLeft->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(topLeft->getScaleY(), 1.f);
    EXPECT_EQ(topLeft->getTextureRect().size, engine::Size(40, 40));
    // Parts are placed by their lower left corner with y going up. The top left one is 40 high in
    // a box of 300, so it sits at y 300 - 40 = 260; the bottom right one sits at x 500 - 40 = 460.
    EXPECT_EQ(topLeft->getPosition(), engine::Vec2(0, 260));
    EXPECT_EQ(bottomRight->getPosition(), engine::Vec2(460, 0));
    // The middle takes what the insets leave: 500 - 80 = 420 wide and 300 - 80 = 220 high.
    EXPECT_NEAR(middle->getBoundingBox().size.width, 420.f, 0.01f);
    EXPECT_NEAR(middle->getBoundingBox().size.height, 220.f, 0.01f);
    // Smaller than its corners: the corners shrink alike instead of overlapping.
    p9->setContentSize(engine::Size(60, 60));
    // Two 40-pixel corners need 80 but the box has 60, so each is scaled by 60 / 80 to 30. That
    // leaves no width or height for the middle part, which is therefore hidden.
    EXPECT_NEAR(p9->getPart(0)->getBoundingBox().size.width, 30.f, 0.01f);
    EXPECT_FALSE(p9->getPart(4)->isVisible());
}

TEST_F(UIControlsTest, LabelsShowTheirTextAlignedInTheirBox) {
    auto* tb1 = form->getChildByName<qc::UILabelTTF>("tb1");
    ASSERT_NE(tb1, nullptr);
    // Left alignment comes from the anchor and the position together: the text's left edge is
    // pinned to x 0 of the box, so a longer text grows only to the right.
    EXPECT_EQ(tb1->getLabel()->getAnchorPoint().x, 0.f);
    EXPECT_EQ(tb1->getLabel()->getPosition().x, 0.f);
    tb1->setString("Changed");
    EXPECT_EQ(tb1->getString(), "Changed");
    auto* tb4 = form->getChildByName<qc::UILabelFNT>("tb4");
    ASSERT_NE(tb4, nullptr);
    EXPECT_EQ(tb4->getLabel()->getKind(), engine::Label::Kind::CHAR_MAP);
    // The third glyph number in the form is the code of the first character in the picture, and 43
    // is '+'.
    EXPECT_EQ(tb4->getLabel()->getStartChar(), '+');
    EXPECT_EQ(tb4->getString(), "25");
    EXPECT_EQ(form->getChildByName<qc::UIBase>("tb5"), nullptr) << "a bitmap-font label without its font is left out";
    EXPECT_EQ(form->getChildByName<qc::UIBase>("tb6"), nullptr) << "with its children";
}

TEST_F(UIControlsTest, TheGlobalSystemFontSwitchReachesNewLabels) {
    // The switch is static and shared by all labels, and it is looked at when a label is made. It
    // therefore has to be on before the form is created; the form that SetUp opened is of no use
    // here.
    qc::UILabelTTF::_isGlobalUseSystemFontEnable = true;
    qc::UIBase* again = ui->createFormByName("controls_1", false);
    auto* tb1 = again->getChildByName<qc::UILabelTTF>("tb1");
    // Switched back before the assertion below, because a failed assertion leaves the test at once
    // and would leave the switch on for the tests that follow.
    qc::UILabelTTF::_isGlobalUseSystemFontEnable = false;
    ASSERT_NE(tb1, nullptr);
    EXPECT_EQ(tb1->getLabel()->getKind(), engine::Label::Kind::SYSTEM_FONT);
}

class ListViewTest : public UIControlsTest {
protected:
    // Needs the open form from the base class, so that set-up runs first.
    void SetUp() override {
        UIControlsTest::SetUp();
        list = form->getChildByName<qc::UIListView>("list1");
        ASSERT_NE(list, nullptr);
        // The list calls this whenever it gives an item an index. The same item object can come
        // back later with another index, so everything that depends on the index must be set on
        // each call. The call-back captures the fixture, which outlives its use in the test.
        list->setItemCount(110, [this](qc::UIBase* item, int index) {
            ++fills;
            items.insert(item);
            item->getChildByName<qc::UILabelTTF>("tb1")->setString("Level " + std::to_string(index + 1));
        });
    }
    // An index outside the view has no item, and the check for null turns that into a failed
    // comparison instead of a crash.
    std::string textOf(int index) {
        qc::UIBase* item = list->getItem(index);
        return item ? item->getChildByName<qc::UILabelTTF>("tb1")->getString() : "";
    }
    qc::UIListView* list = nullptr;
    int fills = 0;
    // The distinct item objects seen so far. The pointers only tell items apart and are not
    // followed.
    std::set<qc::UIBase*> items;
};

TEST_F(ListViewTest, KeepsOnlyWhatCanBeSeenAndReusesItems) {
    // 500 units of view, items 100 + 10 apart: items 0..4 can be seen.
    EXPECT_EQ(list->getItemSize(), engine::Size(400, 100));
    // Items start every 110 units. Item 4 starts at 440 and is partly inside the 500-unit view,
    // while item 5 would start at 550 and is outside.
    EXPECT_EQ(list->getVisibleIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(textOf(0), "Level 1");
    // The first item's centre lies half its height below the top: 500 - 50 = 450.
    EXPECT_EQ(list->getItem(0)->getPositionY(), 450.f) << "the first item at the top";
    // Going through all 110 indices would collect 110 objects if items were not reused.
    for (int i = 0; i < 110; ++i) list->jumpToItem(i);
    EXPECT_LE(items.size(), 12u) << "a screenful of items serves the whole list";
    EXPECT_LE(list->getLiveItemCount() + list->getPoolSize(), 12u);
    // Item 109 starts at 109 x 110 = 11990, but the content ends at 12090, so the offset cannot
    // pass 12090 - 500 = 11590. The last item's centre is then 50 above the bottom.
    EXPECT_FLOAT_EQ(list->getScrollOffset(), list->getMaxScrollOffset()) << "the end of the list stops the jump";
    EXPECT_EQ(textOf(109), "Level 110");
    EXPECT_EQ(list->getItem(109)->getPositionY(), 50.f) << "the last item rests at the bottom";
}

TEST_F(ListViewTest, JumpsAndScrollsToAnItem) {
    list->jumpToItem(50);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 50.f * 110.f);
    EXPECT_EQ(textOf(50), "Level 51");
    EXPECT_EQ(list->getItem(50)->getPositionY(), 450.f) << "at the top of the view";
    // After the jump, items 50 to 54 fill the view, so an earlier index has no item.
    EXPECT_EQ(list->getItem(10), nullptr);
    // The scroll takes half a second. At 0.25 s the offset must lie strictly between 1100 and
    // 5500; the two steps together make 0.55 s, just past the end, where it must rest exactly on
    // 1100.
    list->scrollToItem(10, 0.5f);
    frames.stepSeconds(0.25);
    EXPECT_GT(list->getScrollOffset(), 10.f * 110.f);
    EXPECT_LT(list->getScrollOffset(), 50.f * 110.f);
    frames.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 10.f * 110.f);
    EXPECT_EQ(textOf(10), "Level 11");
    // An index below zero is treated as the first item instead of moving the view before the
    // start.
    list->jumpToItem(-4);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0.f);
}

TEST_F(ListViewTest, ScrollsByDragAndByWheel) {
    // The list's box: 400 x 500 centred at (360, 640).
    frames.drag(engine::Vec2(200, 500), engine::Vec2(200, 720), 4);
    // The offset follows the finger one to one: from y 500 to 720 makes 220. Both ends lie inside
    // the box, which spans y 390 to 890.
    EXPECT_NEAR(list->getScrollOffset(), 220.f, 0.01f) << "dragging up shows later items";
    // A positive wheel value moves back towards the start of the list, by one fixed step.
    engine::Director::getInstance()->getEventDispatcher()->dispatchMouseWheel(engine::Vec2(360, 640), 1.f);
    EXPECT_NEAR(list->getScrollOffset(), 220.f - qc::UIListView::kWheelStep, 0.01f);
    engine::Director::getInstance()->getEventDispatcher()->dispatchMouseWheel(engine::Vec2(700, 100), -1.f);
    EXPECT_NEAR(list->getScrollOffset(), 220.f - qc::UIListView::kWheelStep, 0.01f) << "the pointer is not over the list";
    // The finger travels 500 down, more than the offset that is left, so the list has to stop at
    // 0.
    frames.drag(engine::Vec2(200, 800), engine::Vec2(200, 300), 4);
    EXPECT_NEAR(list->getScrollOffset(), 0.f, 0.01f) << "stops at the top";
}

TEST_F(ListViewTest, AButtonInAnItemStillTakesATapButNotADrag) {
    int taps = 0;
    // All five visible items share one counter, so a drag that ended over another item's button
    // and fired it would be noticed as well.
    for (int i = 0; i < 5; ++i)
        list->getItem(i)->getChildByName<qc::UIButton>("bt1")->setTouchEndedCallback([&](qc::UIButton*) { ++taps; });
    // Item 0 spans (160, 790)-(560, 890) in the world; its button sits at (350, 50) in it.
    const engine::Vec2 button(160 + 350, 790 + 50);
    frames.tap(button);
    EXPECT_EQ(taps, 1);
    const float before = list->getScrollOffset();
    // Pressing and lifting without moving was a tap; the same start followed by 100 units of
    // movement belongs to the list.
    frames.drag(button, button + engine::Vec2(0, 100), 4);
    EXPECT_EQ(taps, 1) << "a drag that starts on a button scrolls instead";
    EXPECT_GT(list->getScrollOffset(), before);
}

class UIRelativeBoxTest : public FormFixture {};

TEST_F(UIRelativeBoxTest, DockedChildrenKeepTheirDistanceToTheScreensEdges) {
    loadForms(kForms);
    // A tall phone: 1080 x 2160 at fixed width shows 720 x 1440 design units.
    engine::Director* d = engine::Director::getInstance();
    // The frame and the design resolution are set before the form is created, so the form is laid
    // out for the tall screen. The scale is 1080 / 720 = 1.5, and 2160 / 1.5 gives the 1440
    // visible units.
    d->setFrameSize(1080, 2160);
    d->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    ASSERT_NEAR(d->getVisibleSize().height, 1440.f, 0.5f);
    qc::UIBase* form = qc::UIManager::getInstance()->createFormByName("docked_1", false);
    ASSERT_NE(form, nullptr);
    // Goes through world coordinates because a child's own position is relative to its parent box,
    // whose place depends on the screen.
    auto world = [&](const char* name) { return form->findElement(name)->convertToWorldSpaceAR(engine::Vec2::ZERO); };
    const engine::Vec2 origin = d->getVisibleOrigin();
    // In the 1280-high design "top" is centred at 1230, 50 below the edge. The same 50 must remain
    // under the new edge, which puts it 1390 above the origin and not at 1230.
    EXPECT_NEAR(world("top").y, origin.y + 1440.f - 50.f, 0.5f);
    EXPECT_NEAR(world("bottom").y, origin.y + 50.f, 0.5f);
    EXPECT_NEAR(world("middle").y, 640.f, 0.5f) << "undocked: the design place, centred";
}

} // namespace
