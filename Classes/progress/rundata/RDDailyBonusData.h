// quill::RDDailyBonusData: the seven-step daily sign-in rewards (table 7, rows 0-6), three
// (item, count) pairs per step in columns (0, 1), (2, 3), (4, 5).
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "progress/rundata/Reward.h"

#include <array>
#include <vector>

namespace quill {

class RDDailyBonusData : public RDDelegate {
public:
    static constexpr int kStepCount = 7;
    static constexpr int kPairsPerStep = 3;
    void init() override;
    // The pairs of the step whose count is not 0, in column order; empty outside 0-6.
    std::vector<Reward> getRewards(int step) const;

private:
    std::array<std::array<Reward, kPairsPerStep>, kStepCount> _steps;
};

} // namespace quill
