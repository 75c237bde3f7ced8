/*
 * Wires the sound switches and the way out of a level. leaveLevel either hands over to the life
 * warning, which then does the leaving itself, or gives back an unspent life where due and goes
 * straight to the levels map.
 */
#include "screens/UIFormPause.h"

#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/ProgressHooks.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "screens/SceneNumbers.h"
#include "screens/SoundSwitches.h"
#include "screens/UIFormMinusLifeTip.h"

namespace quill {

bool UIFormPause::initUI() {
    SoundSwitches::wire(this, "bt2", "bt3");
    if (auto* leave = getChildByName<qc::UIButton>("bt4")) leave->setTouchEndedCallback([](qc::UIButton*) { leaveLevel(); });
    return true;
}

void UIFormPause::leaveLevel() {
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    NewGameData* chapters = NewGameData::getInstance();
    qc::UIManager* ui = qc::UIManager::getInstance();
    if (lives->isLevelPlayed() && !lives->isUnLimitLifeType() && chapters->isMinusLifeTipPending()) {
        auto* tip = ui->popUpFormByNameTo<UIFormMinusLifeTip>("life_1", true);
        ProgressHooks::sound("music/sound_chara_sad_1.mp3");
        if (tip) tip->exitBtn(false);
        ui->removePopUpFormByName("settings_2");
        return;
    }
    // Also reached after a move when the warning has already been shown; then isLevelPlayed is
    // true and the life isn't returned. Unlimited lives get none back either.
    if (!lives->isLevelPlayed() && !lives->isUnLimitLifeType()) lives->addLife(1, false);
    chapters->setPendingStandbyBtn(-1);
    qc::GameStateManager::getInstance()->setGameState(SceneNumber::LevelsMap, false);
}

} // namespace quill
