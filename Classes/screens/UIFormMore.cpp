#include "screens/UIFormMore.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "platform/DcUtil.h"
#include "platform/HostBridge.h"
#include "platform/QuillSDK.h"
#include "play/LevelController.h"
#include "progress/GameData.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "progress/rundata/RDPropData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "screens/FormText.h"
#include "screens/LevelResult.h"
#include "screens/UIFormMinusLifeTip.h"

namespace quill {

namespace {
// The prices of our prop table, used when the record is missing.
constexpr int kFallbackPriceOne = 90;
constexpr int kFallbackPriceThree = 240;
constexpr int kExtraMovesPropRecord = 3;

} // namespace

int UIFormMore::movesPrice(bool cheaper) {
    auto* data = RunDataManager::getInstance()->getRunData<RDPropData>(RunDataManager::Index_Prop);
    const Prop* prop = data ? data->getPropByType(kExtraMovesPropRecord) : nullptr;
    if (!prop || prop->priceOne <= 0 || prop->priceThree <= 0) return cheaper ? kFallbackPriceOne : kFallbackPriceThree;
    return cheaper ? prop->priceOne : prop->priceThree;
}

bool UIFormMore::continueLevel() {
    LevelController* controller = LevelResult::controller();
    if (!controller) return false;
    controller->buyMoreMoves();
    controller->levelOver = false;
    controller->setBoardTouchEnable(true);
    return true;
}

void UIFormMore::giveUp(const std::string& closing) {
    qc::UIManager* ui = qc::UIManager::getInstance();
    if (NewGameData::getInstance()->isMinusLifeTipPending()) {
        auto* tip = ui->popUpFormByNameTo<UIFormMinusLifeTip>("life_1", true);
        ProgressHooks::sound("music/sound_chara_sad_1.mp3");
        if (tip) tip->exitBtn(true);
        ui->removePopUpFormByName(closing);
        return;
    }
    // FIXME: "failure_2" when GameData::isPopNativeADEnable, once its native form class exists.
    ui->popUpFormByName("failure_1", true);
}

bool UIFormMore::initUI() {
    GameData* data = GameData::getInstance();
    FormText::onTap(this, "bt3", [] { giveUp("more5_1"); });
    const bool cheaper = data->isCoinMoreMovesEnable();
    FormText::setShown(this, "bt4", cheaper);
    FormText::setShown(this, "bt5", !cheaper);
    FormText::setText(this, "bt4", "+5 moves  " + std::to_string(movesPrice(true)));
    FormText::setText(this, "bt5", "+5 moves  " + std::to_string(movesPrice(false)));
    FormText::onTap(this, "bt4", [this] { buyWithCoins(true); });
    FormText::onTap(this, "bt5", [this] { buyWithCoins(false); });

    FormText::setTouchable(this, "bt1", false);
    FormText::setTouchable(this, "bt2", false);
    NewGameData* offers = NewGameData::getInstance();
    if (offers->getPopGiftEnable(PAY_REVIVAL_GIFT)) {
        if (qc::UIBase* badge = findElement("or5")) {
            badge->setVisible(true);
            badge->setLocalZOrder(100);
        }
        FormText::setTouchable(this, "bt1", true);
        FormText::onTap(this, "bt1", [] { HostBridge::pay(PAY_REVIVAL_GIFT); });
    } else if (offers->getPopGiftEnable(PAY_SUPER_REVIVAL_GIFT)) {
        if (qc::UIBase* badge = findElement("or6")) {
            badge->setVisible(true);
            badge->setLocalZOrder(100);
        }
        FormText::setTouchable(this, "bt2", true);
        FormText::onTap(this, "bt2", [] { HostBridge::pay(PAY_SUPER_REVIVAL_GIFT); });
    }
    qc::UIManager* ui = qc::UIManager::getInstance();
    auto coins = [this] { FormText::setText(this, "tb7", std::to_string(GameData::getInstance()->getGold())); };
    coins();
    ui->registerUIRefreshFunctionWithName("updateCoinUI", this, coins);
    disPlayTargetUI();

    qc::SingletonT<PlayerClassify>::getInstance()->addPopMore5FormCountTotal();
    ui->registerUIRefreshFunctionWithName("UpdateMinusLifrTipFormUI", this, [this] { refreshLives(); });
    refreshLives();
    // Static: the answer may come after the form has closed, and the purchase is still granted.
    QuillSDK::paymentCallback_ = &UIFormMore::onPayment;
    return true;
}

void UIFormMore::disPlayTargetUI() { LevelResult::showGoals(findElement("tb4"), 65.f, 0.9f); }

void UIFormMore::buyWithCoins(bool cheaper) {
    GameData* data = GameData::getInstance();
    const int price = movesPrice(cheaper);
    qc::UIManager* ui = qc::UIManager::getInstance();
    if (data->getGold() < price) {
        if (auto* gifts = ui->popUpFormByName("bundle_1", true))
            gifts->setCloseCallback([] { qc::UIManager::getInstance()->popUpFormByName("shop_1", true); });
        return;
    }
    if (!continueLevel()) return;
    if (cheaper) data->setCoinMoreMovesEnable(false);
    data->setGold(data->getGold() - price);
    ui->removePopUpFormByName("more5_1");
    DcUtil::onEvent(cheaper ? "more5_98" : "more5_108");
}

void UIFormMore::onPayment(int status, int payId) {
    if (status != 0) return;
    GameData* data = GameData::getInstance();
    NewGameData* offers = NewGameData::getInstance();
    if (payId == PAY_REVIVAL_GIFT) {
        data->setProp(static_cast<GamePropsType>(0), data->getProp(static_cast<GamePropsType>(0)) + 1);
        data->setGold(data->getGold() + 200);
        offers->setPopGiftPay(PAY_REVIVAL_GIFT, true);
        DcUtil::onEvent("more5_199");
    } else if (payId == PAY_SUPER_REVIVAL_GIFT) {
        data->buyGift(500, 2, 2, 2, 0, 0);
        offers->setPopGiftPay(PAY_SUPER_REVIVAL_GIFT, true);
        DcUtil::onEvent("more5_499");
    } else {
        return;
    }
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->popUpFormByName("tips_3", true);
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) {
            ProgressHooks::sound("sounds/sound_battle5add.mp3");
            continueLevel();
        },
        engine::Director::getInstance()->getRunningScene(), 1.5f, "more5_revival");
    ui->removePopUpFormByName("more5_1");
}

void UIFormMore::refreshLives() {
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    const bool unlimited = lives->isUnLimitLifeType();
    FormText::setShown(this, "tb10", unlimited);
    FormText::setText(this, "tb9", std::to_string(lives->getLifeNum()));
    FormText::setShown(this, "tb9", !unlimited);
    FormText::setText(this, "tb8", lives->getTimeStr());
}

} // namespace quill
