// quill::UIFormDiscountGift: the super-discount offer "bundle_6": 3900 coins ("tb1") for the
// purchase PAY_ID 14 ("bt1"), the time the plan has left ("tb2", once a second on the game clock)
// and "bt2" to close. When the plan runs out while the form is open the form closes: an offer
// that is over cannot be bought.
//
// A purchase is granted once per request: the request is remembered until its answer, so a
// second answer, or one nobody asked for, grants nothing. A paid answer that arrives after the
// form has closed still gives the player the coins (the money is spent); only the form is no
// longer touched.
// Depends on: qc forms, HostBridge, QuillSDK, SuperDiscountGiftConfig, PlayerClassify, GameData,
// ProgressHooks (analytics), TimeSystem.
#pragma once

#include <string>

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormDiscountGift : public qc::UICustomBase {
public:
    static constexpr int kCoins = 3900;
    static constexpr const char* kForm = "bundle_6";

    bool initUI() override;

    static void onPayment(int status, int payId);
    // "hh:mm:ss" for the seconds left; "" when none are left.
    static std::string timeLeftText(long long seconds);
    // Test hook: forgets a request still waiting for its answer.
    static void resetPendingPurchase();
    static bool isPurchasePending();

private:
    void buy();
    // Closes the form once the plan is over, except while it is being built (not yet on the stack).
    void refreshTimeLeft(bool mayClose);
};

} // namespace quill
