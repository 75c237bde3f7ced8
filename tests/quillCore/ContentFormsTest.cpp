// Every form the game names is in the compiled content and builds from it, with every element
// the game looks up in it (the names the screens find by name), and the form-class and generic
// form names of the registry are all there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormFixture.h"
#include "quillCore/UIManager.h"

namespace {

// Pairs a form with the elements that must be found in it. A name may be a path with a slash, such
// as or11/tb1 in daily_1, and goes to findElement exactly as written.
struct FormElements {
    // The name used both to open the form and to remove it again, so it must match the compiled
    // data letter for letter.
    const char* form;
    // May be empty, as for tips_2 or extra. The form must then still build, but no element is
    // looked up in it.
    std::vector<const char*> elements;
};

// clang-format off
const FormElements kForms[] = {
    {"5star", {"bt1", "or10", "or14"}},
    {"bag_1", {"or1", "or3", "or11", "tb1", "tb2"}},
    {"baglist_1", {"or1", "or3", "or11", "tb1", "tb2"}},
    {"battleui_1", {"bt1", "bt2", "bt3", "bt4", "bt5", "bt6", "bt7", "bt8", "bt9", "bt10", "bt11", "or9", "or10", "or11", "or15", "or16", "or17", "or19", "or20", "or21", "or22", "or23", "or24", "or25", "or26", "or27", "or28", "or29", "or30", "or31", "or32", "or33", "tb2", "tb3", "tb4", "tb7", "tb8", "tb9", "tb10", "tb11", "tb12", "tb14", "tb15", "tb16", "tb17", "tb18", "tb19", "tb20", "tb21", "tb22", "tb23"}},
    {"bundle_1", {"bt1", "bt2", "bt3", "bt4", "bt5", "or9", "or14", "or21", "or26", "tb1", "tb3", "tb6", "tb7", "tb8", "tb9", "tb10"}},
    {"bundle_2", {"bt2", "bt5", "bt9", "or9", "or25", "or26", "or27", "or28", "or29", "or30", "or33", "or36", "or38", "tb3", "tb4", "tb5", "tb7"}},
    {"bundle_4", {"bt1"}},
    {"bundle_6", {"bt1", "bt2", "or1", "tb1", "tb2"}},
    {"chplist_1", {"bt1", "or1", "or3", "or6", "or9", "or10", "or11", "or21", "or22", "tb2", "tb3", "tb5", "tb6", "tb7", "tb9"}},
    {"chplist_2", {"or1", "or15", "or20"}},
    {"collect_1", {"bt1", "bt2", "or1", "or5", "or6", "tb1", "tb2"}},
    {"collect_2", {"bt1", "bt2", "or1", "or3", "tb1", "tb2", "tb4"}},
    {"collect_3", {"bt1", "bt2", "tb1"}},
    {"collect_4", {"bt1", "tb1"}},
    {"cover_1", {"bt1", "or5", "or7"}},
    {"daigoal_1", {"bt2", "or1/tb1", "or1/tb2", "or1/or3", "or1/or4", "or1/tb3", "or1/bt1", "or1/or5", "or2/bt1"}},
    {"daily_1", {"bt1", "or11/tb1", "or11/or2", "or11/tb2", "or11/or5", "or11/or6", "or17/or4", "or17/tb4"}},
    {"dailygoal_1", {}},
    {"dailygoal_2", {}},
    {"extra", {}},
    {"failure_1", {"bt1", "bt2", "bt3", "or3", "tb2", "tb4"}},
    {"failure_2", {"bt1", "bt2", "bt3", "or3", "or6", "or7", "tb2", "tb4", "tb5"}},
    {"gift_1", {"bt1"}},
    {"gift_2", {"bt1"}},
    {"goal_1", {"or3", "or4", "tb1", "tb2"}},
    {"goallist_1", {"or3", "tb1", "tb2"}},
    {"instru_1", {"bt2", "tb2", "tb3"}},
    {"item_use_1", {}},
    {"item_use_2", {}},
    {"item_use_3", {}},
    {"item_use_5", {}},
    {"item_use_6", {"or19"}},
    {"itemshop_1", {"bt2", "bt3", "tb1", "tb3", "tb6", "tb7", "tb8", "tb9", "tb10"}},
    {"itemuse_1", {"bt1", "bt2", "bt3", "or5", "tb1", "tb2"}},
    {"levels_1", {"bt1", "bt2", "bt3", "bt7", "bt8", "or1", "or2", "or3", "or4", "or5", "or6", "or7", "or8", "or9", "or10", "or11", "or14", "or15", "or16", "or20", "or21", "or22", "or23", "or24", "or25", "or26", "or27", "or29", "or33", "or34", "or35", "tb1", "tb2", "tb3", "tb5", "tb7", "tb9", "tb10", "tb11", "tb12", "tb13", "tb14"}},
    {"life_1", {"bt1", "bt2", "bt3", "or5", "or6", "tb5", "tb6", "tb7"}},
    {"life_2", {"bt3", "bt4"}},
    {"life_3", {"bt1", "bt2", "bt3", "bt4", "bt5", "bt6", "tb1", "tb2", "tb4", "tb5", "tb6", "tb7", "tb8", "tb9"}},
    {"like_1", {"or10", "or14"}},
    {"loading_1", {"or3", "or4", "or5"}},
    {"loading_2", {"tb6"}},
    {"lvlist_1", {"bt1", "or1", "or2", "or3", "or4", "or5", "or6", "or7", "or8", "or9", "tb1", "tb2", "tb3"}},
    {"main_1", {"bt1", "bt5", "bt7", "bt9", "bt10", "or1", "or3", "or6", "or9", "or10", "or11", "or15", "or18", "or20", "or21", "or22", "or24", "or25", "or26", "or27", "or28", "or29", "or30", "or31", "or33", "or36", "or37", "or38", "tb1", "tb2", "tb3", "tb4", "tb5", "tb6", "tb7", "tb9", "tb10", "tb12"}},
    {"map_light_3", {"bt1", "bt2", "bt3", "bt7", "bt8", "or2", "or3", "or5", "or6", "or7", "or8", "or9", "or10", "or11", "or14", "or15", "or16", "or21", "or22", "or23", "or24", "or25", "or27", "or29", "or33", "or34", "or35", "tb1", "tb2", "tb3", "tb5", "tb7", "tb9", "tb10", "tb11", "tb12", "tb13"}},
    {"more5_1", {"bt1", "bt2", "bt3", "bt4", "bt5", "or3", "or5", "or6", "tb4", "tb6", "tb7", "tb8", "tb9", "tb10"}},
    {"more5_2", {"bt1", "bt2", "bt3", "bt4", "or5", "or6", "tb6", "tb7", "tb8", "tb9"}},
    {"option2", {}},
    {"qiandaoget", {"bt1", "tb1", "or2", "tb2", "or4", "tb4"}},
    {"settings_1", {"bt1", "bt5", "bt6", "bt7", "bt8", "bt9", "bt10", "or9", "or10", "or11", "or18", "or21", "or22", "or24", "or25", "or26", "or27", "or28", "or29", "or30", "or31", "or33", "or36", "or37", "or38", "tb1", "tb2", "tb3", "tb4", "tb5", "tb6", "tb7", "tb10", "tb12"}},
    {"settings_2", {"bt1", "bt2", "bt3", "bt4", "bt5", "bt6", "bt7", "bt8", "bt9", "bt10", "bt11"}},
    {"shop_1", {"bt1", "bt2", "bt3", "bt4", "bt5", "or1", "or3", "or7", "tb1", "tb2", "tb3", "tb6", "tb7", "tb8", "tb9", "tb10"}},
    {"shoplist_2", {"bt1", "or1", "or3", "or7", "tb1", "tb2"}},
    {"shoplist_3", {"bt1", "or1", "or3", "or7", "tb1", "tb2"}},
    {"standby_1", {"bt1", "bt2", "bt4", "bt5", "or3", "or9", "or10", "or11", "or15", "or20", "or21", "or22", "or32", "or33", "or34", "tb1", "tb2", "tb4", "tb5", "tb7", "tb8", "tb9"}},
    {"tips_1", {"bt1", "bt2", "bt3", "bt5", "bt7", "bt8", "bt9", "bt10", "or3", "or4", "or5", "or9", "or10", "or12", "or13", "or14", "or15", "or16", "or18", "or21", "or22", "or24", "or25", "or26", "or27", "or30", "or31", "or33", "or37", "tb1", "tb3", "tb4", "tb6", "tb7", "tb8", "tb9", "tb10", "tb12"}},
    {"tips_2", {}},
    {"tips_3", {"bt1", "or1", "or3", "or7", "tb1", "tb2"}},
    {"tips_4", {"bt1", "bt2", "or1", "tb2"}},
    {"tower", {"or1", "or7"}},
    {"victory_1", {"bt1", "bt2", "or4", "or5", "or6", "or8", "tb2"}},
    {"victory_2", {"bt1", "bt2", "or3", "or4", "or5", "or8", "or9", "or10", "or11", "tb2"}},
};
// clang-format on

// The form-class table and the forms the game opens without a class of its own.
const char* const kRegistered[] = {
    "cover_1", "battleui_1", "instru_1", "itemshop_1", "tips_1", "bundle_1", "qiandaoget", "bundle_2", "bundle_4",
    "bundle_6", "loading_1", "loading_2", "gift_1", "gift_2", "victory_1", "more5_1", "victory_2", "more5_2",
    "failure_1", "main_1", "failure_2", "levels_1", "bag_1", "standby_1", "shop_1", "tips_4", "daily_1",
    "daigoal_1", "like_1", "collect_3", "settings_2", "collect_1", "settings_1", "collect_2", "life_3", "life_1",
    "5star", "goal_1", "goallist_1", "itemuse_1", "tips_2", "tips_3", "life_2", "collect_4", "extra", "tower",
};

// Runs on the compiled content itself instead of source text passed to loadForms, so a change in
// the content can fail these tests without any change in code. The relative paths are looked up in
// the resources that the base fixture hands to its test environment.
class ContentFormsTest : public lftest::FormFixture {
protected:
    // The base SetUp destroys the old form manager and sets up a new one, so the pointer must be
    // fetched after it. One taken earlier would point at a destroyed object.
    void SetUp() override {
        FormFixture::SetUp();
        ui = qc::UIManager::getInstance();
        // Form data and control data are two separate files, and a form needs both to build with
        // its elements. They load in the same order as in FormFixture::loadForms. If either load
        // fails, the assertion ends SetUp and the test body is not run, which avoids a long list
        // of follow-on failures.
        ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));
        ASSERT_TRUE(ui->initUIControlDataWithFile("UI/uicontrol.bin"));
    }
    // Borrowed from the singleton and fetched afresh for each test; the base fixture destroys the
    // manager, so it is not deleted here.
    qc::UIManager* ui = nullptr;
};

// Goes through the table one form at a time: open it as a pop-up, look up its elements, remove it,
// step a frame. Opening the form builds its controls, so this catches data that is present but
// cannot be built.
TEST_F(ContentFormsTest, EveryNamedFormBuildsWithItsElements) {
    for (const FormElements& f : kForms) {
        // Adds the form's name to every failure inside the loop body. Without it a report would
        // name only the element, and bt1 alone occurs in dozens of forms.
        SCOPED_TRACE(f.form);
        qc::UIBase* form = ui->popUpFormByName(f.form);
        // A form that does not build ends the whole test here, because the lookups below need the
        // pointer. Forms later in the table then stay unchecked until this one builds.
        ASSERT_NE(form, nullptr);
        // A missing element does not stop the loop, so one run lists all the missing names of a
        // form and goes on to the next form.
        for (const char* e : f.elements) EXPECT_NE(form->findElement(e), nullptr) << e;
        // Each form is removed before the next one opens, so the forms do not pile up over the
        // length of the table.
        ui->removePopUpFormByName(f.form);
        // Gives the engine a frame between two forms, so work left over from the removal does not
        // run into the next build.
        frames.step();
    }
}

// Asks only for each form's data and builds nothing. The names here also stand in kForms, so the
// two tests together tell a form that is absent from one that is present but fails to build. Every
// absent name is reported in a single run.
TEST_F(ContentFormsTest, EveryRegisteredFormIsInTheData) {
    for (const char* name : kRegistered) EXPECT_NE(ui->getFormData(name), nullptr) << name;
}

// Opens the two forms with runWithFormByName, as running forms and not as pop-ups, which the table
// test above does not cover. The cover's elements are checked before loading_1 is run, and the
// cover pointer is not used after that.
TEST_F(ContentFormsTest, TheStartUpFormsHoldWhatStartUpUses) {
    qc::UIBase* cover = ui->runWithFormByName("cover_1", 0);
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(cover->findElement("bt1"), nullptr);
    EXPECT_NE(cover->findElement("or5"), nullptr);
    EXPECT_NE(cover->findElement("or7"), nullptr);
    qc::UIBase* loading = ui->runWithFormByName("loading_1", 1);
    ASSERT_NE(loading, nullptr);
    for (const char* n : {"or3", "or4", "or5"}) {
        // Fatal, because the next line calls a method on the element and would otherwise go
        // through a null pointer.
        ASSERT_NE(loading->findElement(n), nullptr) << n;
        // All three must be hidden in the data itself. If one were stored visible, it could appear
        // beside the one start-up picks.
        EXPECT_FALSE(loading->findElement(n)->isVisible()) << "start-up shows one of the three";
    }
}

} // namespace
