// quill::RDTask2Data: every row of daily-task table 21, in table order; the row index is the
// task kind stored in the saved state.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "progress/rundata/TaskElement.h"

#include <vector>

namespace quill {

class RDTask2Data : public RDDelegate {
public:
    void init() override;
    const std::vector<Task2>& getTasks() const { return _tasks; }
    // Null outside the table.
    const Task2* getTaskByType(int i) const {
        if (i < 0 || i >= static_cast<int>(_tasks.size())) return nullptr;
        return &_tasks[static_cast<size_t>(i)];
    }

private:
    std::vector<Task2> _tasks;
};

} // namespace quill
