// quill::UIFormShop: the coin shop "shop_1". Its list "tb1" holds a heading, the five goods rows
// of the shop table (picture, description, price, a buy button for purchase id = row) and a row
// with the player's coins. A successful purchase adds the row's coins, saves them, shows the
// notice "tips_3" and tells every open form that coins changed.
// Depends on: qc forms (list view), RDShopData, GameData, PlayerClassify, DcUtil, ShopPurchase.
#pragma once

#include <memory>

#include "quillCore/UICustomBase.h"
#include "screens/ShopPurchase.h"

namespace quill {

class UIFormShop : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "shop_1";
    static constexpr int kFirstGoods = 1;
    static constexpr int kLastGoods = 5;
    static constexpr int kListItems = kLastGoods - kFirstGoods + 3; // heading, goods, coins

    UIFormShop();
    bool initUI() override;
    void onExit() override;
    // The analytics event of goods row `row` (1-5); "" for others.
    static const char* eventOfGoods(int row);

private:
    void fillItem(qc::UIBase* holder, int index);
    void buy(int row);
    void onPurchased(int payId);

    ShopPurchase _purchase;
};

} // namespace quill
