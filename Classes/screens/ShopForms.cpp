/*
 * Binds the shop form classes to their form names in qc::UIManager and fills two hook slots, so
 * that callers need to know neither the form classes nor how they are opened. Each hook returns a
 * bool that tells its caller whether the request led to a form. Code that runs before
 * registerShopForms finds neither these creators nor these hooks.
 */
#include "screens/ShopForms.h"

#include "play/PropShopOpener.h"
#include "progress/ProgressHooks.h"
#include "quillCore/UICustomBase.h"
#include "quillCore/UIManager.h"
#include "screens/UIFormBag.h"
#include "screens/UIFormGiftShop_1.h"
#include "screens/UIFormGiftShop_2.h"
#include "screens/UIFormGiftSuperProps.h"
#include "screens/UIFormLifeShop.h"
#include "screens/UIFormNewVerGift.h"
#include "screens/UIFormPropShop.h"
#include "screens/UIFormPropTip.h"
#include "screens/UIFormReturnGift.h"
#include "screens/UIFormShop.h"

namespace quill {

namespace {

template <typename T>
void regist(const char* form) {
    qc::UIManager::getInstance()->registUICustomControlCreateFunc(form, form, &qc::UICustomBase::create<T>);
}

} // namespace

void registerShopForms() {
    regist<UIFormShop>(UIFormShop::kForm);
    regist<UIFormLifeShop>(UIFormLifeShop::kForm);
    regist<UIFormPropShop>(UIFormPropShop::kForm);
    regist<UIFormPropTip>(UIFormPropTip::kForm);
    regist<UIFormGiftShop_1>(UIFormGiftShop_1::kForm);
    regist<UIFormGiftShop_2>(UIFormGiftShop_2::kForm);
    regist<UIFormGiftSuperProps>(UIFormGiftSuperProps::kForm);
    regist<UIFormReturnGift>(UIFormReturnGift::kForm);
    regist<UIFormNewVerGift>(UIFormNewVerGift::kForm);
    regist<UIFormBag>(UIFormBag::kForm);

    PropShopOpener::hook() = [](GamePropsType type) {
        // The form is opened before it is told its prop type, because initWithPropType works on
        // the instance; without an instance the caller gets false.
        auto* shop = qc::UIManager::getInstance()->popUpFormByNameTo<UIFormPropShop>(UIFormPropShop::kForm);
        if (!shop) return false;
        shop->initWithPropType(type);
        return true;
    };
    ProgressHooks::rewardTip() = [](int item, int count) {
        // The item comes as a plain int, so its range is tested before the cast: 0 up to PropItem6
        // passes, while -1 returns false and opens nothing.
        if (item < 0 || item > static_cast<int>(ItemType::PropItem6)) return false;
        return UIFormPropTip::popUp(static_cast<ItemType>(item), count);
    };
}

} // namespace quill
