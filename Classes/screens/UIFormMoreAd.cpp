/*
 * Offers the moves for a video and leaves giving up, the lives, the revival gifts and the grant
 * itself to UIFormMore. A finished video goes from the SDK callback to a named UI event and from
 * there to the handler this form registered, which resumes the level and closes the form. initUI
 * replaces the static reward and payment callbacks, so they answer for the form that set them
 * last.
 */
#include "screens/UIFormMoreAd.h"

#include "platform/ADs.h"
#include "platform/QuillSDK.h"
#include "progress/GameData.h"
#include "quillCore/SoundManager.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"
#include "screens/LevelResult.h"
#include "screens/UIFormMore.h"

namespace quill {

bool UIFormMoreAd::initUI() {
    qc::UIManager* ui = qc::UIManager::getInstance();
    FormText::onTap(this, "bt3", [] { UIFormMore::giveUp("more5_2", true); });
    FormText::onTap(this, "bt4", [] { ADs::getInstance()->showRewardADWithLoading(AdTag::FreeVideo, -1); });
    UIFormMore::wireRevivalOffers(this);

    auto coins = [this] { FormText::setText(this, "tb6", std::to_string(GameData::getInstance()->getGold())); };
    coins();
    ui->registerUIRefreshFunctionWithName("updateCoinUI", this, coins);
    disPlayTargetUI();

    auto lives = [this] { UIFormMore::showLives(this, "tb9", "tb8", "tb7"); };
    ui->registerUIRefreshFunctionWithName("UpdateMinusLifrTipFormUI", this, lives);
    lives();
    // The moves come through the event rather than from the callback itself: the callback
    // outlives the form, the handler ends with it, so a late answer after a give-up grants none.
    ui->registerUIRefreshFunctionWithName(kRewardEvent, this, [] {
        // Without a running level nothing is granted and the form stays open.
        if (!UIFormMore::continueLevel()) return;
        qc::UIManager::getInstance()->removePopUpFormByName("more5_2");
    });
    QuillSDK::rewardAdCallback_ = [](bool finished, int) {
        // Sound resumes whether or not the video was finished; only a finished one raises the
        // event.
        qc::SoundManager::getInstance()->resumeAll();
        if (finished) qc::UIManager::getInstance()->callUIRefreshFunctionsWithName(kRewardEvent);
    };
    QuillSDK::paymentCallback_ = [](int status, int payId) { UIFormMore::grantRevival(status, payId, false, "more5_2"); };
    return true;
}

void UIFormMoreAd::disPlayTargetUI() { LevelResult::showGoals(findElement("tb4"), 65.f, 0.9f); }

} // namespace quill
