/*
 * Runs the game's start-up inside a test and takes it down again. The constructor clears the
 * singletons, launch starts the app delegate, and runToCover then steps frames until the cover
 * scene is up, so launch has to come first. The destructor undoes this in a fixed order: app,
 * engine, singletons.
 */
#include "StartupFixture.h"

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "platform/PlatformSetup.h"
#include "progress/GameData.h"
#include "progress/GameDataHooks.h"
#include "progress/GuideManager.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/ActionCreater.h"
#include "quillCore/ActionDataManager.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/FileEncryptManager.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/GlobleConfig.h"
#include "quillCore/ParticleDataManager.h"
#include "quillCore/SceneCommonDataManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/SkeletonDataManager.h"
#include "quillCore/SoundManager.h"
#include "quillCore/TeachDataManager.h"
#include "quillCore/UIManager.h"
#include "screens/ResourceManager.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/Scenes.h"
#include "screens/StartupConfig.h"

// The env member is built before this body, so the reset runs with the test environment in place
// and drops what an earlier test in the process left behind.
StartupFixture::StartupFixture() { resetGameSingletons(); }

StartupFixture::~StartupFixture() {
    // The delegate goes first, while the engine and the managers still exist.
    app.reset();
    // Scenes go before the managers their nodes may reach while leaving.
    lftest::TestEnvironment::resetEngine();
    // Runs before env's own destructor, since members are destroyed only after this body.
    resetGameSingletons();
}

// Called at both ends of a test, so a destroy here may come when its singleton was never created.
// A singleton that start-up newly touches needs its own line, or its state leaks into the next
// test.
void StartupFixture::resetGameSingletons() {
    qc::SingletonT<LifeManager>::destroyInstance();
    NewGameData::destroyInstance();
    GameData::destroyInstance();
    GuideManager::destroyInstance();
    LevelManager::destroyInstance();
    qc::SingletonT<PlayerClassify>::destroyInstance();
    SuperDiscountGiftConfig::destroyInstance();
    TimeSystem::destroyInstance();
    quill::RunDataManager::destroyInstance();
    quill::RuntimeConfigManager::destroyInstance();
    ResourceManager::destroyInstance();
    StartupConfig::destroyInstance();
    // The platform's slots and singletons (ADs, Network, ...) and the HTTP client the network
    // settings step touches.
    PlatformSetup::uninstall();
    engine::HttpClient::destroyInstance();
    qc::UIManager::destroyInstance();
    qc::ActionCreater::destroyInstance();
    qc::ActionDataManager::destroyInstance();
    qc::GameStateManager::destroyInstance();
    qc::SoundManager::destroyInstance();
    qc::TeachDataManager::destroyInstance();
    qc::ParticleDataManager::destroyInstance();
    qc::EditorDataManager::destroyInstance();
    qc::SceneCommonDataManager::destroyInstance();
    qc::ExtendParticleDataManager::destroyInstance();
    qc::SkeletonDataManager::destroyInstance();
    qc::FileEncryptManager::destroyInstance();
    qc::GlobleConfig::destroyInstance();
    // The hooks are reset rather than destroyed, and only after the managers above are gone.
    GameDataHooks::reset();
    ProgressHooks::reset();
}

void StartupFixture::launch() {
    // Has to precede the launch handler, which is meant to find the host's view already there.
    engine::Director::getInstance()->setViewAttached(true);
    app = std::make_unique<AppDelegate>();
    // A failed ASSERT only returns from launch; the calling test carries on unless it checks for
    // itself.
    ASSERT_TRUE(app->applicationDidFinishLaunching());
}

bool StartupFixture::runToCover(int maxFrames) {
    // While no scene is running the cast yields null, which counts as not there yet, so stepping
    // goes on up to maxFrames.
    return frames.stepUntil(
        [] { return dynamic_cast<quill::CoverScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr; },
        maxFrames);
}

// Asks GameStateManager for its state number, whereas runToCover looks at the Director's running
// scene.
int StartupFixture::currentScene() const { return qc::GameStateManager::getInstance()->getCurrentGameState(); }
