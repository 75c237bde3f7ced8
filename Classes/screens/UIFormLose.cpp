/*
 * Handles a lost level: it counts and reports the loss, shows the goals and the score, and leaves
 * by retry or by the map. initCommon() must run before popGift(), because the offer depends on a
 * lose count that already includes this loss. Both exits share _leaving, so the first one taken
 * blocks the other.
 */
#include "screens/UIFormLose.h"

#include "platform/DcUtil.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/Math.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "screens/FormText.h"
#include "screens/LevelResult.h"
#include "screens/PopFormQueue.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/SceneNumbers.h"
#include "screens/UIFormLifeShop.h"

namespace quill {

bool UIFormLose::initUI() {
    initCommon(50.f);
    popGift();
    GameData::getInstance()->addPlayLevelCount();
    return true;
}

void UIFormLose::initCommon(float goalSpread) {
    FormText::onTap(this, "bt1", [this] { retry(); });
    FormText::setShown(this, "bt2", true);
    FormText::onTap(this, "bt2", [this] { toMap(); });
    LevelResult::showGoals(findElement("tb2"), goalSpread, 0.8f);
    FormText::setText(this, "tb4", std::to_string(LevelResult::score()));

    ProgressHooks::sound("music/sound_failure.mp3");
    // A voice clip is added on some losses, picked from two.
    if (Math::random(10) < 3)
        ProgressHooks::sound(Math::random(2) == 0 ? "music/sound_chara_lost_1.mp3" : "music/sound_chara_lost_2.mp3");
    LevelManager::getInstance()->addLoseCount();
    DataRecord();
}

void UIFormLose::disPlayTargetUI(const std::string& holder) { LevelResult::showGoals(findElement(holder), 50.f, 0.8f); }

void UIFormLose::popGift() {
    LevelManager* levels = LevelManager::getInstance();
    if (qc::SingletonT<PlayerClassify>::getInstance()->isPlayerHaveAnyPayScusessHistory()) return;
    // initCommon() has already counted this loss, so a count of 1 gives no offer and 2 is the
    // first that can.
    if (!NewGameData::getInstance()->getPopGiftEnable(PAY_SUPER_PROPS_GIFT) || levels->getLoseCount() <= 1) return;
    // The count starts again only when the offer was really shown.
    if (!PopFormQueue::canShow("bundle_4")) return;
    if (qc::UIManager::getInstance()->popUpFormByName("bundle_4", true)) levels->resetLoseCount();
}

void UIFormLose::DataRecord() { DcUtil::failLevel(LevelManager::getInstance()->getCurLevel()); }

void UIFormLose::retry() {
    if (_leaving) return;
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    // With 0 lives the shop opens and _leaving stays false, so the player can tap retry again
    // after getting lives. With unlimited lives a count of 0 does not matter.
    if (lives->getLifeNum() < 1 && !lives->isUnLimitLifeType()) {
        // Closing the shop without lives leads to the map; lives got there keep the retry here.
        if (auto* shop = qc::UIManager::getInstance()->popUpFormByNameTo<UIFormLifeShop>(UIFormLifeShop::kForm, true))
            shop->setExitGoLevelMap(true);
        return;
    }
    // Set before the life is taken, so a quick second tap cannot cost another one. A single
    // remaining life is enough to go on.
    _leaving = true;
    if (!lives->isUnLimitLifeType()) lives->minusLife(1);
    RuntimeConfigManager::getInstance()->enterToNextScene(
        [] { qc::GameStateManager::getInstance()->setGameState(SceneNumber::Game, false); });
}

void UIFormLose::toMap() {
    if (_leaving) return;
    _leaving = true;
    // Clears the recorded level button, so that the map does not find the lost level still
    // pending.
    NewGameData::getInstance()->setPendingStandbyBtn(-1);
    RuntimeConfigManager::getInstance()->enterToNextScene(
        [] { qc::GameStateManager::getInstance()->setGameState(SceneNumber::LevelsMap, false); });
}

} // namespace quill
