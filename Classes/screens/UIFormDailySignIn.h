// quill::UIFormDailySignIn: the seven-step sign-in "daily_1", queued by the main menu when the
// sign-in rule offers it. Day cells "or11".."or17" show each step's rewards (pictures "or2".."or4",
// counts "tb2".."tb4"), a tick "or5" on the steps already taken and the glow "or6" on today's;
// "bt1" takes today's rewards, which the notice then shows, and the form closes. When no notice
// can be opened nothing is granted and the form stays as it was.
// Depends on: qc forms, EveryDaySignInConfig, the daily bonus records, DailyRewardNotice.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormDailySignIn : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "daily_1";
    static constexpr int kFirstDayCell = 11; // "or11" is day 1

    bool initUI() override;
    // Fills up to three reward slots of `root` with step's rewards; unused slots are hidden.
    static void fillStepRewards(qc::UIBase* root, int step);

    bool isClaimed() const { return _claimed; }

private:
    void claim();
    bool _claimed = false;
};

} // namespace quill
