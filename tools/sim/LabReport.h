// LabReport: what the level lab learnt about each level, per bot persona. Everything is kept as
// counts and sums (games, wins, histograms of moves), so that reports of shards of one lab add up
// to exactly the report one run would give; rates, means and percentiles are derived from them
// when the report is written. Written as JSON (the contract in tools/sim/README.md), read back
// for merging, and shown as a terminal table and a self-contained HTML page with the curve.
//
// Depends on: rapidjson (reading), nothing of the game.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

// The personas in report order.
constexpr int kPersonaCount = 3;
extern const char* const kPersonaNames[kPersonaCount]; // "greedy", "cautious", "random"

// One game as a worker reports it.
struct LabGame {
    int level = 0;
    int persona = 0; // index into kPersonaNames
    int game = 0;    // k: the game plays on seed + k
    bool won = false;
    int movesUsed = 0, movesLeft = 0, score = 0, stars = 0;
    bool timeout = false, unsettled = false, noSwap = false;
    bool hard = false;  // the level's hard flag
    int budget = 0;     // the level's move budget
    int64_t micros = 0; // wall-clock time of the game
};

struct PersonaTally {
    int games = 0, wins = 0;
    int64_t scoreSum = 0, movesUsedSum = 0, micros = 0;
    std::array<int, 4> stars{{0, 0, 0, 0}};
    std::map<int, int> movesLeftOnWins; // moves left -> wins
    std::map<int, int> movesUsedOnWins; // moves used -> wins
    int timeouts = 0, unsettled = 0, noSwap = 0;

    void add(const LabGame& g);
    void add(const PersonaTally& other);
    // The moves used by the best 5 % of the games (wins with the fewest moves first): the moves
    // of the worst of them; -1 when fewer than 5 % of the games were won.
    int best5Moves() const;
};

struct LevelTally {
    int level = 0;
    bool hard = false;
    int moves = 0; // the level's move budget
    std::array<PersonaTally, kPersonaCount> personas;
};

struct LabReport {
    int firstLevel = 0, lastLevel = 0;
    int games = 0; // per level and persona in the whole lab
    long seed = 1;
    int shard = 1, shards = 1;
    int jobs = 1;
    double wallSeconds = 0;
    std::vector<int> missing;          // levels of the range that could not be played
    std::map<int, LevelTally> levels;  // by level number

    void add(const LabGame& g);
};

std::string labJson(const LabReport& report);
// False with a reason when the text is not a lab report.
bool parseLabJson(const std::string& text, LabReport* out, std::string* error);
// Adds shard reports of one lab: same range, games and seed; every shard once. False with the
// reason otherwise.
bool mergeLabReports(const std::vector<LabReport>& shards, LabReport* out, std::string* error);

std::string labTable(const LabReport& report);
std::string labHtml(const LabReport& report);

} // namespace sim
