/*
 * Rebuilds the task list from its table, leaving the column layout to Task1::read().
 */
#include "progress/rundata/RDTask1Data.h"

namespace quill {

void RDTask1Data::init() {
    _tasks.clear();
    const int t = kTableTask1;
    for (int r = 0; r < rd::rowCount(t); ++r) {
        Task1 task;
        task.read(t, r);
        _tasks.push_back(task);
    }
}

} // namespace quill
