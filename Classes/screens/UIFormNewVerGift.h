// quill::UIFormNewVerGift: the new-version gift "gift_2" the main menu queues while this version's
// gift is unclaimed: "bt1" adds 100 coins, marks the gift claimed and shows the reward notice.
// Depends on: qc forms, GameData (coins, new-version gifts), UIFormPropTip.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormNewVerGift : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "gift_2";
    static constexpr int kCoins = 100;
    bool initUI() override;

private:
    bool _claimed = false;
};

} // namespace quill
