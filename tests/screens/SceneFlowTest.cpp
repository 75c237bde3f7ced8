/*
 * Follows the player's routes between scenes, starting from the cover: direct state changes, the
 * timed loading scene, the cover's continue action, the back key and the wait for a rewarded
 * video. A scene change is a request that shows in the running scene only after a frame, so the
 * tests ask, step and then look. The checks read the type of the running scene together with the
 * managers the route should have changed, such as lives, music and the new-player flag.
 */
#include "StartupFixture.h"

#include "engine/Director.h"
#include "engine/HostCalls.h"
#include "platform/ADs.h"
#include "progress/GameData.h"
#include "quillCore/UIManager.h"
#include "progress/LifeManager.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/UIManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/SoundManager.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/SceneNumbers.h"
#include "screens/Scenes.h"
#include "screens/UIFormCover.h"

namespace {

class SceneFlowTest : public StartupFixture {
protected:
    void SetUp() override {
        launch();
        // A fatal failure in SetUp() makes the test framework skip the test body, so no test
        // starts from another scene.
        ASSERT_TRUE(runToCover());
    }
    // Looked up again on each call, because the running scene changes as frames are stepped.
    engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
};

TEST_F(SceneFlowTest, UnknownSceneNumberIsRefusedAndTheSceneStays) {
    engine::Scene* cover = running();
    EXPECT_FALSE(qc::GameStateManager::getInstance()->setGameState(1, false));
    EXPECT_FALSE(qc::GameStateManager::getInstance()->setGameState(7, false));
    // Two frames give a wrongly accepted request time to show.
    frames.step(2);
    EXPECT_EQ(running(), cover);
    EXPECT_EQ(currentScene(), SceneNumber::Cover);
}

TEST_F(SceneFlowTest, LoadingSceneCallsItsContinuationOneSecondAfterItAppears) {
    int calls = 0;
    // The continuation changes the scene itself; the loading scene only decides when it is called.
    ASSERT_TRUE(quill::RuntimeConfigManager::getInstance()->enterToNextScene([&] {
        ++calls;
        qc::GameStateManager::getInstance()->setGameState(SceneNumber::LevelsMap, false);
    }));
    frames.step(1);
    auto* loading = dynamic_cast<quill::LoadingScene*>(running());
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->hasContinuation());
    // The frame the scene appears in is its first 1/60 s on screen: 60 frames make the second.
    frames.step(58);
    EXPECT_EQ(calls, 0) << "not before a whole second";
    // The frame of its appearance and the 58 after it make 59, so this is the 60th.
    frames.step(1);
    EXPECT_EQ(calls, 1);
    // The request made inside the continuation takes effect on the following frame.
    frames.step(1);
    EXPECT_NE(dynamic_cast<quill::LevelsMapScene*>(running()), nullptr);
    // Two more seconds would reveal a timer that repeats.
    frames.step(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneFlowTest, LoadingSceneWithoutContinuationStays) {
    // Going straight to the state number leaves out enterToNextScene(), so the scene has nothing
    // to call.
    ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::Loading, false));
    frames.step(1);
    engine::Scene* loading = running();
    ASSERT_NE(dynamic_cast<quill::LoadingScene*>(loading), nullptr);
    // Three seconds, well past the one second after which a continuation would have run.
    frames.step(180);
    EXPECT_EQ(running(), loading);
}

TEST_F(SceneFlowTest, NewPlayerGoesIntoTheFirstLevelWithOneLifeLess) {
    LifeManager* lives = qc::SingletonT<LifeManager>::getInstance();
    // Compared as a difference, so the test does not depend on how many lives a fresh save has.
    const int before = lives->getLifeNum();
    ASSERT_TRUE(GameData::getInstance()->isNewPlayer());
    quill::UIFormCover::continueFromCover();
    frames.step(1);
    auto* game = dynamic_cast<quill::GameScene*>(running());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevelNumber(), 1);
    EXPECT_EQ(lives->getLifeNum(), before - 1);
    // Entering the level clears the flag, so the next continue from the cover takes the route to
    // the main menu.
    EXPECT_FALSE(GameData::getInstance()->isNewPlayer());
    EXPECT_EQ(qc::SoundManager::getInstance()->getMusicPath(), "music/sound_battle.mp3") << "the level's music plays";
}

TEST_F(SceneFlowTest, ReturningPlayerGoesToTheMainMenu) {
    // A fresh save counts as a new player, so the flag is cleared by hand to reach the other
    // branch.
    GameData::getInstance()->setNewPlayer(false);
    LifeManager* lives = qc::SingletonT<LifeManager>::getInstance();
    const int before = lives->getLifeNum();
    quill::UIFormCover::continueFromCover();
    frames.step(1);
    EXPECT_NE(dynamic_cast<quill::MainScene*>(running()), nullptr);
    // Opening the menu costs no life, unlike entering the level.
    EXPECT_EQ(lives->getLifeNum(), before);
}

TEST_F(SceneFlowTest, BackKeyAsksTheHostToQuitOnlyFromTheMenuAndPausesALevel) {
    int quits = 0;
    // The count is raised only when the game calls the host, so it tells a request to quit from a
    // key press that was ignored or used for something else.
    engine::HostCalls::getInstance()->registerMethod("com/android/client/Hearth", "onQuit", [&](const engine::HostArgs&) {
        ++quits;
        return engine::HostValue();
    });
    frames.keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(quits, 0) << "the cover ignores the key";
    ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::Main, false));
    frames.step(1);
    frames.keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(quits, 1);
    ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::Game, false));
    // The level's events wait for its goal introduction to end.
    frames.stepSeconds(5);
    frames.keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(quits, 1) << "a level pauses instead";
    // The pause shows as this form; the quit count alone would also pass if the key did nothing.
    EXPECT_TRUE(qc::UIManager::getInstance()->isPopUpFormExit("settings_2"));
    ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::LevelsMap, false));
    frames.step(1);
    frames.keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(quits, 1);
}

} // namespace

// A rewarded video waits behind "loading_2" for its 2.0 s; the form closes when the wait is over,
// and the facade is free for the next advertisement.
TEST_F(SceneFlowTest, RewardedVideoWaitsBehindTheLoadingForm) {
    qc::UIManager* ui = qc::UIManager::getInstance();
    ADs::getInstance()->showRewardADWithLoading("freevideo", 1);
    frames.step(1);
    EXPECT_TRUE(ui->isPopUpFormExit("loading_2"));
    EXPECT_TRUE(ADs::getInstance()->isAdLoading());
    // Slightly longer than the 2.0 s wait, so the check does not sit on the exact frame where it
    // ends.
    frames.stepSeconds(2.1);
    EXPECT_FALSE(ui->isPopUpFormExit("loading_2"));
    EXPECT_FALSE(ADs::getInstance()->isAdLoading());
}
