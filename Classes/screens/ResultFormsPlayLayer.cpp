#include "screens/ResultFormsPlayLayer.h"

#include "effects/GameFunction.h"
#include "engine/base/Log.h"
#include "play/LevelController.h"
#include "progress/GameData.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"

ResultFormsPlayLayer* ResultFormsPlayLayer::create() {
    auto* layer = new ResultFormsPlayLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void ResultFormsPlayLayer::onLevelStarted() {
    NewGameData::getInstance()->setMinusLifeTipPending(true);
    GameData::getInstance()->setCoinMoreMovesEnable(true);
    qc::SingletonT<LifeManager>::getInstance()->setLevelPlayed(false);
    // Coming back from a level is not a leaf change: the map opens without the entering leaf.
    GameFunction::setPlayEnterSceneLeafAnimationEnable(false);
}

void ResultFormsPlayLayer::showWinLayer() {
    GamePlayLayer::showWinLayer();
    // The controller reports the end of the win once; a second report must not stack a form.
    if (_winShown) return;
    _winShown = true;
    if (!qc::UIManager::getInstance()->popUpFormByName("victory_1", true))
        engine::logAt(engine::LogLevel::Warn, "Play: the win form could not open");
}

void ResultFormsPlayLayer::showMoreForm() {
    GamePlayLayer::showMoreForm();
    scheduleOnce(
        [](float) {
            qc::UIManager* ui = qc::UIManager::getInstance();
            if (ui->isPopUpFormExit("more5_1")) return;
            if (!ui->popUpFormByName("more5_1", true))
                engine::logAt(engine::LogLevel::Warn, "Play: the out-of-moves offer could not open");
        },
        kMoreFormDelay, "ResultFormsPlayLayer::more");
}
