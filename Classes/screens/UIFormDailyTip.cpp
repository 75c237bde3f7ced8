#include "screens/UIFormDailyTip.h"

#include <ctime>

#include "engine/Settings.h"
#include "progress/EveryDaySignInConfig.h"
#include "progress/TimeSystem.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"
#include "screens/UIFormDailySignIn.h"

namespace quill {

bool UIFormDailyTip::initUI() {
    // Read from the store: the sign-in rule loads its state only when the menu asks it each day.
    auto* s = engine::Settings::getInstance();
    int step = s->getIntegerForKey("PlayerSignInState", 0);
    if (step < 0 || step >= EveryDaySignInConfig::kStepCount) step = 0;
    const int last = s->getIntegerForKey("LastSignInDayNumber", EveryDaySignInConfig::kNoDayNumber);
    const std::tm today = *TimeSystem::getInstance()->getCurrentDate();
    const int since = last == EveryDaySignInConfig::kNoDayNumber
                          ? -1
                          : TimeSystem::dayNumber(today.tm_year + 1900, today.tm_mon, today.tm_mday) - last;
    if (since == 0) FormText::setText(this, "tb1", "Day " + std::to_string(step + 1) + " of 7 taken");
    else FormText::setText(this, "tb1", "Sign in on your next visit");
    // Tomorrow takes the next step (the seventh starts the week over); a missed day starts over.
    const int next = since == 0 || since == 1 ? (step + 1) % EveryDaySignInConfig::kStepCount : 0;
    UIFormDailySignIn::fillStepRewards(this, next);
    FormText::onTap(this, "bt1", [] { qc::UIManager::getInstance()->removePopUpFormByName(kForm); });
    return true;
}

} // namespace quill
