/*
 * Sells one timed coin offer: it counts the plan down each second, sends the purchase to the host
 * and grants the coins when the answer comes. The pending flag belongs to the file and the payment
 * handler is static, so an answer can be settled without a form object. buy raises the flag and
 * onPayment lowers it before anything is granted, which ties one grant to one request.
 */
#include "screens/UIFormDiscountGift.h"

#include <cstdio>

#include "engine/Settings.h"
#include "platform/HostBridge.h"
#include "platform/QuillSDK.h"
#include "progress/GameData.h"
#include "progress/PAY_ID.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"

namespace quill {

namespace {
bool purchasePending = false; // a "pay" for id 14 went out and its answer has not come
const char* const kTickKey = "discountTimeLeft";
} // namespace

void UIFormDiscountGift::resetPendingPurchase() { purchasePending = false; }
bool UIFormDiscountGift::isPurchasePending() { return purchasePending; }

std::string UIFormDiscountGift::timeLeftText(long long seconds) {
    if (seconds <= 0) return std::string();
    char text[32];
    // Hours are not wrapped into days: 3661 seconds give "01:01:01" and 90000 give "25:00:00".
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

bool UIFormDiscountGift::initUI() {
    SuperDiscountGiftConfig::getInstance()->onSuperDiscountFormShown();
    FormText::setText(this, "tb1", std::to_string(kCoins));
    FormText::onTap(this, "bt1", [this] { buy(); });
    FormText::onTap(this, "bt2", [] { qc::UIManager::getInstance()->removePopUpFormByName(kForm); });
    refreshTimeLeft(false);
    schedule([this](float) { refreshTimeLeft(true); }, 1.0f, kTickKey);
    // The handler is not taken out when the form closes, since an answer may come later.
    QuillSDK::paymentCallback_ = &UIFormDiscountGift::onPayment;
    return true;
}

void UIFormDiscountGift::refreshTimeLeft(bool mayClose) {
    SuperDiscountGiftConfig* offer = SuperDiscountGiftConfig::getInstance();
    // secondsSince is negative for a time still ahead, so the sign is turned: an end 90 seconds
    // away gives 90, shown as "00:01:30". A plan that is not running counts as 0.
    const long long left = offer->isPlanRunning() ? -TimeSystem::secondsSince(offer->getPlanEndTimeStamp()) : 0;
    const std::string text = timeLeftText(left);
    FormText::setText(this, "tb2", text.empty() ? "" : "Ends in " + text);
    if (text.empty() && mayClose) {
        // The tick is stopped before the form is removed, so the closing steps run once.
        unschedule(kTickKey);
        // The plan's end is settled (and announced) by the offer's own rule.
        offer->updateSDGBtnState();
        qc::UIManager::getInstance()->removePopUpFormByName(kForm);
    }
}

void UIFormDiscountGift::buy() {
    if (purchasePending) return; // the host is still asking the player
    // Raised before the call, so an answer that arrives while pay is still running is recognised.
    purchasePending = true;
    HostBridge::pay(PAY_SUPER_DISCOUNT_GIFT);
}

void UIFormDiscountGift::onPayment(int status, int payId) {
    // Answers for other purchases, and repeats of one already settled, stop here.
    if (payId != PAY_SUPER_DISCOUNT_GIFT || !purchasePending) return;
    purchasePending = false;
    // The flag is already down at this point, so after a failure the player can press buy again.
    if (status != 0) return; // failed or cancelled: the form stays as it was
    {
        // The gold and the offer's bought state change inside one group, whose scope ends before
        // any form is touched.
        engine::SettingsGroup group;
        qc::SingletonT<PlayerClassify>::getInstance()->StartCheckEventByType(ClassifyEventPaySuccess, payId);
        GameData* data = GameData::getInstance();
        data->setGold(data->getGold() + kCoins);
        SuperDiscountGiftConfig::getInstance()->onSuperDiscountBought();
    }
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->removePopUpFormByName(kForm);
    ui->popUpFormByName("tips_3", true);
    ProgressHooks::report("supersale");
}

} // namespace quill
