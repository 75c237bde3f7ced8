/*
 * Builds the list rows on demand and carries one number through a whole purchase: the list index
 * is the goods row, and the row is the purchase id. A tap goes through buy() to _purchase, which
 * reports back by calling onPurchased() with that id, and only there are coins added. The coins
 * row holds no number of its own; it reads GameData again on each UpdateCoin refresh. Purchases
 * are installed in initUI() and closed in onExit().
 */
#include "screens/UIFormShop.h"

#include "engine/base/Log.h"
#include "platform/DcUtil.h"
#include "progress/GameData.h"
#include "progress/PlayerClassify.h"
#include "progress/StoredNumbers.h"
#include "progress/rundata/RDShopData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIListView.h"
#include "screens/CommonTools.h"
#include "screens/FormText.h"

namespace quill {

namespace {

const RDShopData* shopTable() { return RunDataManager::getInstance()->getRunData<RDShopData>(RunDataManager::Index_Shop); }

} // namespace

// The callback holds a bare this, so it must not run once the form is gone; onExit() closes
// _purchase for that reason.
UIFormShop::UIFormShop() : _purchase([this](int payId) { onPurchased(payId); }) {}

// The events array needs one entry per goods row, in row order: row 3 reads events[2],
// "coin_1200". The range check keeps rows such as 0 or 6 from reading outside it.
const char* UIFormShop::eventOfGoods(int row) {
    static const char* const events[] = {"coin_100", "coin_550", "coin_1200", "coin_3900", "coin_7000"};
    if (row < kFirstGoods || row > kLastGoods) return "";
    return events[row - kFirstGoods];
}

bool UIFormShop::initUI() {
    FormText::onTap(this, "bt1", [] {
        DcUtil::onEvent("shop_close_record");
        qc::UIManager::getInstance()->removePopUpFormByName(kForm);
    });
    if (auto* list = getChildByName<qc::UIListView>("tb1")) {
        const engine::Size size = list->getItemSize();
        // Each index holds a different control, so a recycled holder is emptied and filled anew.
        list->setItemFactory([size] {
            qc::UIBase* holder = qc::UIBase::create();
            holder->setName("item");
            holder->setContentSize(size);
            return holder;
        });
        // kListItems is 5 - 1 + 3 = 7: index 0 is the heading, 1 to 5 are goods and 6 is the coins
        // row.
        list->setItemCount(kListItems, [this](qc::UIBase* holder, int index) { fillItem(holder, index); });
    }
    _purchase.install();
    DcUtil::onEvent("shop_enter");
    return true;
}

void UIFormShop::onExit() {
    _purchase.close();
    qc::UICustomBase::onExit();
}

void UIFormShop::fillItem(qc::UIBase* holder, int index) {
    holder->removeAllChildren();
    qc::UIManager* ui = qc::UIManager::getInstance();
    qc::UIBase* item = nullptr;
    if (index == 0) {
        item = ui->createUIControl(kForm, "or7");
    } else if (index <= kLastGoods) {
        // The heading takes index 0, so goods indexes already match the table's rows from 1 and
        // need no shift. Changing kFirstGoods would break this match.
        const int row = index;
        item = ui->createUIControl("shoplist_2", "or1");
        if (item) {
            if (const RDShopData* shop = shopTable()) {
                CommonTools::fitToBox(FormText::putAnimation(item, "or3", shop->getImage(row)), item->findElement("or3"));
                FormText::setText(item, "tb1", shop->getDescription(row));
                FormText::setText(item, "tb2", shop->getPrice(row));
            }
            FormText::onTap(item, "bt1", [this, row] { buy(row); });
        }
    } else {
        item = ui->createUIControl("shoplist_3", "or2");
        if (item) {
            auto coins = [item] { FormText::setText(item, "tb1", std::to_string(GameData::getInstance()->getGold())); };
            // Fills the label once by hand, since the refresh registered next only runs when
            // UpdateCoin is called.
            coins();
            // Owned by the item: the registration ends when the holder is emptied or the list goes.
            ui->registerUIRefreshFunctionWithName(qc::UIRefreshEvent::UpdateCoin, item, coins);
        }
    }
    if (!item) {
        engine::logAt(engine::LogLevel::Warn, "Coin shop: list item %d has no control in the form data", index);
        return;
    }
    item->setVisible(true);
    const engine::Size& box = holder->getContentSize();
    // With the anchor in the middle, half the holder's size centres the control whatever its own
    // size is.
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    item->setPosition(box.width * 0.5f, box.height * 0.5f);
    holder->addChild(item);
}

void UIFormShop::buy(int row) { _purchase.request(row); }

void UIFormShop::onPurchased(int payId) {
    // An id outside the goods rows, 1 to 5, ends here with no coins, event or notice.
    if (payId < kFirstGoods || payId > kLastGoods) return;
    GameData* data = GameData::getInstance();
    const RDShopData* shop = shopTable();
    const int coins = shop ? shop->getCoinsNumber(payId) : 0;
    // setGold writes the coins at once: the notice below never shows a grant a kill could lose.
    data->setGold(StoredNumbers::add(data->getGold(), coins));
    data->save(GameDataSaveType::Gold);
    DcUtil::onEvent(eventOfGoods(payId));
    qc::SingletonT<PlayerClassify>::getInstance()->StartCheckEventByType(ClassifyEventPaySuccess, payId);
    CommonTools::getCoinEffect();
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->popUpFormByName("tips_3", true);
    // Must follow setGold, because the coins row's refresh reads getGold() again and would
    // otherwise draw the old amount.
    ui->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::UpdateCoin);
    ui->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::UpdateMapSaleProducts);
    ui->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::UpdateNativeForm);
}

} // namespace quill
