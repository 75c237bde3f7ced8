#include "screens/UIFormNewVerGift.h"

#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/StoredNumbers.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"
#include "screens/UIFormPropTip.h"

namespace quill {

bool UIFormNewVerGift::initUI() {
    FormText::onTap(this, "bt1", [this] {
        if (_claimed) return;
        _claimed = true;
        GameData* data = GameData::getInstance();
        {
            // Coins and the claim in one commit: a kill never leaves the gift both paid and open.
            engine::SettingsGroup group;
            data->setGold(StoredNumbers::add(data->getGold(), kCoins));
            data->setNewVerGiftGet(data->getCurVersion(), true);
            data->save(GameDataSaveType::NewVersionGift);
        }
        qc::UIManager::getInstance()->removePopUpFormByName(kForm);
        UIFormPropTip::popUp(ItemType::Coins, kCoins);
    });
    return true;
}

} // namespace quill
