// quill::TaskElement: one row of a daily-task table; quill::Task1 (clear pieces of a kind) and
// quill::Task2 (use a prop of a kind) share the layout. Depends on: the table store.
#pragma once

#include "progress/rundata/RunDataTables.h"

#include <string>

namespace quill {

class TaskElement {
public:
    std::string description; // col 0
    int kind = 0;            // col 1: piece kind (task 1) or prop kind (task 2)
    int needCount = 0;       // col 2
    int rewardFlag = 0;      // col 3: 1 = the reward kind is drawn at random
    int rewardCount = 0;     // col 4
    int weight = 0;          // col 5: chance of the row in the daily draw

    void read(int t, int r) {
        description = rd::cellText(t, r, 0);
        kind = rd::cellInt(t, r, 1);
        needCount = rd::cellInt(t, r, 2);
        rewardFlag = rd::cellInt(t, r, 3);
        rewardCount = rd::cellInt(t, r, 4);
        weight = rd::cellInt(t, r, 5);
    }
};

class Task1 : public TaskElement {};
class Task2 : public TaskElement {};

} // namespace quill
