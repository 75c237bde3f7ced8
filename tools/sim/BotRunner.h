// BotRunner: the games of one bot run, in this process or spread over worker processes (the
// engine is single-threaded by design, so each worker runs its own headless world). Game k always
// plays on seed + k and the tallies are sums, so the result is the same for every job count; the
// parent hands out the next game as soon as a worker reports one.
//
// Depends on: SimBot, SimGame, the game clock; POSIX fork and pipes.
#pragma once

#include <string>

#include "SimBot.h"

namespace sim {

struct BotRunOptions {
    std::string resources; // the resource root
    LevelSource source;
    long games = 1;
    long seed = 1;
    BotPolicy policy = BotPolicy::Greedy;
    int jobs = 1;           // at most games are used
};

struct BotRun {
    BotTally tally;
    int jobs = 1;              // processes that played (1: this one)
    double wallSeconds = 0.0;  // the whole run, every game's set-up included
};

// The cores this process may run on (its affinity mask, so `taskset -c 3` gives 1).
int availableCores();

// False with the error of the earliest game that could not be loaded or started (what a run of
// one job would have stopped at), or why the workers failed.
bool runBotGames(const BotRunOptions& options, BotRun* run, std::string* error);

} // namespace sim
