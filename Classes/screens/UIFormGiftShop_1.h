// quill::UIFormGiftShop_1: the small gift pack "bundle_1" (purchase 6: 500 coins, 5 each of props
// 0, 1 and 2). "bt2" buys; "bt1" closes the pack and runs what the opener registered: the shops
// and the out-of-moves forms open it when coins are short and lead on to the coin shop.
#pragma once

#include <functional>

#include "screens/UIFormGiftPack.h"

namespace quill {

class UIFormGiftShop_1 : public UIFormGiftPack {
public:
    static constexpr const char* kForm = "bundle_1";

    UIFormGiftShop_1() : UIFormGiftPack(PAY_SMALL_GIFT, kForm, true) {}
    bool initUI() override;
    void registerExitCallBack(std::function<void()> callback) { _exit = std::move(callback); }

    // Pops the pack up with an exit that opens the coin shop; false when it could not be shown.
    static bool popUpLeadingToCoinShop();

private:
    std::function<void()> _exit;
};

} // namespace quill
