// quill::UIFormDailyTip: "qiandaoget", the sign-in card behind the main menu's calendar button.
// It only shows where the week stands: "tb1" the step reached, and the rewards of the next
// sign-in ("or2".."or4", "tb2".."tb4"), since "daily_1" itself opens once a day from the queue.
// "bt1" closes it.
// Depends on: qc forms, EveryDaySignInConfig, UIFormDailySignIn (reward slots).
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormDailyTip : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "qiandaoget";
    bool initUI() override;
};

} // namespace quill
