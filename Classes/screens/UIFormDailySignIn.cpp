#include "screens/UIFormDailySignIn.h"

#include "engine/base/Log.h"
#include "progress/EveryDaySignInConfig.h"
#include "progress/rundata/RDDailyBonusData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/UIManager.h"
#include "screens/DailyRewardNotice.h"
#include "screens/FormText.h"

namespace quill {

namespace {
const char* const kIcons[] = {"or2", "or3", "or4"};
const char* const kCounts[] = {"tb2", "tb3", "tb4"};
} // namespace

void UIFormDailySignIn::fillStepRewards(qc::UIBase* root, int step) {
    if (!root) return;
    auto* bonus = RunDataManager::getInstance()->getRunData<RDDailyBonusData>(RunDataManager::Index_DailyBonus);
    const std::vector<Reward> rewards = bonus ? bonus->getRewards(step) : std::vector<Reward>();
    for (size_t i = 0; i < std::size(kIcons); ++i) {
        const bool used = i < rewards.size();
        FormText::setShown(root, kIcons[i], used);
        FormText::setShown(root, kCounts[i], used);
        if (!used) continue;
        DailyRewardNotice::putItemPicture(root->findElement(kIcons[i]), rewards[i].item);
        FormText::setText(root, kCounts[i], DailyRewardNotice::countText(rewards[i].count));
    }
    // Fewer than three rewards sit in the middle of the slots' row (or column), not at its start.
    qc::UIBase* first = root->findElement(kIcons[0]);
    qc::UIBase* second = root->findElement(kIcons[1]);
    if (!first || !second || rewards.empty() || rewards.size() >= std::size(kIcons)) return;
    const engine::Vec2 shift =
        (second->getPosition() - first->getPosition()) * (0.5f * static_cast<float>(std::size(kIcons) - rewards.size()));
    for (size_t i = 0; i < rewards.size(); ++i) {
        for (const char* name : {kIcons[i], kCounts[i]})
            if (qc::UIBase* e = root->findElement(name)) e->setPosition(e->getPosition() + shift);
    }
}

bool UIFormDailySignIn::initUI() {
    const int today = EveryDaySignInConfig::getInstance()->getSignInState();
    for (int step = 0; step < EveryDaySignInConfig::kStepCount; ++step) {
        qc::UIBase* cell = findElement("or" + std::to_string(step + kFirstDayCell));
        if (!cell) continue;
        FormText::setText(cell, "tb1", "Day " + std::to_string(step + 1));
        fillStepRewards(cell, step);
        FormText::setShown(cell, "or5", step < today);
        FormText::setShown(cell, "or6", step == today);
    }
    FormText::onTap(this, "bt1", [this] { claim(); });
    return true;
}

void UIFormDailySignIn::claim() {
    if (_claimed) return;
    // The notice opens first in the rule's eyes: without one the step stays to be taken.
    if (!DailyRewardNotice::canShow()) return;
    const auto granted = DailyRewardNotice::grantThenShow([] { EveryDaySignInConfig::getInstance()->getSignInReward(); },
                                                          false);
    // With a notice at hand, nothing granted means the step has no rewards (no bonus table):
    // the form has nothing to give and must not hold the player (it has no close button).
    _claimed = true;
    if (granted.empty()) engine::log("Sign-in: step %d grants nothing", EveryDaySignInConfig::getInstance()->getSignInState());
    FormText::setTouchable(this, "bt1", false);
    qc::UIManager::getInstance()->removePopUpFormByName(kForm);
}

} // namespace quill
