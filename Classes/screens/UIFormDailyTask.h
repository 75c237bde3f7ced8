// quill::UIFormDailyTask: today's two tasks "daigoal_1", opened by the main menu's task button.
// Rows "or1" (task 1) and "or2" (task 2) each show the task ("tb1"), its progress (bar "or3",
// "tb2"), its reward (picture "or4", count "tb3"), the claim button "bt1" while the task is done
// and its reward not taken, and the tick "or5" once taken. A claim grants through the task rule
// and shows the notice, which may offer to double it. The rows redraw on "UpdateDailyTaskPointTip".
// "bt2" closes the form.
// Depends on: qc forms, NewGameData (tasks), DailyRewardNotice.
#pragma once

#include "progress/NewGameDataTypes.h"
#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormDailyTask : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "daigoal_1";

    bool initUI() override;
    void refresh();

private:
    void fillRow(qc::UIBase* row, DailyTaskType type);
    void claim(DailyTaskType type);
};

} // namespace quill
