/*
 * Connects scenes, forms, tutorials and advertisement notices to the managers that open them by
 * number or name. The register methods store factories and hooks that run later, when something is
 * asked for; PreloadScene calls registerTeachType first, then registerUI and registerScenes.
 * enterToNextScene is used while the game runs: it requests the loading scene and hands it the
 * caller's continuation.
 */
#include "screens/RuntimeConfigManager.h"

#include <memory>

#include "effects/GameFunction.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "progress/GameData.h"
#include "progress/PlayerClassify.h"
#include "quillCore/SingletonT.h"
#include "platform/AdForms.h"
#include "progress/ProgressHooks.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/TeachDataManager.h"
#include "screens/SceneNumbers.h"
#include "screens/ShopForms.h"
#include "screens/Scenes.h"
#include "screens/StartupConfig.h"
#include "quillCore/UICustomBase.h"
#include "quillCore/UIManager.h"
#include "screens/DailyForms.h"
#include "screens/UIFormCover.h"
#include "screens/UIFormGame.h"
#include "screens/UIFormLevelsMap.h"
#include "screens/UIFormLose.h"
#include "screens/UIFormMinusLifeTip.h"
#include "screens/UIFormMore.h"
#include "screens/UIFormOption.h"
#include "screens/UIFormPause.h"
#include "screens/UIFormWin.h"
#include "screens/UIFormMainMenu.h"
#include "screens/UIFormStandby.h"
#include "screens/UIFormTeach.h"
#include "play/GamePlayLayer.h"
#include "screens/UIFormNetLoading.h"
#include "screens/ResultVariantForms.h"

namespace quill {

namespace {
// Owns the single object, made by the first getInstance and made anew after destroyInstance. The
// lambdas written out below do not capture this, so they do not depend on the object staying
// alive.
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
    // The scene is created when the lambda is called, not at registration. The cast makes the
    // lambda return the base pointer instead of the concrete scene class.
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
    // PopFormQueue::canShow looks a form up with its name in both arguments, so the name is
    // repeated here in the same way. A form without such an entry is reported by canShow as not
    // built yet.
    ui->registUICustomControlCreateFunc("cover_1", "cover_1", &qc::UICustomBase::create<UIFormCover>);
    ui->registUICustomControlCreateFunc("battleui_1", "battleui_1", &qc::UICustomBase::create<UIFormGame>);
    ui->registUICustomControlCreateFunc("loading_1", "loading_1", &qc::UICustomBase::create<UIFormNetLoading>);
    ui->registUICustomControlCreateFunc("main_1", "main_1", &qc::UICustomBase::create<UIFormMainMenu>);
    ui->registUICustomControlCreateFunc("levels_1", "levels_1", &qc::UICustomBase::create<UIFormLevelsMap>);
    ui->registUICustomControlCreateFunc("standby_1", "standby_1", &qc::UICustomBase::create<UIFormStandby>);
    ui->registUICustomControlCreateFunc("victory_1", "victory_1", &qc::UICustomBase::create<UIFormWin>);
    ui->registUICustomControlCreateFunc("failure_1", "failure_1", &qc::UICustomBase::create<UIFormLose>);
    ui->registUICustomControlCreateFunc("more5_1", "more5_1", &qc::UICustomBase::create<UIFormMore>);
    ui->registUICustomControlCreateFunc("life_1", "life_1", &qc::UICustomBase::create<UIFormMinusLifeTip>);
    ui->registUICustomControlCreateFunc("settings_2", "settings_2", &qc::UICustomBase::create<UIFormPause>);
    ui->registUICustomControlCreateFunc("settings_1", "settings_1", &qc::UICustomBase::create<UIFormOption>);
    ui->registUICustomControlCreateFunc("instru_1", "instru_1", &qc::UICustomBase::create<UIFormTeach>);
    registerDailyForms();
    registerResultVariants(ui);
    registerShopForms();
    // A leaving leaf is where a player who never paid may see the start advertisement.
    GameFunction::setLeaveLeafHook([] {
        // The payment history is read each time the hook runs, not when it is set, so a purchase
        // made during the session counts from the next leaf on.
        if (!qc::SingletonT<PlayerClassify>::getInstance()->isPlayerHaveAnyPayScusessHistory())
            GameData::getInstance()->popStartAD();
    });
    // The advertisement facade's notices ("tips_2") open through the form manager.
    AdForms::formOpener() = [](const std::string& name) {
        return qc::UIManager::getInstance()->popUpFormByName(name, false) != nullptr;
    };
    // FIXME: "loading_2" is built generically until it has a form class of its own
    // (UIFormNetLoading2). Its 2.0 s run on the scheduler rather than as an action of the form:
    // a scene change that takes the form away must still end the wait, or the facade's
    // ad-loading flag would stay set and no advertisement would come again until a restart.
    AdForms::loadingOpener() = [](AdForms::TickEnd onTickEnd) {
        // When the form cannot open, nothing is scheduled and onTickEnd is never called; the
        // caller learns this from the false result and must not wait for it.
        if (!qc::UIManager::getInstance()->popUpFormByName(AdForms::kLoadingForm, false)) return false;
        // Only the address of this variable is used. The scheduler ties a callback to a target,
        // and this target belongs to no scene, so taking a scene down does not cancel the wait.
        static int countdownTarget = 0;
        static int nextCountdown = 0;
        // The delay is the length of one tick times the number of ticks. The counter gives each
        // wait its own key, ending in "#1", then "#2", so a second wait started while the first
        // still runs neither replaces it nor is taken for it.
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [end = std::move(onTickEnd)](float) {
                // The loading form is removed before the end callback runs, so that whatever the
                // callback opens comes after the removal.
                qc::UIManager::getInstance()->removePopUpFormByName(AdForms::kLoadingForm);
                if (end) end();
            },
            &countdownTarget, AdForms::kLoadingTickSeconds * AdForms::kLoadingTicks,
            std::string(AdForms::kLoadingForm) + "#" + std::to_string(++nextCountdown));
        return true;
    };
}

void RuntimeConfigManager::registerTeachType() {
    qc::TeachDataManager* teach = qc::TeachDataManager::getInstance();
    // The handler reads GamePlayLayer::_instance when a step opens, so it passes the play layer of
    // that moment, not the one present at registration.
    teach->registerTeachType(0, [](int, int step, const std::string& formName) {
        return UIFormTeach::openStep(formName, step, GamePlayLayer::_instance);
    });
    // The 0 here is the type registered just above; the two numbers must change together, or the
    // hook would ask for a type without this handler.
    ProgressHooks::openTeachForm() = [](int step) { return qc::TeachDataManager::getInstance()->openTeach(0, step); };
}

bool RuntimeConfigManager::enterToNextScene(std::function<void()> continuation) {
    // The result is setGameState's own answer. The callback receives the scene and has to return
    // the one to use, so it gives the same pointer back.
    return qc::GameStateManager::getInstance()->setGameState(
        SceneNumber::Loading, false, [continuation = std::move(continuation)](engine::Scene* scene) {
            // The cast yields null for a null pointer or another scene class, and the continuation
            // is then dropped without being called. It is copied, not moved, because captures are
            // const in a lambda that is not mutable.
            if (auto* loading = dynamic_cast<LoadingScene*>(scene)) loading->setContinuation(continuation);
            return scene;
        });
}

} // namespace quill
