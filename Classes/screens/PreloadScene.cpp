/*
 * Shows a cover picture, then does the start-up loading in steps from a scheduled callback.
 * initScene builds the picture, prepares the sound manager and schedules update after a delay;
 * update passes the step counter to performStep, which fills the shared singletons group by group.
 * The order matters: data tables and the form and scene registrations come before the saved state,
 * and the last step hands over to the cover scene.
 */
#include "screens/PreloadScene.h"

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "platform/AdForms.h"
#include "platform/Network.h"
#include "progress/GameData.h"
#include "progress/GameDataHooks.h"
#include "progress/GuideManager.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/Math.h"
#include "quillCore/ParticleDataManager.h"
#include "quillCore/SceneCommonDataManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/SoundManager.h"
#include "quillCore/TeachDataManager.h"
#include "screens/ResourceManager.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/SceneNumbers.h"
#include "quillCore/ActionCreater.h"
#include "quillCore/ActionDataManager.h"
#include "quillCore/component/UILabelTTF.h"
#include "quillCore/UIManager.h"

namespace {
// The sound manager holds the player's two switches once it exists; the saved state restores
// them into it (GameData::load) and reads them back from it.
void connectSoundToSavedState() {
    // Each hook call gives access to a stored function, so these assignments install callbacks.
    // The lambdas look the sound manager up at every call and keep no pointer to it.
    GameDataHooks::setMusicCanPlay() = [](bool on) { qc::SoundManager::getInstance()->setMusicCanPlay(on); };
    GameDataHooks::setSoundCanPlay() = [](bool on) { qc::SoundManager::getInstance()->setSoundCanPlay(on); };
    GameDataHooks::isMusicCanPlay() = [] { return qc::SoundManager::getInstance()->isMusicCanPlay(); };
    GameDataHooks::isSoundCanPlay() = [] { return qc::SoundManager::getInstance()->isSoundCanPlay(); };
    ProgressHooks::playSound() = [](const std::string& path) { qc::SoundManager::getInstance()->playSound(path); };
    // Full-screen advertisements silence the game while they show.
    AdForms::soundPauser() = [] { qc::SoundManager::getInstance()->pauseAll(); };
}
} // namespace

PreloadScene* PreloadScene::create() {
    auto* scene = new PreloadScene();
    // The scene goes to the autorelease pool only after a successful init. On failure it was never
    // pooled, so it has to be deleted directly.
    if (scene->initWithFormName("")) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool PreloadScene::initScene() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (auto* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height)) {
        black->setPosition(origin);
        addChild(black);
    }
    // A missing picture is tolerated: the black layer then stands alone and loading goes on. The
    // order of 10 keeps the picture above that layer.
    if (auto* cover = engine::Sprite::create("img/loading_cover.jpg")) {
        // The sprite is placed by its centre, hence the half sizes: a visible width of 720 with
        // origin 0 puts it at x = 360.
        cover->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
        addChild(cover, 10);
    }
    Math::randomize();
    qc::SoundManager* sound = qc::SoundManager::getInstance();
    sound->setSamePlayLimitPerFrame(1);
    sound->setSamePlayLimitEnable(true);
    sound->setMusicVolume(0.5f);
    // The hooks must be in place before the steps run, because GameData::load in step 9 restores
    // the two switches through them.
    connectSoundToSavedState();
    // A step blocks the thread while it reads its files, so the delay lets frames with the picture
    // be drawn before the first one starts.
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelay), engine::CallFunc::create([this] {
        schedule([this](float dt) { update(dt); }, "PreloadStep");
    })));
    return true;
}

void PreloadScene::update(float) {
    // The counter is allowed to run past the end: with kStepCount at 12, steps 0 to 11 run, and
    // from 12 on a call only counts.
    if (_step >= 0 && _step < kStepCount) {
        // Recorded before the step's work, so it is the frame in which the step began, and the
        // index in the vector equals the step number.
        _stepFrames.push_back(engine::Director::getInstance()->getTotalFrames());
        performStep(_step);
    }
    ++_step;
}

// Uses no scene state, only singletons, so a step can be run without a PreloadScene. Keeping the
// steps in order is up to the caller; a number outside 0 to 11 does nothing.
void PreloadScene::performStep(int step) {
    switch (step) {
    case 0:
        qc::UILabelTTF::_isGlobalUseSystemFontEnable = true;
        break;
    case 1: {
        qc::EditorDataManager* editor = qc::EditorDataManager::getInstance();
        editor->initGameDataWithFile("gamedata.bin");
        editor->initSystemVariatesAndQuestVarWithFile("Scene/questvar.bin");
        qc::ParticleDataManager::getInstance()->initWithFile("Scene/flyer.bin");
        qc::SceneCommonDataManager::getInstance()->initWithFile("Scene/scene.config");
        qc::SoundManager::getInstance()->initWithFile("Scene/music.bin");
        qc::ExtendParticleDataManager::getInstance()->initWithFile("ParticleEx/particle.bin");
        break;
    }
    case 2: quill::RunDataManager::getInstance()->initDatas(); break;
    case 3:
        qc::UIManager::getInstance()->initUIDataWithFile("UI/uiform.bin");
        qc::UIManager::getInstance()->initUIControlDataWithFile("UI/uicontrol.bin");
        break;
    case 4:
        qc::TeachDataManager::getInstance()->initWithFile("teachData.bin");
        // Installs the opener for tutorial type 0 and the hook that starts a tutorial step, so
        // both exist before step 9 loads the saved progress.
        quill::RuntimeConfigManager::getInstance()->registerTeachType();
        break;
    case 5:
        // Both registrations must be done before step 11, which asks the state manager for the
        // cover scene by its number.
        quill::RuntimeConfigManager::getInstance()->registerUI();
        quill::RuntimeConfigManager::getInstance()->registerScenes();
        break;
    case 6:
        // The host's network settings for the statistics reports. A desktop host may have read
        // them already while starting; reading again gives the same values.
        Network::getInstance()->initConfig();
        break;
    case 7:
        qc::ActionDataManager::getInstance()->initWithFile("gameaction.bin");
        qc::ActionCreater::getInstance()->init();
        break;
    case 8: engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bubbles.plist"); break;
    case 9:
        // Only collects the file names; the files themselves are not loaded here. The result is
        // not checked, so the saved state loads even without the list. Since names are appended,
        // running this step twice would list each file twice.
        ResourceManager::getInstance()->loadResourceConfig("resourceConfig.json");
        GameData::getInstance()->load();
        GuideManager::getInstance()->load();
        LevelManager::getInstance()->load();
        break;
    case 10:
        qc::SingletonT<LifeManager>::getInstance()->load();
        NewGameData::getInstance()->load();
        qc::SingletonT<PlayerClassify>::getInstance()->load();
        break;
    case 11: qc::GameStateManager::getInstance()->setGameState(SceneNumber::Cover, false); break;
    default: break;
    }
}
