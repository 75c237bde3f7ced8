/*
 * Opens the prop shop through the hook when one is set, otherwise by form name, where type is not
 * passed on.
 */
#include "play/PropShopOpener.h"

#include "quillCore/UIManager.h"

namespace PropShopOpener {

std::function<bool(GamePropsType)>& hook() {
    static std::function<bool(GamePropsType)> opener;
    return opener;
}

bool open(GamePropsType type) {
    if (hook()) return hook()(type);
    return qc::UIManager::getInstance()->popUpFormByName(kForm) != nullptr;
}

} // namespace PropShopOpener
