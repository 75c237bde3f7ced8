// quill::UIFormPropShop: the prop shop "itemshop_1" that the play screen opens for a prop the
// player has none of. initWithPropType shows the prop's pictures, name and the prices of one and
// of three; "bt2" and "bt3" buy them with coins at once. Short of coins the shop closes and the
// small gift pack opens, leading on to the coin shop. Leaving the scene it raises
// "ClosePopUpForm", on which the play screen lets the board take touches again.
// Depends on: qc forms, RDPropData, GameData (buyProp), DcUtil, UIFormPropTip, UIFormGiftShop_1.
#pragma once

#include <string>

#include "progress/GamePropsType.h"
#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormPropShop : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "itemshop_1";

    bool initUI() override;
    void onExit() override;
    void initWithPropType(GamePropsType type);
    GamePropsType getPropType() const { return _type; }
    // The analytics event of a press: "item_<type + 1>_buy_<count>_record".
    static std::string eventOf(GamePropsType type, int count);

private:
    void buyProp(int price, int grantKind, int count);

    GamePropsType _type = PropNone;
    bool _bought = false;
};

} // namespace quill
