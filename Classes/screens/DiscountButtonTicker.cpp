#include "screens/DiscountButtonTicker.h"

#include "progress/SuperDiscountGiftConfig.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"

namespace DiscountButtonTicker {

namespace {

// One step; false once the countdown is over.
bool step(qc::UIBase* screen, const std::string& label) {
    SuperDiscountGiftConfig* offer = SuperDiscountGiftConfig::getInstance();
    const bool wasShown = offer->isBtnDisplayEnable();
    offer->updateSDGBtnState();
    FormText::setText(screen, label, offer->getBtnCountDownStr());
    // The button appears with its first step and goes at the end of its hour; an expired plan
    // announces itself, the other two changes are announced here.
    if (wasShown != offer->isBtnDisplayEnable())
        qc::UIManager::getInstance()->callUIRefreshFunctionsWithName("UpdateMapSaleProducts");
    return offer->isBtnCountingDown();
}

} // namespace

void attach(qc::UIBase* screen, const std::string& label) {
    if (!screen) return;
    if (!step(screen, label)) return;
    screen->schedule(
        [screen, label](float) {
            if (!step(screen, label)) screen->unschedule(kKey);
        },
        kInterval, kKey);
}

} // namespace DiscountButtonTicker
