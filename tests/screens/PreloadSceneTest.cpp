/*
 * Steps the start-up sequence frame by frame and checks the design settings, the staged loading
 * and what is in place when the cover appears. Each test calls launch() before it looks up the
 * running scene, and frames then moves time forward by hand. The middle test compares the preload
 * scene's step counter with marks that the steps leave in the managers, while the last one skips
 * ahead with runToCover() and looks only at the end state.
 */
#include "StartupFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "progress/GameData.h"
#include "progress/ProgressHooks.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/GlobleConfig.h"
#include "quillCore/SoundManager.h"
#include "quillCore/TeachDataManager.h"
#include "quillCore/UIManager.h"
#include "screens/PreloadScene.h"
#include "screens/ResourceManager.h"
#include "screens/SceneNumbers.h"
#include "screens/Scenes.h"
#include "screens/StartupConfig.h"

namespace {

class PreloadSceneTest : public StartupFixture {};

TEST_F(PreloadSceneTest, LaunchSetsTheDesignAndRunsThePreloadSceneFirst) {
    // Set before launch(), so that start-up sees this size when it picks the design. 1536 / 2048
    // is a 0.75 screen, for which the checks below expect type 3, fixed height and 720 x 1280.
    engine::Director::getInstance()->setFrameSize(1536.f, 2048.f);
    launch();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(StartupConfig::getInstance()->getResolutionType(), StartupConfig::ResolutonType_3);
    EXPECT_EQ(director->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(720.f, 1280.f));
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.f / 60.f);
    // Half of the 1280 design height.
    EXPECT_FLOAT_EQ(qc::GlobleConfig::getInstance()->designHalfHeight, 640.f);
    EXPECT_NE(dynamic_cast<PreloadScene*>(director->getRunningScene()), nullptr);
    EXPECT_EQ(qc::SoundManager::getInstance()->getSamePlayLimitPerFrame(), 1);
    EXPECT_TRUE(qc::SoundManager::getInstance()->isSamePlayLimitEnable());
    EXPECT_FLOAT_EQ(qc::SoundManager::getInstance()->getMusicVolume(), 0.5f);
}

TEST_F(PreloadSceneTest, TwelveStepsInOrderOnePerFrameAfterHalfASecond) {
    launch();
    auto* preload = dynamic_cast<PreloadScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(preload, nullptr);

    // What each step leaves behind, checked on the frame after it ran and not before.
    const std::vector<std::pair<int, std::function<bool()>>> marks = {
        {1, [] { return qc::SoundManager::getInstance()->getSoundCount() > 0; }},
        {1, [] { return qc::EditorDataManager::getInstance()->getTableCount() > 0; }},
        {4, [] { return qc::TeachDataManager::getInstance()->isTeachTypeRegistered(0); }},
        {5, [] { return qc::GameStateManager::getInstance()->isGameStateRegistered(SceneNumber::Cover); }},
        {8, [] { return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bubbles/B1.png") != nullptr; }},
        {9, [] { return ResourceManager::getInstance()->getTotalFileCount() > 0; }},
    };
    // The delay alone runs no step; step 0 falls on the frame after it.
    frames.stepSeconds(PreloadScene::kStartDelay);
    EXPECT_EQ(preload->getStepCounter(), 0) << "nothing loads in the first half second";
    for (int step = 0; step < PreloadScene::kStepCount; ++step) {
        // A mark of step n must be false up to the check before step n and true from the next
        // check on. The mark of step 4, for example, is false at step 4 and true at step 5, so
        // loading too early fails as well as loading too late.
        for (const auto& m : marks)
            EXPECT_EQ(m.second(), m.first < step) << "before step " << step << " (mark of step " << m.first << ")";
        frames.step(1);
        EXPECT_EQ(preload->getStepCounter(), step + 1);
    }
    // Everything is read from the preload scene here, because the next frame replaces it with the
    // cover.
    const std::vector<unsigned int>& at = preload->getStepFrames();
    // Written as a number, so a change of kStepCount alone does not pass unnoticed.
    ASSERT_EQ(at.size(), 12u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i], at[i - 1] + 1) << "step " << i;

    frames.step(1);
    EXPECT_EQ(currentScene(), SceneNumber::Cover);
    EXPECT_NE(dynamic_cast<quill::CoverScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(PreloadSceneTest, StartUpRestoresTheSaveAndWiresSoundAndGuide) {
    launch();
    ASSERT_TRUE(runToCover());
    EXPECT_TRUE(GameData::getInstance()->isNewPlayer()) << "a fresh save";
    // The switch is flipped in the sound manager and read through GameData, which fails if
    // GameData keeps a value of its own.
    qc::SoundManager::getInstance()->setMusicCanPlay(false);
    EXPECT_FALSE(GameData::getInstance()->isMusicOn()) << "the saved state reads the sound manager's switch";
    // Only checks that the hook holds a target; it is not called.
    EXPECT_TRUE(static_cast<bool>(ProgressHooks::openTeachForm()));
}

} // namespace
