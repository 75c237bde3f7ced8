// The swap a tutorial hint frames must be one the board takes, on every level that teaches, as the
// opening fill leaves it: the fill is random, so each level is opened with several seeds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SimGame.h"
#include "board/grid/Board.h"
#include "progress/rundata/RDTeachData.h"
#include "quillCore/EditorDataManager.h"
#include "progress/rundata/RunDataManager.h"
#include "screens/TeachSwapChoice.h"

namespace {

TEST(TeachSwapChoiceTest, EveryTeachingLevelOpensWithAFramedSwapTheBoardTakes) {
    sim::SimWorld world(LANTERNFALL_GAME_RESOURCES);
    // The game's own tables name the levels that teach; the games below play without them, as
    // the simulator does.
    ASSERT_TRUE(qc::EditorDataManager::getInstance()->initGameDataWithFile("gamedata.bin"));
    quill::RunDataManager::getInstance()->initDatas();
    auto* teach = quill::RunDataManager::getInstance()->getRunData<quill::RDTeachData>(
        quill::RunDataManager::Index_Teach);
    ASSERT_NE(teach, nullptr);
    const std::vector<quill::Teach_Element> steps = teach->getTeachData(quill::SceneType_Level);
    quill::RunDataManager::destroyInstance();
    qc::EditorDataManager::destroyInstance();
    ASSERT_FALSE(steps.empty()) << "the tutorial table is loaded";
    for (const quill::Teach_Element& step : steps) {
        for (long seed : {1L, 7L, 1234L}) {
            SCOPED_TRACE("level " + std::to_string(step.level) + " seed " + std::to_string(seed));
            sim::SimGame game(world);
            std::string error;
            sim::LevelSource source;
            source.number = step.level;
            ASSERT_TRUE(game.load(source, seed, &error)) << error;
            ASSERT_TRUE(game.start(&error)) << error;
            ASSERT_TRUE(game.waitAtRest());
            const auto swap = TeachSwapChoice::choose(game.board());
            ASSERT_TRUE(swap.has_value()) << "no swap to frame";
            EXPECT_TRUE(TeachSwapChoice::isAccepted(game.board(), *swap));
            EXPECT_EQ(std::abs(swap->row1 - swap->row2) + std::abs(swap->col1 - swap->col2), 1) << "neighbours";
            // The board takes it through the player's own swap.
            const sim::SwapOutcome outcome = game.swap({swap->row1, swap->col1, swap->row2, swap->col2});
            EXPECT_TRUE(outcome.accepted);
        }
    }
}

} // namespace
