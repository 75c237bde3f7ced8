/*
 * Runs the warning in two steps: initUI fills in the lives and wires the stay button, then the
 * opener must call exitBtn, which records where the player came from and wires the leave button.
 * Until that call both origin flags are false, so stay does nothing and no leave action has been
 * set here.
 */
#include "screens/UIFormMinusLifeTip.h"

#include "platform/ADs.h"
#include "platform/HostBridge.h"
#include "progress/GameData.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/ProgressHooks.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/SoundManager.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "screens/FormText.h"
#include "screens/SceneNumbers.h"
#include "screens/UIFormMore.h"

namespace quill {

bool UIFormMinusLifeTip::initUI() {
    // UIFormMore::giveUp and UIFormPause::leaveLevel open this form only while the flag is up, so
    // lowering it here sends the next attempt to leave straight on.
    NewGameData::getInstance()->setMinusLifeTipPending(false);
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName("UpdateMinusLifrTipFormUI", this,
                                                                    [this] { refreshLives(); });
    refreshLives();
    if (auto* button = getChildByName<qc::UIButton>("bt1")) button->setTouchEndedCallback([this](qc::UIButton*) { stay(); });
    return true;
}

void UIFormMinusLifeTip::exitBtn(bool fromMoves) {
    _fromMoves = fromMoves;
    _fromOptions = !fromMoves;
    auto* leave = getChildByName<qc::UIButton>("bt2");
    if (!leave) return;
    // Only the value of fromMoves is captured, so the handler doesn't need the form; disabling the
    // button first keeps a second tap from leaving twice.
    leave->setTouchEndedCallback([fromMoves](qc::UIButton* button) {
        button->setEnabled(false);
        ProgressHooks::sound("music/sound_lostlife.mp3");
        qc::UIManager* ui = qc::UIManager::getInstance();
        if (fromMoves) {
            qc::SoundManager::getInstance()->setMusicVolume(0.5f);
            GameData::getInstance()->popAD();
            ui->popUpFormByName(UIFormMore::loseFormName(), true);
            return;
        }
        NewGameData::getInstance()->setPendingStandbyBtn(-1);
        qc::GameStateManager::getInstance()->setGameState(SceneNumber::LevelsMap, false);
    });
}

void UIFormMinusLifeTip::stay() {
    qc::UIManager* ui = qc::UIManager::getInstance();
    // The warning closes as the form it came from opens again: a stay must not pile the two up.
    if (_fromOptions) {
        ui->removePopUpFormByName("life_1");
        ui->popUpFormByName("settings_2", true);
    } else if (_fromMoves) {
        ui->removePopUpFormByName("life_1");
        // Whether a rewarded video is ready is asked at the press, so the player may return to a
        // different offer from the one left.
        ui->popUpFormByName(HostBridge::hasRewardAd(AdTag::FreeVideo) ? "more5_2" : "more5_1", true);
    }
}

void UIFormMinusLifeTip::refreshLives() { UIFormMore::showLives(this, "tb7", "tb6", "tb5"); }

} // namespace quill
