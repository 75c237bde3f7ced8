#include "screens/UIFormGiftPack.h"

#include "platform/DcUtil.h"
#include "progress/GameData.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "screens/CommonTools.h"
#include "screens/FormText.h"

namespace quill {

UIFormGiftPack::Goods UIFormGiftPack::goodsOf(PAY_ID id) {
    switch (id) {
    case PAY_SMALL_GIFT: return {500, 5, "gift_699"};
    case PAY_BIG_GIFT: return {1500, 10, "gift_11.99"};
    case PAY_SUPER_PROPS_GIFT: return {0, 5, "gift_1199"};
    default: return {0, 0, ""};
    }
}

UIFormGiftPack::UIFormGiftPack(PAY_ID id, std::string form, bool raisesSaleProducts)
    : _id(id), _form(std::move(form)), _raisesSaleProducts(raisesSaleProducts),
      _purchase([this](int payId) { onPurchased(payId); }) {}

void UIFormGiftPack::wireBuy(const std::string& button) {
    FormText::onTap(this, button, [this] { _purchase.request(_id); });
    _purchase.install();
}

void UIFormGiftPack::onExit() {
    _purchase.close();
    qc::UICustomBase::onExit();
}

void UIFormGiftPack::onPurchased(int payId) {
    if (payId != _id) return;
    const Goods goods = goodsOf(_id);
    qc::SingletonT<PlayerClassify>::getInstance()->StartCheckEventByType(ClassifyEventPaySuccess, payId);
    CommonTools::getCoinEffect();
    // One commit for the goods; the offer's record follows before the notice, so a kill at the
    // notice neither loses the goods nor offers the bought pack again.
    GameData::getInstance()->buyGift(goods.coins, goods.eachProp, goods.eachProp, goods.eachProp, 0, 0);
    NewGameData::getInstance()->setPopGiftPay(_id, true);
    qc::UIManager* ui = qc::UIManager::getInstance();
    // Copied: closing the pack ends this object's life once the frame is over.
    const std::string form = _form;
    const bool raises = _raisesSaleProducts;
    ui->removePopUpFormByName(form);
    ui->popUpFormByName("tips_3", true);
    if (raises) ui->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::UpdateMapSaleProducts);
    DcUtil::onEvent(goods.event);
}

} // namespace quill
