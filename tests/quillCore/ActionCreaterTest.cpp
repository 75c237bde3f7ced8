// Game action templates: timed steps on a node, the steps that open and close forms, click steps
// carried by buttons, and the reader refusing what breaks its format.
#include <gtest/gtest.h>

#include "FormBinary.h"
#include "FormFixture.h"
#include "FormSource.h"
#include "engine/base/Log.h"
#include "quillCore/ActionCreater.h"
#include "quillCore/ActionDataManager.h"
#include "quillCore/InputStream.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"

namespace {

// Gives menu_1 two ways to open notice_1: bt1 carries its steps as click text, bt2 names template
// 5. The tests tap at the coordinates written after at=, so a button moved here needs its tap
// moved too.
const char* const kForms = R"(
form menu_1
bt1 button at=200,200 size=200,100 picture=img/ui/btn_green.png click="pop notice_1"
bt2 button at=500,200 size=200,100 picture=img/ui/btn_red.png action=5
form notice_1
tb1 picture at=360,640 size=300,200 picture=img/ui/panel.png
bt1 button at=360,300 size=200,100 picture=img/ui/btn_green.png click="close notice_1"
)";

// Template 5 must open notice_1 before it can start template 6 on tb1, a control of that form.
// Template 6 lasts 1 s: 0.5 s of movement, 0.5 s of waiting, then the close. Template 7 starts
// itself again with no timed step between, so it has no end of its own.
const char* const kActions = R"(
action 5
  pop notice_1
  act notice_1/tb1 6
action 6
  moveby 0.5 0,100
  delay 0.5
  close notice_1
action 7
  act notice_1/tb1 7
)";

class ActionCreaterTest : public lftest::FormFixture {
protected:
    // The base SetUp comes first because it makes the scene and form system that loadForms and
    // loadActions fill. menu_1 can run once its data is loaded.
    void SetUp() override {
        FormFixture::SetUp();
        loadForms(kForms);
        loadActions(kActions);
        ui = qc::UIManager::getInstance();
        ASSERT_NE(ui->runWithFormByName("menu_1", 0), nullptr);
        frames.step();
    }
    qc::UIManager* ui = nullptr;
};

TEST_F(ActionCreaterTest, ClickStepsOpenAndCloseForms) {
    frames.tap(engine::Vec2(200, 200));
    ASSERT_TRUE(ui->isPopUpFormExit("notice_1"));
    frames.stepSeconds(0.5);
    // This button belongs to the form it closes, so the close step runs from a click on a control
    // of that same form.
    frames.tap(engine::Vec2(360, 300));
    EXPECT_FALSE(ui->isPopUpFormExit("notice_1"));
}

TEST_F(ActionCreaterTest, ATemplateRunsOnAControlOfTheFormItOpened) {
    frames.tap(engine::Vec2(500, 200));
    ASSERT_TRUE(ui->isPopUpFormExit("notice_1"));
    // 0.6 s falls after the 0.5 s move and before the delay ends at 1.0 s, so tb1 rests at 640 +
    // 100 = 740 and the form is still open.
    frames.stepSeconds(0.6);
    qc::UIBase* tb1 = qc::UIBase::findChildByName("notice_1", "tb1");
    ASSERT_NE(tb1, nullptr);
    EXPECT_NEAR(tb1->getPositionY(), 740.f, 0.01f);
    // Brings the total to 1.1 s, past the close step at 1.0 s.
    frames.stepSeconds(0.5);
    EXPECT_FALSE(ui->isPopUpFormExit("notice_1")) << "the template closed its form";
}

TEST_F(ActionCreaterTest, ATemplateThatRunsItselfIsCutOff) {
    ui->popUpFormByName("notice_1");
    engine::logStartCapture();
    // Starting template 7 answers true even though the run is cut off later. notice_1 is opened
    // first because the step looks for tb1 in it.
    EXPECT_TRUE(qc::ActionCreater::getInstance()->runGameAction(ui->getPopUpFormByName("notice_1"), 7));
    frames.step(20);
    std::vector<std::string> lines = engine::logStopCapture();
    // One line after twenty frames means the cut-off is reported once, not on each restart.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(qc::ActionCreater::getInstance()->runGameAction(scene, 999)) << "no such template";
    EXPECT_FALSE(qc::ActionCreater::getInstance()->runGameAction(nullptr, 5));
}

TEST(ActionCreater, ClickStepsParseOrRefuseWhole) {
    std::vector<qc::ActionStep> steps;
    // The uneven spaces around the semicolons are deliberate: they must not end up in a form name.
    // In the act step, a_1/or2 splits at the slash into form and control, and 7 goes to the field
    // a.
    ASSERT_TRUE(qc::ActionCreater::parseClickSteps("pop shop_1; close settings_1 ;closetop; act a_1/or2 7", &steps));
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, qc::ActionStep::Kind::PopUpForm);
    EXPECT_EQ(steps[1].form, "settings_1");
    EXPECT_EQ(steps[2].kind, qc::ActionStep::Kind::CloseTopPopUp);
    EXPECT_EQ(steps[3].control, "or2");
    EXPECT_EQ(steps[3].a, 7);
    // In order: no step, an unknown verb, a missing form name, a target without a slash, and a
    // missing template number.
    for (const char* bad : {"", "fly away", "pop", "act nocontrol 3", "act a/b"})
        EXPECT_FALSE(qc::ActionCreater::parseClickSteps(bad, &steps)) << bad;
}

TEST(ActionDataManager, EveryTruncationKeepsTheWholeTemplatesBeforeTheBreak) {
    std::vector<qc::ActionTemplate> templates;
    std::string error;
    ASSERT_TRUE(formc::parseActions(kActions, "t.actions", templates, error)) << error;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(formc::writeActionFile(templates, bytes, error)) << error;
    // Stops one byte short of the full size, because the whole file would load all three templates
    // without a log line.
    for (size_t n = 0; n < bytes.size(); ++n) {
        qc::InputStream in = qc::InputStream::fromBytes(
            std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        qc::ActionDataManager m;
        engine::logStartCapture();
        m.initWithStream(in, "cut");
        EXPECT_EQ(engine::logStopCapture().size(), 1u) << "cut at " << n;
        EXPECT_LT(m.getTemplates().size(), 3u);
    }
    // A step kind out of range in the first template: nothing is kept.
    std::vector<unsigned char> bad = bytes;
    // Four two-byte fields come before the kind, so it sits at bytes 8 and 9, high byte first:
    // 0x0063 is 99.
    bad[8] = 0;
    bad[9] = 0x63;  // the first step's kind (after count, number, repeat, step count)
    qc::InputStream in = qc::InputStream::fromBytes(bad);
    qc::ActionDataManager m;
    engine::logStartCapture();
    EXPECT_FALSE(m.initWithStream(in, "bad"));
    EXPECT_EQ(engine::logStopCapture().size(), 1u);
    EXPECT_TRUE(m.getTemplates().empty());
}

} // namespace
