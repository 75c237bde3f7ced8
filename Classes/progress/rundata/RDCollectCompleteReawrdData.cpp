/*
 * Copies the debris-set reward table into a list that each init() rebuilds from empty.
 */
#include "progress/rundata/RDCollectCompleteReawrdData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

void RDCollectCompleteReawrdData::init() {
    _rewards.clear();
    const int t = kTableDebrisReward;
    for (int r = 0; r < rd::rowCount(t); ++r) {
        DebrisRewardRow e;
        e.key = rd::cellInt(t, r, 0);
        // Pair p = 2 reads its item from column 5 and its count from column 6.
        for (int p = 0; p < 3; ++p) {
            e.rewards[p].item = rd::cellInt(t, r, 1 + 2 * p);
            e.rewards[p].count = rd::cellInt(t, r, 2 + 2 * p);
        }
        _rewards.push_back(e);
    }
}

} // namespace quill
