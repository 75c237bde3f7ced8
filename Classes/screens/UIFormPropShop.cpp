/*
 * Sells one or three of a prop for coins. The opener calls initWithPropType, which looks up the
 * prop record, fills in the form and wires the two buy buttons; both end in buyProp, which charges
 * through GameData, saves and opens the reward notice, or leads to the gift shop when the purchase
 * is refused.
 */
#include "screens/UIFormPropShop.h"

#include "engine/base/Log.h"
#include "platform/DcUtil.h"
#include "progress/GameData.h"
#include "progress/rundata/RDPropData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/UIManager.h"
#include "screens/CommonTools.h"
#include "screens/FormText.h"
#include "screens/UIFormGiftShop_1.h"
#include "screens/UIFormPropTip.h"

namespace quill {

bool UIFormPropShop::initUI() {
    auto coins = [this] { FormText::setText(this, "tb1", std::to_string(GameData::getInstance()->getGold())); };
    coins();
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName(qc::UIRefreshEvent::UpdateCoin, this, coins);
    return true;
}

void UIFormPropShop::onExit() {
    qc::UICustomBase::onExit();
    if (qc::UIManager* ui = qc::UIManager::peekInstance())
        ui->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::ClosePopUpForm);
}

// Type 0 bought three at a time gives "item_1_buy_3_record".
std::string UIFormPropShop::eventOf(GamePropsType type, int count) {
    return "item_" + std::to_string(static_cast<int>(type) + 1) + "_buy_" + std::to_string(count) + "_record";
}

void UIFormPropShop::initWithPropType(GamePropsType type) {
    _type = type;
    const auto* props = RunDataManager::getInstance()->getRunData<RDPropData>(RunDataManager::Index_Prop);
    const Prop* prop = props ? props->getPropByType(static_cast<int>(type)) : nullptr;
    // Without a record the buy buttons get no handler here, so nothing can be bought.
    if (!prop) {
        engine::logAt(engine::LogLevel::Warn, "Prop shop: no prop record for type %d", static_cast<int>(type));
        return;
    }
    const std::pair<const char*, const qc::AnimationID*> pictures[] = {
        {"tb3", &prop->picture8}, {"tb9", &prop->picture7}, {"tb10", &prop->picture7}};
    for (const auto& p : pictures)
        CommonTools::fitToBox(FormText::putAnimation(this, p.first, *p.second), findElement(p.first));
    FormText::setText(this, "tb8", prop->name);
    FormText::setText(this, "tb6", std::to_string(prop->priceOne));
    FormText::setText(this, "tb7", std::to_string(prop->priceThree));
    // The handlers keep copies of the numbers, so they don't depend on the record staying in
    // memory.
    const int one = prop->priceOne, three = prop->priceThree, kind = prop->grantKind;
    FormText::onTap(this, "bt2", [this, one, kind] { buyProp(one, kind, 1); });
    FormText::onTap(this, "bt3", [this, three, kind] { buyProp(three, kind, 3); });
}

void UIFormPropShop::buyProp(int price, int grantKind, int count) {
    // Set only after a successful purchase, so it stops a second tap from paying twice.
    if (_bought) return;
    // Sent before the purchase is tried, so it counts presses, including refused ones.
    DcUtil::onEvent(eventOf(_type, count));
    qc::UIManager* ui = qc::UIManager::getInstance();
    GameData* data = GameData::getInstance();
    if (!data->buyProp(_type, price, count)) {
        ui->removePopUpFormByName(kForm);
        UIFormGiftShop_1::popUpLeadingToCoinShop();
        return;
    }
    _bought = true;
    data->save(GameDataSaveType::Gold);
    data->save(GameDataSaveType::Props);
    ui->removePopUpFormByName(kForm);
    // ItemType is one above the prop's number: grantKind 2 becomes item 3, and propOf in the
    // notice subtracts the 1 again.
    if (auto* tip = ui->popUpFormByNameTo<UIFormPropTip>(UIFormPropTip::kForm, true))
        tip->initUi(static_cast<ItemType>(grantKind + 1), count, false);
}

} // namespace quill
