// The form manager as the game uses it: forms by name with and without a form class, the pop-up
// stack with its visibility cap and fades, removal on the next engine step, the refresh registry
// in owner order, controls found by name and path, single controls out of another form's data.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FormFixture.h"
#include "engine/Director.h"
#include "quillCore/UICustomBase.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UILabelTTF.h"

namespace {

using lftest::FormFixture;

// The repeated names in notice_1 are deliberate: bt1 occurs under panel and under row, and item
// occurs twice under row, which gives the searches by path and by number something to tell apart.
// faded_1 starts below full opacity, so a fade that came back to 255 would be noticed.
const char* const kForms = R"(
form notice_1
panel scale9 at=360,640 size=500,400 picture=img/ui/panel.png insets=40,40,40,40 enter=pop
tb1 label parent=panel at=250,300 size=400,60 text="Hello"
bt1 button parent=panel at=250,80 size=200,90 picture=img/ui/btn_green.png text="OK"
row picture parent=panel at=250,180 size=400,60
item picture parent=row at=50,30 size=40,40
item picture parent=row at=150,30 size=40,40
bt1 button parent=row at=300,30 size=60,40 picture=img/ui/btn_red.png

form shop_9
bg picture at=360,640 size=720,1280
bt1 button at=360,200 size=300,110 picture=img/ui/btn_green.png text="Buy"

form classy_1
tb1 label at=100,100 size=200,50 text="Class"
or1 picture at=300,300 size=100,100 picture=img/ui/star.png
or1_tick picture parent=or1 at=80,80 size=30,30 picture=img/ui/tick.png

form faded_1
or2 picture at=200,200 size=100,100 picture=img/ui/star.png opacity=200
)";

// A form class for the tests. It counts the calls the manager makes and keeps a control it found,
// so a test can see when each call comes.
class Classy : public qc::UICustomBase {
public:
    // Looks up a control of its own form, which can only work if the elements have been built
    // before this call. Without the label it returns false.
    bool initUI() override {
        ++initUICalls;
        label = getChildByName<qc::UILabelTTF>("tb1");
        return label != nullptr;
    }
    // Counts the call, then passes it to the base class so that the usual preparation still takes
    // place.
    void beforeRunEnterAction() override {
        ++beforeEnterCalls;
        qc::UICustomBase::beforeRunEnterAction();
    }
    // Shared by all instances, so it has to go back to zero before each test.
    static int initUICalls;
    int beforeEnterCalls = 0;
    qc::UILabelTTF* label = nullptr;
};
int Classy::initUICalls = 0;

class UIManagerTest : public FormFixture {
protected:
    // Loads the form data but opens nothing, so each test decides which forms are open and in
    // which order.
    void SetUp() override {
        FormFixture::SetUp();
        loadForms(kForms);
        ui = qc::UIManager::getInstance();
        Classy::initUICalls = 0;
    }
    qc::UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, GenericFormHoldsItsElementsUnderTheirParents) {
    qc::UIBase* form = ui->createFormByName("notice_1", false);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getName(), "notice_1");
    qc::UIBase* panel = form->findElement("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), form);
    // The search goes down through the whole form: tb1 is found from the form although its direct
    // parent is panel.
    auto* label = form->getChildByName<qc::UILabelTTF>("tb1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), panel);
    EXPECT_EQ(label->getString(), "Hello");
    // The position is relative to the parent, so it is the pair written in the data and not a
    // place on the screen.
    EXPECT_EQ(label->getPosition(), engine::Vec2(250, 300));
    EXPECT_EQ(label->getContentSize(), engine::Size(400, 60));
    // Pointer or not, the same answer.
    EXPECT_EQ(form->getChildByName<qc::UILabelTTF*>("tb1"), label);
    // A name of another kind answers null through the cast.
    EXPECT_EQ(form->getChildByName<qc::UIButton>("tb1"), nullptr);
}

TEST_F(UIManagerTest, ControlsAreFoundByPathAndByOrdinal) {
    // The searches below start from a form's name, so the form has to be open and not merely
    // created.
    ASSERT_NE(ui->popUpFormByName("notice_1"), nullptr);
    // A bare name gives the first match in the form, here the button under panel. With "row/" in
    // front only the one under row fits.
    qc::UIBase* first = qc::UIBase::findChildByName("notice_1", "bt1");
    qc::UIBase* inRow = qc::UIBase::findChildByName("notice_1", "row/bt1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(inRow, nullptr);
    EXPECT_NE(first, inRow);
    EXPECT_EQ(inRow->getParent()->getName(), "row");
    // The number after # counts controls of the same name from 0. The two items differ in x, 50
    // and 150, which shows which one was found; with two of them, number 2 does not exist.
    qc::UIBase* item0 = qc::UIBase::findChildByName("notice_1", "item#0");
    qc::UIBase* item1 = qc::UIBase::findChildByName("notice_1", "item#1");
    ASSERT_NE(item0, nullptr);
    ASSERT_NE(item1, nullptr);
    EXPECT_EQ(item0->getPositionX(), 50.f);
    EXPECT_EQ(item1->getPositionX(), 150.f);
    EXPECT_EQ(qc::UIBase::findChildByName("notice_1", "item#2"), nullptr);
    EXPECT_EQ(qc::UIBase::findChildByName("notice_1", "nothere"), nullptr);
    EXPECT_EQ(qc::UIBase::findChildByName("nosuchform", "bt1"), nullptr);
    // A path that ends in a slash names no control, so it must not give row itself.
    EXPECT_EQ(qc::UIBase::findChildByName("notice_1", "row/"), nullptr);
}

TEST_F(UIManagerTest, UnknownNamesGiveNull) {
    EXPECT_EQ(ui->createFormByName("nothere_1", true), nullptr);
    EXPECT_EQ(ui->popUpFormByName("nothere_1"), nullptr);
    EXPECT_EQ(ui->runWithFormByName("nothere_1", 0), nullptr);
    // The failed pop-up has left no entry on the stack.
    EXPECT_EQ(ui->getPopUpFormCount(), 0u);
    EXPECT_EQ(ui->runWithFormByName("shop_9", 9), nullptr) << "no such base layer";
    EXPECT_EQ(ui->createUIControl("notice_1", "nothere"), nullptr);
    ui->removePopUpFormByName("nothere_1");  // nothing open: nothing happens
    EXPECT_FALSE(ui->isPopUpFormExit("nothere_1"));
}

TEST_F(UIManagerTest, FormClassIsTheWrappersOnlyChildAndIsReachedByItsType) {
    // The class has to be registered before the form is opened, since the manager consults the
    // registration while it builds the form.
    ui->registUICustomControlCreateFunc("classy_1", "classy_1", &qc::UICustomBase::create<Classy>);
    // Gives the class object itself; the wrapper that holds it is what the lookup by form name
    // returns.
    Classy* c = ui->popUpFormByNameTo<Classy>("classy_1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Classy::initUICalls, 1);
    // One call each: creating the form sets it up, and opening it with its enter action prepares
    // that action.
    EXPECT_EQ(c->beforeEnterCalls, 1);
    ASSERT_NE(c->label, nullptr);
    EXPECT_EQ(c->label->getString(), "Class");
    qc::UIBase* wrapper = ui->getPopUpFormByName("classy_1");
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->getChildrenCount(), 1u);
    EXPECT_EQ(wrapper->getChildren().front(), c);
    // A form without a class is itself a UIBase; asking for the class type answers null.
    EXPECT_EQ(ui->popUpFormByNameTo<Classy>("notice_1"), nullptr);
    EXPECT_NE(ui->popUpFormByNameTo<qc::UIBase>("notice_1"), nullptr);
    // On a base layer.
    ASSERT_NE(ui->runWithFormByName("classy_1", qc::UIManager::MainFormLayerIndex), nullptr);
    EXPECT_NE(ui->getFormByName<Classy>("classy_1"), nullptr);
    // The form is open, but on another layer than the one asked for.
    EXPECT_EQ(ui->getFormByName<Classy>("classy_1", 1), nullptr);
    EXPECT_EQ(ui->getFormByName<Classy>("shop_9"), nullptr);
    // A class that refuses makes no form.
    ui->registUICustomControlCreateFunc("shop_9", "shop_9", [](const qc::CustomControlCreateFuncParameters&) -> qc::UICustomBase* { return nullptr; });
    // A creator that returns null ends the creation. The manager does not fall back to a plain
    // form built from the same data.
    EXPECT_EQ(ui->createFormByName("shop_9", true), nullptr);
}

TEST_F(UIManagerTest, RunningAFormAgainReplacesItOnItsLayer) {
    qc::UIBase* a = ui->runWithFormByName("shop_9", 0);
    // The second run takes the first one's place. The old form may be gone by now, so its pointer
    // is only compared with null and not followed.
    qc::UIBase* b = ui->runWithFormByName("shop_9", 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ui->getBaseLayerForm("shop_9", 0), b);
    // The list of open forms must hold the name once; a replaced form left on the layer would make
    // it two.
    std::vector<std::string> open = ui->getOpenFormNames();
    EXPECT_EQ(std::count(open.begin(), open.end(), "shop_9"), 1);
    ui->removeFormFromLayer("shop_9", 0);
    EXPECT_EQ(ui->getBaseLayerForm("shop_9", 0), nullptr);
}

TEST_F(UIManagerTest, EnterActionPlaysFromTheFormData) {
    qc::UIBase* form = ui->popUpFormByName("notice_1");
    qc::UIBase* panel = form->findElement("panel");
    // Checked before any step has run: the scale is set when the form opens, so the panel does not
    // flash at full size in the first frame.
    EXPECT_FLOAT_EQ(panel->getScale(), 0.f) << "a popping element starts from nothing";
    EXPECT_GT(form->enterActionDuration(), 0.3f);
    // Half a second is enough to carry the pop action to its end.
    frames.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.f);
    // Without the enter action the element stands as the data says.
    qc::UIBase* still = ui->createFormByName("notice_1", false);
    EXPECT_FLOAT_EQ(still->findElement("panel")->getScale(), 1.f);
}

TEST_F(UIManagerTest, PopUpRemovalTakesEffectOnTheStackAtOnceAndDetachesOnTheNextStep) {
    qc::UIBase* first = ui->popUpFormByName("notice_1");
    qc::UIBase* second = ui->popUpFormByName("notice_1");
    ASSERT_NE(first, second) << "the same name may be open more than once";
    // Holds a reference of its own, so the form can still be asked for its parent after the
    // manager has let go of it.
    engine::RefPtr<qc::UIBase> keep(second);
    int closed = 0;
    second->setCloseCallback([&] { ++closed; });
    ui->removePopUpFormByName("notice_1");
    // The close call-back comes within the removal call itself and does not wait for the next
    // step.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ui->getPopUpFormCount(), 1u);
    EXPECT_EQ(ui->getPopUpFormByName("notice_1"), first) << "the newest goes first";
    EXPECT_NE(second->getParent(), nullptr) << "still attached until the engine steps";
    frames.step();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_NE(first->getParent(), nullptr);
    ui->removeTopPopUpForm();
    EXPECT_FALSE(ui->isPopUpFormExit("notice_1"));
}

TEST_F(UIManagerTest, OnlyTheNewestPopUpsStayVisibleAndTheRestFadeOutAndBack) {
    // The rest of the test counts on this limit: with two forms allowed, the third pop-up is the
    // one that pushes the oldest out.
    ASSERT_EQ(qc::UIManager::kMaxVisiblePopUps, 2u);
    qc::UIBase* a = ui->popUpFormByName("faded_1");
    qc::UIBase* star = a->findElement("or2");
    ui->popUpFormByName("notice_1");
    frames.stepSeconds(0.2);
    EXPECT_TRUE(a->isVisible());
    // Two pop-ups are within the limit, so no fade has begun and the star keeps the 200 from its
    // data.
    EXPECT_EQ(star->getOpacity(), 200);
    ui->popUpFormByName("shop_9");  // the third: the oldest steps back
    frames.stepSeconds(0.5);
    EXPECT_TRUE(a->isVisible()) << "still fading";
    // Halfway through, 200 should have dropped to about 100. The wide limits allow for how the
    // frames divide the time.
    EXPECT_GT(star->getOpacity(), 40);
    EXPECT_LT(star->getOpacity(), 160);
    // Together with the half second before, this makes 1.1 s, just past the end of the fade.
    frames.stepSeconds(0.6);
    EXPECT_FALSE(a->isVisible()) << "hidden once the 1.0 s fade is over";
    EXPECT_TRUE(ui->getPopUpFormByName("notice_1")->isVisible());
    EXPECT_TRUE(ui->getPopUpFormByName("shop_9")->isVisible());
    // The stack shrinks: the oldest comes back with a 1.0 s fade-in, to its own opacities.
    ui->removePopUpFormByName("shop_9");
    // Shown again at once, before the fade-in has moved at all, because a hidden form would fade
    // unseen.
    EXPECT_TRUE(a->isVisible());
    frames.stepSeconds(0.5);
    EXPECT_GT(star->getOpacity(), 40);
    EXPECT_LT(star->getOpacity(), 180);
    frames.stepSeconds(0.6);
    // Back to the 200 from the form data, not to 255.
    EXPECT_EQ(star->getOpacity(), 200);
}

TEST_F(UIManagerTest, AFadeCutShortByTheOppositeOneEndsAtTheNotedOpacity) {
    qc::UIBase* a = ui->popUpFormByName("faded_1");
    ui->popUpFormByName("notice_1");
    ui->popUpFormByName("shop_9");
    // After 0.3 s the star stands near 200 x 0.7 = 140. If the fade-in took that as its target the
    // form would stay too faint; it has to use the value noted before the first fade.
    frames.stepSeconds(0.3);
    ui->removePopUpFormByName("shop_9");
    frames.stepSeconds(1.1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->findElement("or2")->getOpacity(), 200);
}

TEST_F(UIManagerTest, RefreshCallsGoInAscendingOwnerOrderAndEndWithTheForm) {
    std::vector<const void*> calls;
    qc::UIBase* a = ui->popUpFormByName("notice_1");
    qc::UIBase* b = ui->popUpFormByName("shop_9");
    // The order goes by the owners' addresses, and which of the two forms has the lower one can
    // change from run to run, so they are sorted here first.
    qc::UIBase* lo = std::min(a, b), *hi = std::max(a, b);
    // The higher owner is registered first on purpose, so that a list kept in order of
    // registration would fail.
    ui->registerUIRefreshFunctionWithName("updateCoinUI", hi, [&] { calls.push_back(hi); });
    ui->registerUIRefreshFunctionWithName("updateCoinUI", lo, [&] { calls.push_back(lo); });
    // The same name and owner again: the first function stays and this one is not added, or there
    // would be three calls.
    ui->registerUIRefreshFunctionWithName("updateCoinUI", lo, [&] { calls.push_back(nullptr); });  // ignored
    ui->callUIRefreshFunctionsWithName("updateCoinUI");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], lo);
    EXPECT_EQ(calls[1], hi);
    ui->callUIRefreshFunctionsWithName("nobody");  // nothing registered: nothing happens
    // The form leaves the scene: its registration goes with it.
    ui->removePopUpFormByName("notice_1");
    // The removed form leaves the scene only with the next step, and its registration is dropped
    // at that moment, so the check has to come after it.
    frames.step();
    // The form may no longer exist; its address serves only as a key here.
    EXPECT_FALSE(ui->hasUIRefreshFunction("updateCoinUI", a));
    EXPECT_TRUE(ui->hasUIRefreshFunction("updateCoinUI", b));
}

TEST_F(UIManagerTest, ANewSceneStartsWithNoPopUpsFormsOrRegistrations) {
    qc::UIBase* form = ui->popUpFormByName("notice_1");
    ui->runWithFormByName("shop_9", 0);
    ui->registerUIRefreshFunctionWithName("updateCoinUI", form, [] {});
    // Clears the stack, the base layers, the registrations and the root together, without waiting
    // for a step.
    ui->resetSceneState();
    EXPECT_EQ(ui->getPopUpFormCount(), 0u);
    EXPECT_TRUE(ui->getOpenFormNames().empty());
    EXPECT_FALSE(ui->hasUIRefreshFunction("updateCoinUI", form));
    EXPECT_EQ(ui->getRootNode(), nullptr);
    EXPECT_EQ(ui->popUpFormByName("notice_1"), nullptr) << "no root until the next scene sets one";
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    // The manager gets its root from the scene passed here, and until this call every attempt to
    // open a pop-up gives null. The scene is made and handed to the director first.
    ui->initUISystem(next);
    EXPECT_NE(ui->popUpFormByName("notice_1"), nullptr);
    frames.step();
}

TEST_F(UIManagerTest, ASingleControlComesOutOfAnotherFormWithItsChildren) {
    qc::UIBase* or1 = ui->createUIControlByName<qc::UIBase>("classy_1", "or1");
    ASSERT_NE(or1, nullptr);
    // The data says (300, 300), but unless told otherwise a single control starts at zero.
    EXPECT_EQ(or1->getPosition(), engine::Vec2::ZERO) << "placed by the caller";
    EXPECT_NE(or1->findElement("or1_tick"), nullptr);
    // Turns both defaults round: the call above came with its children and without its position,
    // this one leaves out the children and keeps the position.
    qc::UIControlCreateDetails bare;
    bare.withChildren = false;
    bare.keepPosition = true;
    qc::UIBase* alone = ui->createUIControl("classy_1", "or1", bare);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getPosition(), engine::Vec2(300, 300));
    EXPECT_EQ(alone->findElement("or1_tick"), nullptr);
    // The control exists but is a plain picture, so asking for a button gives null.
    EXPECT_EQ(ui->createUIControlByName<qc::UIButton>("classy_1", "or1"), nullptr) << "not a button";
}

TEST_F(UIManagerTest, APopUpTakesTheTouchesMeantForWhatIsBehindIt) {
    ui->runWithFormByName("shop_9", 0);
    auto* buy = qc::UIBase::findChildByName("shop_9", "bt1");
    auto* buyButton = dynamic_cast<qc::UIButton*>(buy);
    ASSERT_NE(buyButton, nullptr);
    int bought = 0;
    buyButton->setTouchEndedCallback([&](qc::UIButton*) { ++bought; });
    // One step with the form in place before the first tap, which shows that the button works
    // while nothing covers it.
    frames.step();
    frames.tap(engine::Vec2(360, 200));
    EXPECT_EQ(bought, 1);
    ui->popUpFormByName("notice_1");
    frames.stepSeconds(0.5);
    // The panel spans y 440 to 840, so this tap at y 200 misses it. It is still held back, which
    // shows that the whole pop-up takes touches and not just its visible controls.
    frames.tap(engine::Vec2(360, 200));
    EXPECT_EQ(bought, 1) << "the pop-up covers the button";
    ui->removePopUpFormByName("notice_1");
    // The pop-up stays attached until the engine steps, so without this the next tap could still
    // land on it.
    frames.step();
    frames.tap(engine::Vec2(360, 200));
    EXPECT_EQ(bought, 2);
}

} // namespace

namespace {

TEST_F(UIManagerTest, APreCreatedFormIsHandedOutOnce) {
    ASSERT_TRUE(ui->precreateFormByName("notice_1"));
    EXPECT_FALSE(ui->precreateFormByName("nothere_1"));
    // A form that was only waiting in the pool would be destroyed here, so it survives only
    // because the manager keeps a reference.
    frames.step();  // the autorelease pool drains: the manager alone holds it
    // The first request takes the form made in advance and uses it up; the next one must not be
    // given the same object.
    qc::UIBase* first = ui->popUpFormByName("notice_1");
    qc::UIBase* second = ui->popUpFormByName("notice_1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "the second is built anew";
    frames.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(first->findElement("panel")->getScale(), 1.f) << "its enter action ran when it was handed out";
}

TEST_F(UIManagerTest, APopUpThatPassesTouchesLeavesThemToWhatIsBehind) {
    ui->runWithFormByName("shop_9", 0);
    auto* buy = dynamic_cast<qc::UIButton*>(qc::UIBase::findChildByName("shop_9", "bt1"));
    ASSERT_NE(buy, nullptr);
    int bought = 0;
    buy->setTouchEndedCallback([&](qc::UIButton*) { ++bought; });
    qc::UIBase* hint = ui->popUpFormByName("classy_1");
    // Set after the pop-up is open and still in effect for later touches.
    hint->setPassesTouches(true);
    frames.stepSeconds(0.2);
    frames.tap(engine::Vec2(360, 200));
    // The same tap was held back by an ordinary pop-up in the earlier test; here it reaches the
    // button below.
    EXPECT_EQ(bought, 1);
}

} // namespace
