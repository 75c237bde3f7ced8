// quill::UIFormReturnGift: the return gift "gift_1" the main menu queues for a player back after
// more than two days: "bt1" takes 50 coins and one each of props 0, 1 and 2, once.
// Depends on: qc forms, GameData (buyGift), CommonTools.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormReturnGift : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "gift_1";
    static constexpr int kCoins = 50;
    bool initUI() override;
};

} // namespace quill
