// SimBot: swap choice and whole games.

#include "SimBot.h"

#include <cstdlib>
#include <vector>

#include "board/Board.h"
#include "board/Level.h"
#include "board/pieces/BoxSprite.h"
#include "engine/GameClock.h"
#include "play/LevelController.h"

namespace sim {

namespace {

// A move can add moves (add-moves pieces), so games are also capped by swaps.
constexpr int kMaxSwapsPerGame = 1000;

// Value of a partner code h + 10 v: the pieces of the line and the special it would leave.
int lineValue(int code) {
    if (code <= 0) return 0;
    const int h = code % 10, v = code / 10;
    const int rowLength = h + 1, columnLength = v + 1;
    int value = h + v + 1;
    if (rowLength >= 5 || columnLength >= 5) value += 40;
    else if (rowLength >= 3 && columnLength >= 3) value += 25;
    else if (rowLength == 4 || columnLength == 4) value += 15;
    return value;
}

// The line a piece would make standing in the other's cell, through the board's own line test.
int lineThrough(Board& board, BoxSprite* mover, BoxSprite* other, LevelController& controller) {
    std::swap(mover->row, other->row);
    std::swap(mover->col, other->col);
    board.onSpriteMoved(mover);
    board.onSpriteMoved(other);
    const int code = board.getCanBeBrokenCandys(mover);
    int value = lineValue(code);
    if (code > 0) {
        // Colour goals still open are worth more.
        const int color = CandyKind::colorOf(mover->kind);
        for (const LevelTarget& t : controller.targets)
            if (t.targetId == color && !t.isComplete()) value += 2 * (code % 10 + code / 10 + 1);
    }
    std::swap(mover->row, other->row);
    std::swap(mover->col, other->col);
    board.onSpriteMoved(mover);
    board.onSpriteMoved(other);
    return value;
}

} // namespace

bool chooseSwap(SimGame& game, BotPolicy policy, SwapRequest* out) {
    Board* board = game.board();
    LevelController* controller = game.controller();
    if (!board || !controller) return false;
    struct Candidate {
        SwapRequest swap;
        int value;
    };
    std::vector<Candidate> valid;
    for (int i = 0; i < BoardGrid::kCellCount; ++i) {
        const int row = i / BoardGrid::kCols, col = i % BoardGrid::kCols;
        BoxSprite* a = board->getCandy(row, col);
        if (!a) continue;
        static const int kSteps[2][2] = {{0, 1}, {1, 0}}; // right, up: every pair once
        for (const auto& step : kSteps) {
            BoxSprite* b = board->getCandy(row + step[0], col + step[1]);
            if (!b || board->canBeSwaped(a, b) != 1) continue;
            const int code = board->canSwapCandy(a, b);
            if (code <= 0) continue;
            int value = 0;
            if (policy == BotPolicy::Greedy) {
                if (code >= 3) value = 100 + 5 * code;
                else value = lineThrough(*board, a, b, *controller) + lineThrough(*board, b, a, *controller);
            }
            valid.push_back({{row, col, row + step[0], col + step[1]}, value});
        }
    }
    if (valid.empty()) return false;
    if (policy == BotPolicy::Random) {
        *out = valid[static_cast<size_t>(lrand48()) % valid.size()].swap;
        return true;
    }
    const Candidate* best = &valid[0];
    for (const Candidate& c : valid)
        if (c.value > best->value) best = &c;
    *out = best->swap;
    return true;
}

bool playGame(SimWorld& world, const LevelSource& source, long seed, BotPolicy policy, BotTally* tally,
              std::string* error) {
    SimGame game(world);
    if (!game.load(source, seed, error) || !game.start(error)) return false;
    for (int n = 0; n < kMaxSwapsPerGame && !game.over(); ++n) {
        SwapRequest swap;
        if (!chooseSwap(game, policy, &swap)) break;
        // A player move is timed from the swap until the board has settled again.
        const int64_t began = engine::GameClock::nowMicros();
        game.swap(swap);
        const bool settled = game.waitSettled();
        tally->seconds += static_cast<double>(engine::GameClock::nowMicros() - began) / 1e6;
        if (!settled) break;
    }
    LevelController* c = game.controller();
    ++tally->games;
    if (game.won()) ++tally->wins;
    if (game.timedOut()) ++tally->timeouts;
    tally->movesUsed += game.acceptedSwaps();
    tally->score += c->score;
    int stars = 0;
    for (int s : c->level->starScores)
        if (c->score >= s) ++stars;
    ++tally->stars[static_cast<size_t>(stars)];
    return true;
}

} // namespace sim
