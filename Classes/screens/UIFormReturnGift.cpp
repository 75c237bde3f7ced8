/*
 * Wires the claim button, which is switched off before anything is granted so that a second tap
 * cannot take the gift again while the form closes.
 */
#include "screens/UIFormReturnGift.h"

#include "progress/GameData.h"
#include "quillCore/UIManager.h"
#include "screens/CommonTools.h"
#include "screens/FormText.h"

namespace quill {

bool UIFormReturnGift::initUI() {
    FormText::onTap(this, "bt1", [this] {
        FormText::setTouchable(this, "bt1", false);
        CommonTools::getCoinEffect();
        GameData::getInstance()->buyGift(kCoins, 1, 1, 1, 0, 0);
        qc::UIManager::getInstance()->removePopUpFormByName(kForm);
    });
    return true;
}

} // namespace quill
