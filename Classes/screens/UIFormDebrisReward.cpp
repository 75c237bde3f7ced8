/*
 * Shows the reward of one lantern set and grants it on request. The form opens with its claim
 * button locked; initWithSet must then name the set, which fills the slots and unlocks the button.
 * take uses that set, and only a successful grant clears it and closes the form.
 */
#include "screens/UIFormDebrisReward.h"

#include "progress/DebrisCollection.h"
#include "progress/NewGameData.h"
#include "quillCore/UIManager.h"
#include "screens/DailyRewardNotice.h"
#include "screens/FormText.h"

namespace quill {

namespace {
const char* const kIcons[] = {"or1", "or2", "or3"};
const char* const kCounts[] = {"tb2", "tb3", "tb4"};
} // namespace

bool UIFormDebrisReward::initUI() {
    FormText::onTap(this, "bt1", [this] { take(); });
    FormText::onTap(this, "bt2", [] { qc::UIManager::getInstance()->removePopUpFormByName(kForm); });
    FormText::setTouchable(this, "bt1", false);
    return true;
}

void UIFormDebrisReward::initWithSet(int set) {
    // Any other number leaves the form as it was, with the claim locked if no set was given
    // before.
    if (set != 1 && set != 2) return;
    _set = set;
    FormText::setText(this, "tb1", "Lantern " + std::to_string(set) + " is lit!");
    // Sets count from 1 but the reward data from 0, so set 2 reads index 1.
    const auto rewards = NewGameData::getInstance()->getDebrisCompleteRewardsDataVec(set - 1);
    for (size_t i = 0; i < std::size(kIcons); ++i) {
        const bool used = i < rewards.size();
        FormText::setShown(this, kIcons[i], used);
        FormText::setShown(this, kCounts[i], used);
        if (!used) continue;
        DailyRewardNotice::putItemPicture(findElement(kIcons[i]), static_cast<int>(rewards[i].type));
        FormText::setText(this, kCounts[i], DailyRewardNotice::countText(rewards[i].count));
    }
    FormText::setTouchable(this, "bt1", true);
}

void UIFormDebrisReward::take() {
    if (_set == 0) return;
    const int set = _set;
    const auto granted = DailyRewardNotice::grantThenShow([set] { DebrisCollection::grantSetReward(set); }, false);
    // Nothing granted (no notice, or taken already): the form stays as it was.
    if (granted.empty()) return;
    // Clearing the set makes a further tap return at once, so one opening cannot grant twice.
    _set = 0;
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->removePopUpFormByName(kForm);
    // Announced after the grant, so that a collection form still open redraws with the new
    // rewarded flag.
    ui->callUIRefreshFunctionsWithName("UpdateDebrisRewardPointTip");
}

} // namespace quill
