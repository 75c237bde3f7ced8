// quill::UIFormGiftPack: what the once-limited gift packs share. Each sells one purchase id for
// coins and props; a successful answer reports the payment, plays the coin burst, grants and saves
// the goods, records the offer as bought, closes the pack and shows the notice "tips_3".
// Depends on: GameData (buyGift), NewGameData (offer records), PlayerClassify, DcUtil,
// CommonTools, ShopPurchase.
#pragma once

#include <string>

#include "progress/PAY_ID.h"
#include "quillCore/UICustomBase.h"
#include "screens/ShopPurchase.h"

namespace quill {

class UIFormGiftPack : public qc::UICustomBase {
public:
    // What a pack grants: coins and N each of props 0, 1 and 2.
    struct Goods {
        int coins;
        int eachProp;
        const char* event; // analytics event of the purchase
    };
    static Goods goodsOf(PAY_ID id);

    void onExit() override;

protected:
    UIFormGiftPack(PAY_ID id, std::string form, bool raisesSaleProducts);
    // Wires the buy button; called from the pack's initUI.
    void wireBuy(const std::string& button);
    PAY_ID payId() const { return _id; }
    const std::string& formName() const { return _form; }

private:
    void onPurchased(int payId);

    PAY_ID _id;
    std::string _form;
    bool _raisesSaleProducts;
    ShopPurchase _purchase;
};

} // namespace quill
