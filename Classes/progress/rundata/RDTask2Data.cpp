/*
 * Rebuilds the task list from its table, leaving the column layout to Task2::read().
 */
#include "progress/rundata/RDTask2Data.h"

namespace quill {

void RDTask2Data::init() {
    _tasks.clear();
    const int t = kTableTask2;
    for (int r = 0; r < rd::rowCount(t); ++r) {
        Task2 task;
        task.read(t, r);
        _tasks.push_back(task);
    }
}

} // namespace quill
