/*
 * Fills two task rows from NewGameData and lets the player claim a finished task. The form keeps
 * no copy of the task state: opening, the named refresh and a claim all go through refresh, which
 * reads the state again for both rows. A claim checks the state, grants inside the notice's call
 * and then redraws.
 */
#include "screens/UIFormDailyTask.h"

#include <algorithm>

#include "progress/NewGameData.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIProgressBar.h"
#include "screens/DailyRewardNotice.h"
#include "screens/FormText.h"

namespace quill {

bool UIFormDailyTask::initUI() {
    FormText::onTap(this, "bt2", [] { qc::UIManager::getInstance()->removePopUpFormByName(kForm); });
    if (qc::UIBase* row = findElement("or1")) FormText::onTap(row, "bt1", [this] { claim(DailyTask1); });
    if (qc::UIBase* row = findElement("or2")) FormText::onTap(row, "bt1", [this] { claim(DailyTask2); });
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName("UpdateDailyTaskPointTip", this,
                                                                    [this] { refresh(); });
    refresh();
    return true;
}

void UIFormDailyTask::refresh() {
    fillRow(findElement("or1"), DailyTask1);
    fillRow(findElement("or2"), DailyTask2);
}

void UIFormDailyTask::fillRow(qc::UIBase* row, DailyTaskType type) {
    if (!row) return;
    NewGameData* tasks = NewGameData::getInstance();
    const int need = tasks->getTaskElementCount(type);
    // Progress is held to 0..need, so 7 done against a need of 5 reads "5/5". The inner max keeps
    // the upper bound at 0 or more, because std::clamp requires that it not be below the lower
    // one.
    const int done = std::clamp(type == DailyTask1 ? tasks->getTask1FinishCount() : tasks->getTask2FinishCount(), 0,
                                std::max(need, 0));
    const bool complete = tasks->getDailyTaskComplete(type);
    const bool taken = tasks->getDailyTaskGet(type);
    FormText::setText(row, "tb1", tasks->getTaskDescription(type));
    FormText::setText(row, "tb2", std::to_string(done) + "/" + std::to_string(need));
    // A need of 0 gives an empty bar instead of a division by zero.
    if (auto* bar = row->getChildByName<qc::UIProgressBar>("or3"))
        bar->setPercent(need > 0 ? 100.f * static_cast<float>(done) / static_cast<float>(need) : 0.f);
    DailyRewardNotice::putItemPicture(row->findElement("or4"), tasks->getTaskRewardItem(type));
    FormText::setText(row, "tb3", DailyRewardNotice::countText(tasks->getTaskRewardCount(type)));
    FormText::setShown(row, "bt1", complete && !taken);
    FormText::setTouchable(row, "bt1", complete && !taken);
    FormText::setShown(row, "or5", taken);
}

void UIFormDailyTask::claim(DailyTaskType type) {
    NewGameData* tasks = NewGameData::getInstance();
    // The state is tested again at the tap, whatever the button showed, so a reward already taken
    // is not granted twice.
    if (!tasks->getDailyTaskComplete(type) || tasks->getDailyTaskGet(type)) return;
    DailyRewardNotice::grantThenShow([tasks, type] { tasks->getTaskReward(type); }, true);
    refresh();
}

} // namespace quill
