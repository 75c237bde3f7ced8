// LevelTarget: one goal of the level being played — the stored goal id, how many are needed and
// how many have been counted — and the rule that decides which collected kinds count for it.
// Depends on: CandyAndTargetID only.
#pragma once

#include "board/pieces/CandyAndTargetID.h"

class LevelTarget {
public:
    // `score` is the controller's running score; the score goal (131) copies it instead of
    // counting. It must outlive the target (both belong to the controller).
    LevelTarget(int targetId, int required, const int* score);

    // Counts one (or, for the score goal, takes the current score) when the offered kind serves
    // this goal. The caller only offers kinds while progress is below required.
    void accept(CandyAndTargetID id);
    bool isComplete() const { return progress >= required; }

    int targetId = 0; // stored goal id (file ids already translated)
    int required = 0; // how many are needed; for 131 the score to reach
    int progress = 0; // counted so far, 0 at the start

private:
    const int* _score = nullptr;
};
