#include "screens/UIFormDailyTip.h"

#include "engine/Settings.h"
#include "progress/EveryDaySignInConfig.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"
#include "screens/UIFormDailySignIn.h"

namespace quill {

bool UIFormDailyTip::initUI() {
    // Read from the store: the sign-in rule loads its state only when the menu asks it each day.
    auto* s = engine::Settings::getInstance();
    const bool signedIn = s->getIntegerForKey("LastSignInDay", -1) != -1;
    int step = s->getIntegerForKey("PlayerSignInState", 0);
    if (step < 0 || step >= EveryDaySignInConfig::kStepCount) step = 0;
    if (signedIn) FormText::setText(this, "tb1", "Day " + std::to_string(step + 1) + " of 7 taken");
    else FormText::setText(this, "tb1", "Your first sign-in is tomorrow");
    // A return on the next day takes the next step; the seventh starts the week over.
    const int next = signedIn ? (step + 1) % EveryDaySignInConfig::kStepCount : 0;
    UIFormDailySignIn::fillStepRewards(this, next);
    FormText::onTap(this, "bt1", [] { qc::UIManager::getInstance()->removePopUpFormByName(kForm); });
    return true;
}

} // namespace quill
