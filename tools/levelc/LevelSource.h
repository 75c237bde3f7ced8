// LevelSource: the readable level text that levelc compiles, and its canonical printing. The
// text and the raw file words (LevelBuilder) map one to one, so printing what was parsed gives
// back the same text for any file written in the canonical form. Format: README.md here.
//
// Depends on: LevelBuilder (tests/support).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "support/LevelBuilder.h"

namespace LevelSource {

// Where the statements of a parsed text stand: 1-based line numbers, 0 for what the text left
// out (the defaults).
struct Lines {
    int moves = 0, stars = 0;
    std::vector<int> goals;                                       // one per goal, in order
    std::array<int, LevelBuilder::kSlots> board{};                // the "board" line of each slot
    std::array<std::array<int, 9>, LevelBuilder::kSlots> rows{};  // [slot][row], row 0 the bottom
    std::array<std::vector<int>, LevelBuilder::kSlots> entrances; // one per entrance, per slot
    std::array<std::vector<int>, LevelBuilder::kSlots> links;     // one per link, per link block
};

// False with "line N: reason" in `error` on the first thing it cannot read. `lines`, when
// given, is filled with where each statement stands.
bool parse(const std::string& text, LevelBuilder* out, std::string* error, Lines* lines = nullptr);
std::string print(const LevelBuilder& level);

} // namespace LevelSource
