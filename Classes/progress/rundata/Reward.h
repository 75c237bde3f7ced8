// quill::Reward: one granted (item, count) pair of a reward table.
#pragma once

namespace quill {

struct Reward {
    int item = 0;  // an ItemType value
    int count = 0;
};

} // namespace quill
