/*
 * Sells extra moves for a level that has run out of them and holds the steps that UIFormMoreAd
 * shares. Coins go from a button to buyWithCoins, which resumes the level before charging; money
 * goes through HostBridge::pay and comes back to onPayment, where grantRevival hands over the
 * goods and resumes the level after a delay. Giving up leads to the warning or the lose form,
 * depending on the pending flag in NewGameData. The shared steps are static, so they can run for
 * another form or after this one has closed.
 */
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
#include "quillCore/SoundManager.h"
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

// One unusable price discards the whole record, so both prices come from the same source: with 80
// and 0 in the record the result is 90 or 240, not 80.
int UIFormMore::movesPrice(bool cheaper) {
    auto* data = RunDataManager::getInstance()->getRunData<RDPropData>(RunDataManager::Index_Prop);
    const Prop* prop = data ? data->getPropByType(kExtraMovesPropRecord) : nullptr;
    if (!prop || prop->priceOne <= 0 || prop->priceThree <= 0) return cheaper ? kFallbackPriceOne : kFallbackPriceThree;
    return cheaper ? prop->priceOne : prop->priceThree;
}

// Returns false with nothing changed when there is no level controller, which lets buyWithCoins
// call it before taking any coins.
bool UIFormMore::continueLevel() {
    LevelController* controller = LevelResult::controller();
    if (!controller) return false;
    controller->buyMoreMoves();
    controller->levelOver = false;
    controller->setBoardTouchEnable(true);
    return true;
}

// Unlimited lives count as a possible retry whatever the number of lives; with neither them nor a
// life left the plain form is chosen even if a native advertisement is ready.
const char* UIFormMore::loseFormName() {
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    const bool canRetry = lives->isUnLimitLifeType() || lives->getLifeNum() >= 1;
    return canRetry && GameData::getInstance()->isPopNativeADEnable() ? "failure_2" : "failure_1";
}

void UIFormMore::giveUp(const std::string& closing, bool adFirst) {
    qc::UIManager* ui = qc::UIManager::getInstance();
    // Opening the warning lowers this flag in its initUI, so the next give-up takes the path below
    // unless the flag has been raised again. adFirst has no effect here: the warning's own leave
    // button asks for the advertisement.
    if (NewGameData::getInstance()->isMinusLifeTipPending()) {
        auto* tip = ui->popUpFormByNameTo<UIFormMinusLifeTip>("life_1", true);
        ProgressHooks::sound("music/sound_chara_sad_1.mp3");
        if (tip) tip->exitBtn(true);
        ui->removePopUpFormByName(closing);
        return;
    }
    if (adFirst) {
        GameData::getInstance()->popAD();
        qc::SoundManager::getInstance()->setMusicVolume(0.5f);
    }
    ui->popUpFormByName(loseFormName(), true);
}

// At most one offer is wired. Both buttons start untouchable, and the plain revival gift wins when
// both are on sale; with neither on sale they stay untouchable.
void UIFormMore::wireRevivalOffers(qc::UIBase* form) {
    FormText::setTouchable(form, "bt1", false);
    FormText::setTouchable(form, "bt2", false);
    NewGameData* offers = NewGameData::getInstance();
    const char* badge = nullptr;
    const char* button = nullptr;
    int payId = 0;
    if (offers->getPopGiftEnable(PAY_REVIVAL_GIFT)) {
        badge = "or5", button = "bt1", payId = PAY_REVIVAL_GIFT;
    } else if (offers->getPopGiftEnable(PAY_SUPER_REVIVAL_GIFT)) {
        badge = "or6", button = "bt2", payId = PAY_SUPER_REVIVAL_GIFT;
    }
    if (!button) return;
    if (qc::UIBase* shown = form->findElement(badge)) {
        shown->setVisible(true);
        shown->setLocalZOrder(100);
    }
    FormText::setTouchable(form, button, true);
    FormText::onTap(form, button, [payId] { HostBridge::pay(payId); });
}

// The marker and the count exclude each other, and both are set on each call so that a refresh can
// switch between them when unlimited lives begin or end.
void UIFormMore::showLives(qc::UIBase* form, const char* unlimitedMarker, const char* count, const char* countdown) {
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    const bool unlimited = lives->isUnLimitLifeType();
    FormText::setShown(form, unlimitedMarker, unlimited);
    FormText::setText(form, count, std::to_string(lives->getLifeNum()));
    FormText::setShown(form, count, !unlimited);
    FormText::setText(form, countdown, lives->getTimeStr());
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

    wireRevivalOffers(this);
    qc::UIManager* ui = qc::UIManager::getInstance();
    auto coins = [this] { FormText::setText(this, "tb7", std::to_string(GameData::getInstance()->getGold())); };
    coins();
    ui->registerUIRefreshFunctionWithName("updateCoinUI", this, coins);
    disPlayTargetUI();

    qc::SingletonT<PlayerClassify>::getInstance()->addPopMore5FormCountTotal();
    auto lives = [this] { showLives(this, "tb10", "tb9", "tb8"); };
    // The event name is a plain string key, also used by UIFormMinusLifeTip and UIFormMoreAd; its
    // odd spelling must match in all of them or a refresh misses a form.
    ui->registerUIRefreshFunctionWithName("UpdateMinusLifrTipFormUI", this, lives);
    lives();
    // Static: the answer may come after the form has closed, and the purchase is still granted.
    QuillSDK::paymentCallback_ = &UIFormMore::onPayment;
    return true;
}

void UIFormMore::disPlayTargetUI() { LevelResult::showGoals(findElement("tb4"), 65.f, 0.9f); }

void UIFormMore::buyWithCoins(bool cheaper) {
    GameData* data = GameData::getInstance();
    const int price = movesPrice(cheaper);
    qc::UIManager* ui = qc::UIManager::getInstance();
    // Having exactly the price is enough: 90 coins at a price of 90 leave 0. With 89 the gift
    // bundle opens instead, closing it leads to the coin shop, and the offer itself is not closed.
    if (data->getGold() < price) {
        if (auto* gifts = ui->popUpFormByName("bundle_1", true))
            gifts->setCloseCallback([] { qc::UIManager::getInstance()->popUpFormByName("shop_1", true); });
        return;
    }
    // The level resumes first, so a failure here costs no coins and doesn't use up the cheaper
    // price.
    if (!continueLevel()) return;
    if (cheaper) data->setCoinMoreMovesEnable(false);
    data->setGold(data->getGold() - price);
    ui->removePopUpFormByName("more5_1");
    DcUtil::onEvent(cheaper ? "more5_98" : "more5_108");
}

void UIFormMore::onPayment(int status, int payId) { grantRevival(status, payId, true, "more5_1"); }

void UIFormMore::grantRevival(int status, int payId, bool withEvents, const std::string& closing) {
    if (status != 0) return;
    GameData* data = GameData::getInstance();
    NewGameData* offers = NewGameData::getInstance();
    if (payId == PAY_REVIVAL_GIFT) {
        data->setProp(static_cast<GamePropsType>(0), data->getProp(static_cast<GamePropsType>(0)) + 1);
        data->setGold(data->getGold() + 200);
        offers->setPopGiftPay(PAY_REVIVAL_GIFT, true);
        if (withEvents) DcUtil::onEvent("more5_199");
    } else if (payId == PAY_SUPER_REVIVAL_GIFT) {
        data->buyGift(500, 2, 2, 2, 0, 0);
        offers->setPopGiftPay(PAY_SUPER_REVIVAL_GIFT, true);
        if (withEvents) DcUtil::onEvent("more5_499");
    } else {
        // An unknown id stops here, before the notice and the moves.
        return;
    }
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->popUpFormByName("tips_3", true);
    // Scheduled on the running scene and capturing nothing, because the offer form is removed
    // right below while the 1.5 seconds are still running.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) {
            ProgressHooks::sound("sounds/sound_battle5add.mp3");
            // The notice has said what it had to once the moves arrive; left open it would hold
            // the board's touches away from the five moves just bought.
            qc::UIManager::getInstance()->removePopUpFormByName("tips_3");
            // FIXME: the colour bomb and the extra-moves picture ({80, 140}) go through the play
            // screen's prop delivery once it has one; until then the five moves come alone.
            continueLevel();
        },
        engine::Director::getInstance()->getRunningScene(), 1.5f, "more5_revival");
    ui->removePopUpFormByName(closing);
}

} // namespace quill
