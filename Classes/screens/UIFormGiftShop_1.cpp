#include "screens/UIFormGiftShop_1.h"

#include "quillCore/UIManager.h"
#include "screens/FormText.h"

namespace quill {

bool UIFormGiftShop_1::initUI() {
    wireBuy("bt2");
    FormText::onTap(this, "bt1", [this] {
        // Taken out first: closing ends this form once the frame is over, the callable must not.
        std::function<void()> exit = std::move(_exit);
        qc::UIManager::getInstance()->removePopUpFormByName(kForm);
        if (exit) exit();
    });
    return true;
}

bool UIFormGiftShop_1::popUpLeadingToCoinShop() {
    auto* pack = qc::UIManager::getInstance()->popUpFormByNameTo<UIFormGiftShop_1>(kForm, true);
    if (!pack) return false;
    pack->registerExitCallBack([] { qc::UIManager::getInstance()->popUpFormByName("shop_1", true); });
    return true;
}

} // namespace quill
