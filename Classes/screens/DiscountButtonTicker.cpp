#include "screens/DiscountButtonTicker.h"

#include <memory>

#include "progress/SuperDiscountGiftConfig.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"

namespace DiscountButtonTicker {

namespace {

// One step; false once the countdown is over. `drawnShown` is whether the screen last drew the
// button: the button appears with the first step and goes at the end of its hour, and neither is
// announced by the offer's rule (only an expired plan is), so the step tells the screen.
bool step(qc::UIBase* screen, const std::string& label, bool& drawnShown) {
    SuperDiscountGiftConfig* offer = SuperDiscountGiftConfig::getInstance();
    offer->updateSDGBtnState();
    FormText::setText(screen, label, offer->getBtnCountDownStr());
    const bool shown = offer->isBtnDisplayEnable();
    if (shown != drawnShown) {
        drawnShown = shown;
        qc::UIManager::getInstance()->callUIRefreshFunctionsWithName("UpdateMapSaleProducts");
    }
    return offer->isBtnCountingDown();
}

} // namespace

void attach(qc::UIBase* screen, const std::string& label) {
    if (!screen) return;
    auto drawnShown = std::make_shared<bool>(SuperDiscountGiftConfig::getInstance()->isBtnDisplayEnable());
    if (!step(screen, label, *drawnShown)) return;
    screen->schedule(
        [screen, label, drawnShown](float) {
            if (!step(screen, label, *drawnShown)) screen->unschedule(kKey);
        },
        kInterval, kKey);
}

} // namespace DiscountButtonTicker
