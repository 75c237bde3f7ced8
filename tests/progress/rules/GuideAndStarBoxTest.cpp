/*
 * Checks which tutorial steps are offered and confirmed, and how collected stars open reward boxes
 * in turn. Two fixtures install their own tables through useGameData() and then call restart()
 * before a test touches the managers. The tutorial tests replace the form-opening hook with a
 * recorder, while the box tests first spread stars over levels. Results are read both from the
 * managers and from the settings store, where progress is kept.
 */
#include "RulesFixture.h"

#include "engine/Settings.h"
#include "engine/base/Log.h"
#include "progress/GameData.h"
#include "progress/GuideManager.h"
#include "progress/LevelManager.h"
#include "progress/NewGameData.h"
#include "progress/ProgressHooks.h"
#include "progress/StarBoxProgress.h"
#include "quillCore/Math.h"
#include "quillCore/SingletonT.h"

#include <vector>

namespace {

engine::Settings* store() {
    return engine::Settings::getInstance();
}
GuideManager* guide() {
    return GuideManager::getInstance();
}

// Tutorial rows: level, first animation, second animation, text, scene type. The scene-1 row is
// not a guide step, so the four steps are at levels 1, 1, 3 and 5.
GameDataFile tutorialTables() {
    GameDataFile file = RulesTest::chapterTables({20, 30, 40}, 40);
    // The kinds follow the cell order of the rows below: integer, two pairs, text, integer. A cell
    // of another type would be written as the fallback value of its column.
    file.table(2, {1, 2, 2, 0, 1});
    file.row(2, {1, std::make_pair(10, 0), std::make_pair(10, 1), "swap", 0});
    file.row(2, {1, std::make_pair(11, 0), std::make_pair(11, 1), "goals", 0});
    // Because this row is skipped, step numbers differ from row numbers: the level 3 row is step 2
    // and the level 5 row is step 3.
    file.row(2, {2, std::make_pair(12, 0), std::make_pair(12, 1), "tower", 1});
    file.row(2, {3, std::make_pair(13, 0), std::make_pair(13, 1), "ice", 0});
    file.row(2, {5, std::make_pair(14, 0), std::make_pair(14, 1), "hammer", 0});
    return file;
}

class Tutorial : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        useGameData(tutorialTables());
        restart();
        // The hook records the requested step and answers with formsAvailable, so a test can make
        // opening fail. It captures the fixture, so it is only valid while the fixture lives.
        ProgressHooks::openTeachForm() = [this](int step) {
            opened.push_back(step);
            return formsAvailable;
        };
    }
    std::vector<int> opened;
    bool formsAvailable = true;
};

} // namespace

TEST_F(Tutorial, FreshInstallShowsTheFirstLevelsSteps) {
    EXPECT_EQ(guide()->getStepCount(), 4);
    EXPECT_EQ(guide()->doGuide(1), (std::vector<int>{0, 1}));
    // Level 2 has just the scene-1 row and level 4 has no row, so neither offers a step.
    EXPECT_TRUE(guide()->doGuide(2).empty());
    EXPECT_TRUE(guide()->doGuide(4).empty());
    // Nothing is confirmed until the form's button: the same steps show again.
    EXPECT_EQ(guide()->doGuide(1), (std::vector<int>{0, 1}));
}

TEST_F(Tutorial, ConfirmingAStepWritesTheRecordAndSurvivesRestart) {
    guide()->save(2);
    // Confirming step 2 alone still writes one piece for each of the four steps, each followed by
    // a comma.
    EXPECT_EQ(store()->getStringForKey("TeachRecord", ""), "0,0,1,0,");
    guide()->save(0);
    restart();
    // The hook is set again after restart(), as in SetUp(), so the doGuide() calls below have a
    // form that opens.
    ProgressHooks::openTeachForm() = [this](int step) {
        opened.push_back(step);
        return true;
    };
    EXPECT_FALSE(guide()->isPopEnable(2));
    EXPECT_TRUE(guide()->doGuide(3).empty());
    // Steps 0 and 1 share level 1. Step 0 was confirmed before the restart, so step 1 is left.
    EXPECT_EQ(guide()->doGuide(1), (std::vector<int>{1}));
    guide()->save(9); // not a step: ignored
    EXPECT_EQ(store()->getStringForKey("TeachRecord", ""), "1,0,1,0,");
}

// Step -1 is what a form without a step asks for; it must neither confirm a step nor write the
// record (below the table it would write before the list).
TEST_F(Tutorial, StepMinusOneIsIgnored) {
    // Capturing surrounds just the save() call, so the single expected line must come from the
    // ignored step.
    engine::logStartCapture();
    guide()->save(-1);
    const auto lines = engine::logStopCapture();
    EXPECT_FALSE(store()->hasKey("TeachRecord"));
    for (int step = 0; step < guide()->getStepCount(); ++step)
        EXPECT_TRUE(guide()->isPopEnable(step)) << step;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("step -1"), std::string::npos) << lines[0];
}

TEST_F(Tutorial, LongerRecordLoadsItsFirstPieces) {
    // Six pieces meet four steps. The first four are 1,1,0,1, so only step 2 is still pending, and
    // index 4 is past the last step.
    store()->setStringForKey("TeachRecord", "1,1,0,1,1,1,");
    restart();
    EXPECT_FALSE(guide()->isPopEnable(0));
    EXPECT_TRUE(guide()->isPopEnable(2));
    EXPECT_FALSE(guide()->isPopEnable(3));
    EXPECT_FALSE(guide()->isPopEnable(4));
}

TEST_F(Tutorial, FormThatCannotOpenLeavesTheStepPending) {
    formsAvailable = false;
    EXPECT_TRUE(guide()->doGuide(5).empty());
    // The hook was asked for step 3, so the empty result comes from the refused form and not from
    // a missing step.
    EXPECT_EQ(opened, (std::vector<int>{3}));
    EXPECT_TRUE(guide()->isPopEnable(3));
}

namespace {

class StarBoxes : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        GameDataFile file = chapterTables({20, 30, 40}, 40);
        // Table 23 holds the stars each box needs. Table 24 pairs an item number with its weight,
        // and the weights add up to 100.
        file.table(23, {1});
        for (int need : {10, 20, 30})
            file.row(23, {need});
        file.table(24, {1, 1});
        file.row(24, {1, 30}); // single hammer
        file.row(24, {2, 30}); // cross hammer
        file.row(24, {3, 40}); // colour hammer
        useGameData(file);
        restart();
    }
    // Gives three stars per level from level 1 on and the remainder to the last one: 35 stars
    // become eleven levels with 3 and level 12 with 2.
    static void collectStars(int stars) {
        auto* levels = LevelManager::getInstance();
        for (int n = 1; stars > 0; ++n) {
            levels->setLevelStarCount(n, stars >= 3 ? 3 : stars);
            stars -= 3;
        }
    }
};

} // namespace

TEST_F(StarBoxes, EachBoxNeedsItsOwnStars) {
    collectStars(35);
    auto state = StarBoxProgress::current();
    EXPECT_EQ(state.box, 0);
    EXPECT_TRUE(state.ready);
    // The count shown is capped at what the box needs, so 35 stars read as 10.
    EXPECT_EQ(state.counted, 10);

    // A fixed seed makes the draw repeatable, and the checks below accept whichever item comes
    // out.
    Math::randomize(7);
    const int item = StarBoxProgress::openBox();
    ASSERT_GE(item, 1);
    // Item numbers start at 1 and prop types at 0, hence the subtraction.
    EXPECT_EQ(GameData::getInstance()->getProp(static_cast<GamePropsType>(item - 1)), 1);
    // The default is true, so false proves that a value was stored for box 0.
    EXPECT_FALSE(store()->getBoolForKey("getStarRewardTargetCount_0", true));

    state = StarBoxProgress::current();
    EXPECT_EQ(state.box, 1);
    EXPECT_EQ(state.counted, 20);
    EXPECT_TRUE(state.ready); // 25 stars count toward a box of 20
    StarBoxProgress::openBox();

    state = StarBoxProgress::current();
    EXPECT_EQ(state.box, 2);
    // Opened boxes use up their stars: 35 - 10 - 20 leaves 5.
    EXPECT_EQ(state.counted, 5);
    EXPECT_EQ(state.need, 30);
    EXPECT_FALSE(state.ready);
    EXPECT_EQ(StarBoxProgress::openBox(), -1);
}

TEST_F(StarBoxes, RewardDrawWalksTheWeights) {
    // With weights 30, 30 and 40 the running totals are 30, 60 and 100. A draw belongs to the
    // first item whose total is not below it, so 30 still gives item 1 and 31 gives item 2.
    struct {
        int r, item;
    } cases[] = {{0, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}, {99, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(StarBoxProgress::rewardForDraw(c.r), c.item) << c.r;
}
