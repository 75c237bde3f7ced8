#include "screens/RuntimeConfigManager.h"

#include <memory>

#include "engine/base/Log.h"
#include "platform/AdForms.h"
#include "progress/ProgressHooks.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/TeachDataManager.h"
#include "screens/SceneNumbers.h"
#include "screens/Scenes.h"
#include "screens/StartupConfig.h"
#include "quillCore/UICustomBase.h"
#include "quillCore/UIManager.h"
#include "screens/UIFormCover.h"
#include "screens/UIFormNetLoading.h"

namespace quill {

namespace {
std::unique_ptr<RuntimeConfigManager>& slot() {
    static std::unique_ptr<RuntimeConfigManager> instance;
    return instance;
}
} // namespace

RuntimeConfigManager* RuntimeConfigManager::getInstance() {
    if (!slot()) slot() = std::make_unique<RuntimeConfigManager>();
    return slot().get();
}

void RuntimeConfigManager::destroyInstance() { slot().reset(); }

void RuntimeConfigManager::registerScenes() {
    qc::GameStateManager* states = qc::GameStateManager::getInstance();
    states->regiterGameState(SceneNumber::Cover, [] { return static_cast<engine::Scene*>(CoverScene::create()); });
    states->regiterGameState(SceneNumber::Game, [] { return static_cast<engine::Scene*>(GameScene::create()); });
    states->regiterGameState(SceneNumber::Main, [] { return static_cast<engine::Scene*>(MainScene::create()); });
    states->regiterGameState(SceneNumber::Loading, [] { return static_cast<engine::Scene*>(LoadingScene::create()); });
    states->regiterGameState(SceneNumber::LevelsMap,
                             [] { return static_cast<engine::Scene*>(LevelsMapScene::create()); });
}

void RuntimeConfigManager::registerUI() {
    // The other form classes of the table register here as their screens are built; until then
    // their forms are built generically from the form data.
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->registUICustomControlCreateFunc("cover_1", "cover_1", &qc::UICustomBase::create<UIFormCover>);
    ui->registUICustomControlCreateFunc("loading_1", "loading_1", &qc::UICustomBase::create<UIFormNetLoading>);
    // The advertisement facade's notices ("tips_2") open through the form manager.
    // FIXME: "loading_2" needs its form class (UIFormNetLoading2); until it exists the facade
    // keeps counting its 2.0 s down on the scheduler, without the form.
    AdForms::formOpener() = [](const std::string& name) {
        return qc::UIManager::getInstance()->popUpFormByName(name, false) != nullptr;
    };
}

void RuntimeConfigManager::registerTeachType() {
    qc::TeachDataManager* teach = qc::TeachDataManager::getInstance();
    teach->registerTeachType(0, [](int, int step, const std::string& formName) {
        // FIXME: the teaching form's class fills the step (initWithTeachType) once it exists;
        // until then the form opens as the form data draws it.
        engine::log("Guide: step %d opens %s", step, formName.c_str());
        return qc::UIManager::getInstance()->popUpFormByName(formName, false) != nullptr;
    });
    ProgressHooks::openTeachForm() = [](int step) { return qc::TeachDataManager::getInstance()->openTeach(0, step); };
}

bool RuntimeConfigManager::enterToNextScene(std::function<void()> continuation) {
    return qc::GameStateManager::getInstance()->setGameState(
        SceneNumber::Loading, false, [continuation = std::move(continuation)](engine::Scene* scene) {
            if (auto* loading = dynamic_cast<LoadingScene*>(scene)) loading->setContinuation(continuation);
            return scene;
        });
}

} // namespace quill
