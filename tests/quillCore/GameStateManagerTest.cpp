/*
 * Registers scene factories under numbers and checks which scene the director runs after
 * setGameState. A change goes from factory to optional wrapper to director, and a replacement
 * shows only after frame() has run the main loop once. A factory that answers null leaves the
 * scene and the current number alone.
 */
#include "quillCore/GameStateManager.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"

namespace {

class GameStateManagerTest : public ::testing::Test {
protected:
    lftest::TestEnvironment env;
    qc::GameStateManager states;
    engine::Director* director() { return engine::Director::getInstance(); }
    void frame() { director()->mainLoop(1.f / 60.f); }
};

TEST_F(GameStateManagerTest, UnknownNumberOrFailingFactoryKeepsTheScene) {
    engine::Scene* first = engine::Scene::create();
    director()->runWithScene(first);
    states.regiterGameState(4, [] { return static_cast<engine::Scene*>(nullptr); });
    EXPECT_FALSE(states.setGameState(1, false));
    EXPECT_FALSE(states.setGameState(4, false));
    // Runs a frame so that a replacement queued by mistake would show up in the checks below.
    frame();
    EXPECT_EQ(director()->getRunningScene(), first);
    // -1 is the number before any state has been set.
    EXPECT_EQ(states.getCurrentGameState(), -1);
}

TEST_F(GameStateManagerTest, RunFirstThenReplaceOnTheNextFrame) {
    engine::Scene* made[2] = {nullptr, nullptr};
    int calls = 0;
    // The first call fills made[0] and the second made[1]; the remainder keeps a further call
    // inside the array.
    states.regiterGameState(2, [&] { return made[calls++ % 2] = engine::Scene::create(); });
    ASSERT_TRUE(states.setGameState(2, true));
    EXPECT_EQ(director()->getRunningScene(), made[0]);
    ASSERT_TRUE(states.setGameState(2, false));
    EXPECT_EQ(director()->getRunningScene(), made[0]) << "a replacement waits for the next frame";
    frame();
    EXPECT_EQ(director()->getRunningScene(), made[1]);
    EXPECT_EQ(states.getCurrentGameState(), 2);
}

TEST_F(GameStateManagerTest, WrapperSeesTheNewSceneAndMayWrapIt) {
    director()->runWithScene(engine::Scene::create());
    engine::Scene* made = nullptr;
    states.regiterGameState(6, [&] { return made = engine::Scene::create(); });
    engine::Scene* seen = nullptr;
    engine::Scene* wrapper = nullptr;
    // The wrapper gets the factory's scene and returns the one to run, here a new parent holding
    // it.
    ASSERT_TRUE(states.setGameState(6, false, [&](engine::Scene* s) {
        seen = s;
        wrapper = engine::Scene::create();
        wrapper->addChild(s);
        return wrapper;
    }));
    EXPECT_EQ(seen, made);
    frame();
    EXPECT_EQ(director()->getRunningScene(), wrapper);
    // A factory registered again replaces the first.
    states.regiterGameState(6, [] { return static_cast<engine::Scene*>(nullptr); });
    EXPECT_FALSE(states.setGameState(6, false));
}

} // namespace
