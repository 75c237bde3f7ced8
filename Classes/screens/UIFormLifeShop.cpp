/*
 * Gives lives in three ways, by coins, by purchase and by rewarded video, and decides where the
 * player goes when the shop closes. The opener sets the exit flags after the form has been
 * created, so they are read in close() and not in initUI(). Each successful way clears
 * _exitGoLevelMap, so that closing no longer sends the player out to the map. The video's answer
 * arrives through a static slot that other forms also use, guarded here by _videoPending.
 */
#include "screens/UIFormLifeShop.h"

#include "engine/base/Log.h"
#include "platform/ADs.h"
#include "platform/QuillSDK.h"
#include "progress/GameData.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/PAY_ID.h"
#include "progress/ProgressHooks.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "screens/FormText.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/SceneNumbers.h"
#include "screens/UIFormGiftShop_1.h"
#include "screens/UIFormStandby.h"

namespace quill {

namespace {
LifeManager* lives() { return qc::SingletonT<LifeManager>::getInstance(); }
} // namespace

UIFormLifeShop::UIFormLifeShop()
    : _purchase([this](int payId) { onPurchased(payId); }), _videoPending(std::make_shared<bool>(false)) {}

bool UIFormLifeShop::initUI() {
    FormText::onTap(this, "bt1", [this] { close(); });
    FormText::onTap(this, "bt2", [this] { buyLivesWithCoins(); });
    FormText::onTap(this, "bt3", [this] { _purchase.request(PAY_UNLIMITED_LIFE); });
    FormText::onTap(this, "bt4", [this] { askVideo(); });
    refresh();
    // Asked once now and then every second, since the video life can fall due while the shop
    // stands open.
    checkVideoButton();
    schedule([this](float) { checkVideoButton(); }, kVideoCheckSeconds, "lifeShopVideo");
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->registerUIRefreshFunctionWithName(qc::UIRefreshEvent::UpdateLifeShopForm, this, [this] { refresh(); });
    ui->registerUIRefreshFunctionWithName(qc::UIRefreshEvent::UpdateCoin, this, [this] { refresh(); });

    // The slot is static and can outlive this form, so the lambda holds its own share of the flag
    // and can still read it afterwards.
    std::shared_ptr<bool> pending = _videoPending;
    QuillSDK::rewardAdCallback_ = [this, pending](bool, int rewardId) {
        // Granted once per video asked for by this open form; `this` is only reached while the
        // flag stands, and the form clears it when it leaves.
        if (rewardId != kVideoRewardId || !*pending) return;
        *pending = false;
        _exitGoLevelMap = false;
        lives()->rewardLifeByVideo();
    };
    _purchase.install();
    return true;
}

void UIFormLifeShop::onExit() {
    *_videoPending = false;
    _purchase.close();
    qc::UICustomBase::onExit();
}

void UIFormLifeShop::refresh() {
    LifeManager* l = lives();
    const bool unlimited = l->isUnLimitLifeType();
    const int count = l->getLifeNum();
    FormText::setText(this, "tb1", std::to_string(GameData::getInstance()->getGold()));
    FormText::setText(this, "tb9", std::to_string(count));
    FormText::setText(this, "tb4", std::to_string(count));
    FormText::setShown(this, "tb4", !unlimited);
    FormText::setText(this, "tb2", l->getTimeStr());
    FormText::setShown(this, "tb5", unlimited);
    FormText::setShown(this, "bt5", unlimited);
    FormText::setShown(this, "bt3", !unlimited);
    // Five lives count as full: at 5 "tb6" shows, while at 4 "tb7" and the time text "tb8" take
    // its place.
    FormText::setShown(this, "tb6", count > 4);
    FormText::setShown(this, "tb7", count < 5);
    FormText::setShown(this, "tb8", count < 5);
    FormText::setText(this, "tb8", l->getTimeStr());
}

void UIFormLifeShop::checkVideoButton() {
    const bool due = lives()->isEnableReplyLifeByFreeAD();
    FormText::setShown(this, "bt4", due);
    FormText::setTouchable(this, "bt4", due);
    FormText::setShown(this, "bt6", !due);
}

void UIFormLifeShop::buyLivesWithCoins() {
    // Exactly the price is enough. Below it the player is led to the coin shop and the exit flag
    // stays as it was, since no lives were gained.
    if (GameData::getInstance()->getGold() < LifeManager::kLifeShopPrice) {
        UIFormGiftShop_1::popUpLeadingToCoinShop();
        return;
    }
    _exitGoLevelMap = false;
    lives()->buyLifeByCoins();
    refresh();
}

void UIFormLifeShop::askVideo() {
    *_videoPending = true;
    ADs::getInstance()->showRewardADWithLoading(AdTag::FreeVideo, kVideoRewardId);
}

void UIFormLifeShop::onPurchased(int payId) {
    if (payId != PAY_UNLIMITED_LIFE) return;
    _exitGoLevelMap = false;
    lives()->setUnlimitLifeType(true);
    ProgressHooks::sound("music/sound_getlife.mp3");
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::UpdateLifeMainForm);
    ui->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::UpdateLifeShopForm);
    // Set before the form is removed, so that close() does nothing afterwards: neither the
    // pre-level form nor the map follows, and "life_2" opens instead. The refresh calls above run
    // while this form still stands.
    _closing = true;
    ui->removePopUpFormByName(kForm);
    ui->popUpFormByName("life_2", true);
}

void UIFormLifeShop::close() {
    if (_closing) return;
    _closing = true;
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->removePopUpFormByName(kForm);
    NewGameData* data = NewGameData::getInstance();
    if (_exitPopStandby) {
        if (auto* standby = ui->popUpFormByNameTo<UIFormStandby>("standby_1", true))
            standby->initWithLevelId(data->getPendingStandbyBtn(), false);
    }
    if (_exitGoLevelMap) {
        // The pending button is cleared before the map loads, as the player is not going back to
        // that level's form.
        data->setPendingStandbyBtn(-1);
        RuntimeConfigManager::getInstance()->enterToNextScene(
            [] { qc::GameStateManager::getInstance()->setGameState(SceneNumber::LevelsMap, false); });
    }
}

} // namespace quill
