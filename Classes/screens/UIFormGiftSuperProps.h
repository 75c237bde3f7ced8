// quill::UIFormGiftSuperProps: the super props gift "bundle_4" (purchase 12: 5 each of props 0, 1
// and 2) that the lose form offers. The host's icon advertisement would cover it, so it is closed
// when the pack opens. "bt1" buys.
#pragma once

#include "screens/UIFormGiftPack.h"

namespace quill {

class UIFormGiftSuperProps : public UIFormGiftPack {
public:
    static constexpr const char* kForm = "bundle_4";

    UIFormGiftSuperProps() : UIFormGiftPack(PAY_SUPER_PROPS_GIFT, kForm, false) {}
    bool initUI() override;
};

} // namespace quill
