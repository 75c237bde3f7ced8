/*
 * Holds the sign-in rewards as a fixed grid of steps and pairs, and filters out the unused pairs
 * on reading.
 */
#include "progress/rundata/RDDailyBonusData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

void RDDailyBonusData::init() {
    const int t = kTableDailyBonus;
    for (int r = 0; r < kStepCount; ++r) {
        for (int p = 0; p < kPairsPerStep; ++p) {
            _steps[r][p].item = rd::cellInt(t, r, 2 * p);
            _steps[r][p].count = rd::cellInt(t, r, 2 * p + 1);
        }
    }
}

// A result index is not a pair number: counts 5, 0, 2 give two entries, the second from pair 2.
std::vector<Reward> RDDailyBonusData::getRewards(int step) const {
    std::vector<Reward> rewards;
    if (step < 0 || step >= kStepCount) return rewards;
    for (const Reward& reward : _steps[static_cast<size_t>(step)])
        if (reward.count != 0) rewards.push_back(reward);
    return rewards;
}

} // namespace quill
