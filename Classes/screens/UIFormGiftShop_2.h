// quill::UIFormGiftShop_2: the big gift pack "bundle_2" (purchase 7: 1500 coins, 10 each of props
// 0, 1 and 2), offered once the small pack is bought for the day. "bt2" buys.
#pragma once

#include "screens/UIFormGiftPack.h"

namespace quill {

class UIFormGiftShop_2 : public UIFormGiftPack {
public:
    static constexpr const char* kForm = "bundle_2";

    UIFormGiftShop_2() : UIFormGiftPack(PAY_BIG_GIFT, kForm, true) {}
    bool initUI() override {
        wireBuy("bt2");
        return true;
    }
};

} // namespace quill
