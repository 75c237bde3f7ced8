/*
 * Ties the names of the daily forms to the classes that run them, then sets up the double offer.
 * The names are the link between the two sides: a form is opened by its string, so a name changed
 * here must change wherever it is opened.
 */
#include "screens/DailyForms.h"

#include "quillCore/UICustomBase.h"
#include "quillCore/UIManager.h"
#include "screens/DailyRewardNotice.h"
#include "screens/UIFormDailySignIn.h"
#include "screens/UIFormDailyTask.h"
#include "screens/UIFormDailyTip.h"
#include "screens/UIFormDebrisCollect.h"
#include "screens/UIFormDebrisReward.h"
#include "screens/UIFormDebrisTip.h"
#include "screens/UIFormDiscountGift.h"
#include "screens/UIFormDoubleTip.h"

namespace quill {

void registerDailyForms() {
    qc::UIManager* ui = qc::UIManager::getInstance();
    // The registry takes two names, and these forms use one string for both.
    auto add = [ui](const char* name, qc::UIManager::CustomCreateFunc create) {
        ui->registUICustomControlCreateFunc(name, name, std::move(create));
    };
    add("qiandaoget", &qc::UICustomBase::create<UIFormDailyTip>);
    add("bundle_6", &qc::UICustomBase::create<UIFormDiscountGift>);
    // DailyRewardNotice opens this name and expects this class, so the two must change together.
    add("tips_4", &qc::UICustomBase::create<UIFormDoubleTip>);
    add("daily_1", &qc::UICustomBase::create<UIFormDailySignIn>);
    add("daigoal_1", &qc::UICustomBase::create<UIFormDailyTask>);
    add("collect_3", &qc::UICustomBase::create<UIFormDebrisTip>);
    add("collect_1", &qc::UICustomBase::create<UIFormDebrisCollect>);
    add("collect_2", &qc::UICustomBase::create<UIFormDebrisReward>);
    DailyRewardNotice::installDoubleOffer();
}

} // namespace quill
