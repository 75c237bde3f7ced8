// SimBot: a player that plays whole games of a level and the tally of how they went. The greedy
// policy scores every valid swap by the line it makes (length, the special it would leave, colour
// goals it serves) and pairs of specials above everything; the random policy takes any valid swap
// uniformly (lrand48). Ties go to the earlier swap in cell order. Depends on: SimGame, Board.
#pragma once

#include <array>
#include <string>

#include "SimGame.h"

namespace sim {

// Cautious scores swaps as greedy does but keeps specials for pairs: it takes a pair of specials
// first and otherwise avoids lines that would set a special off, unless nothing else is left.
enum class BotPolicy { Greedy, Random, Cautious };

struct BotTally {
    int games = 0;
    int wins = 0;
    long movesUsed = 0;   // accepted swaps, all games
    long score = 0;       // final scores, all games
    long movesLeft = 0;   // moves left when each game ended, all games
    std::array<int, 4> stars{{0, 0, 0, 0}}; // games ending with 0, 1, 2, 3 stars
    int timeouts = 0;
    int unsettled = 0;    // games that ended with the board busy, a piece in motion, the controller
                          // unsettled or a move whose obstacle step never ran (timeouts aside)
    int noSwapEnds = 0;   // games that ended with moves left, not won, because the board at rest
                          // offered no valid swap
    double seconds = 0.0; // wall-clock time from each swap until the board settled again
};

// The swap the policy picks on a settled board; false when there is none.
bool chooseSwap(SimGame& game, BotPolicy policy, SwapRequest* out);
// Plays one game to its end (won, out of moves, timed out, or no valid swap).
bool playGame(SimWorld& world, const LevelSource& source, long seed, BotPolicy policy, BotTally* tally,
              std::string* error);

} // namespace sim
