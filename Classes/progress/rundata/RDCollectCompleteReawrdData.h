// quill::RDCollectCompleteReawrdData: the rewards for completing a debris set (table 22), in
// table order. The saved state keeps its own reward records
// (quill::collectDebrisRewardElement) filled from the same rows.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "progress/rundata/Reward.h"

#include <array>
#include <vector>

namespace quill {

class DebrisRewardRow {
public:
    int key = 0;                    // col 0
    std::array<Reward, 3> rewards;  // (item, count) in cols (1, 2), (3, 4), (5, 6)
};

class RDCollectCompleteReawrdData : public RDDelegate {
public:
    void init() override;
    const std::vector<DebrisRewardRow>& getRewards() const { return _rewards; }

private:
    std::vector<DebrisRewardRow> _rewards;
};

} // namespace quill
