// LabRunner: plays the level lab. The work is the list of (level, game k) pairs of the range,
// levels in order, k = 0..games-1; each pair is played once by every persona on seed + k, so a
// game's result depends only on its level, persona and k, never on the job count or the shard.
// A shard K/N plays the K-th of N equal consecutive parts of that list. Worker processes (the
// engine is single-threaded by design) each run their own headless world and take the next pair
// from the parent as soon as they report one.
//
// Depends on: SimBot (the personas), SimWorld, LabReport; POSIX fork and pipes.
#pragma once

#include <functional>
#include <string>

#include "LabReport.h"

namespace sim {

struct LabOptions {
    int firstLevel = 1, lastLevel = 1;
    int games = 200;      // per level and persona
    int jobs = 1;         // worker processes
    long seed = 1;        // game k plays on seed + k
    int shard = 1, shards = 1;
    std::string resources; // the resource root
};

// Levels of the range without a level file are left out and listed in `missing` (with a note on
// stderr); so are levels that fail to load. `progress(done, total)` is called in the parent after
// every finished game. False with a reason when the workers cannot be started or die.
bool runLab(const LabOptions& options, LabReport* report, std::string* error,
            const std::function<void(long done, long total)>& progress);

} // namespace sim
