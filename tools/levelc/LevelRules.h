// LevelRules: what a level must have for the game to be playable to a win, beyond what the level
// reader accepts: goals whose kind some piece credits, with the material on the boards to reach
// their counts; goal counts and a move budget above 0; star scores in order; drop entrances on
// real cells; links that land on real cells of boards the level has. Each breach names the rule
// and the source line it comes from.
//
// Depends on: LevelBuilder (the raw level words), LevelSource::Lines (where each came from).
#pragma once

#include <string>
#include <vector>

#include "LevelSource.h"
#include "support/LevelBuilder.h"

namespace LevelRules {

struct Breach {
    int line = 0;     // 1-based line of the level text, 0 when it has none
    std::string rule; // short rule name, e.g. "goal-kind"
    std::string text; // what is wrong, in a sentence
};

// Every breach, in line order; empty when the level is playable.
std::vector<Breach> check(const LevelBuilder& level, const LevelSource::Lines& lines);

} // namespace LevelRules
