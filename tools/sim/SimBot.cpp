// SimBot: swap choice and whole games.

#include "SimBot.h"

#include <cstdlib>
#include <vector>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/matching/SwapGrid.h"
#include "board/pieces/BoxSprite.h"
#include "engine/GameClock.h"
#include "play/LevelController.h"

namespace sim {

namespace {

// A move can add moves (add-moves pieces), so games are also capped by swaps.
constexpr int kMaxSwapsPerGame = 1000;
// An accepted swap counts its move, and sets off a pair of specials, 0.2 s after the swap. The
// board can look settled before that (two specials make no line, and a piece swapped while it
// still bounces from its landing comes to rest early), so the bot lets that time pass before it
// waits for the board: otherwise it could swap again before the first move has happened.
constexpr int kSwapCountFrames = 13;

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

bool goalOpen(const LevelController& controller, int kind) {
    for (const LevelTarget& t : controller.targets)
        if (t.targetId == kind && !t.isComplete()) return true;
    return false;
}

// The goals as the valuation reads them, asked once per choice: nothing completes a goal while
// the bot looks at the swaps.
struct OpenGoals {
    explicit OpenGoals(const LevelController& controller)
        : boardBox(goalOpen(controller, BOARD_BOX_1)), ice(goalOpen(controller, ICE)),
          goldenFloor(goalOpen(controller, GOLDEN_FLOOR)), crown(goalOpen(controller, CROWN)),
          rock(goalOpen(controller, ROCK)), shell(goalOpen(controller, SHELL)), treasure(goalOpen(controller, TREASURE)) {
        for (const LevelTarget& t : controller.targets)
            if (t.targetId >= 1 && t.targetId <= 6 && !t.isComplete()) ++colour[t.targetId];
    }
    bool boardBox, ice, goldenFloor, crown, rock, shell, treasure;
    int colour[7] = {}; // open goals of each line colour 1-6
};

// The cells of the line group the board's line test found last (workGroup), anchor included.
std::vector<int> groupCells(const Board& board) {
    std::vector<int> cells;
    for (const auto& piece : board.workGroup) cells.push_back(BoardGrid::cellIndex(piece->row, piece->col));
    return cells;
}

// What clearing `cells` would do to the obstacles, weighted by the goals it serves: the floor
// under the cleared pieces, the covers over them, the neighbours a cleared coloured piece hits,
// and treasures that would fall toward their exits. pieceAt(row, col) answers the piece standing
// in a cell of the grid as the swap being valued would leave it.
template <class PieceAt>
int obstacleValue(Board& board, const std::vector<int>& cells, const OpenGoals& goals, const PieceAt& pieceAt) {
    bool cleared[BoardGrid::kCellCount] = {};
    bool onGold = false;
    for (int index : cells) {
        cleared[index] = true;
        const CellInfo* cell = board.getCellInfo(index / BoardGrid::kCols, index % BoardGrid::kCols);
        if (cell && cell->bottomId == GOLDEN_FLOOR) onGold = true;
    }
    int value = 0;
    bool hit[BoardGrid::kCellCount] = {}; // neighbours already counted
    for (int index : cells) {
        const int row = index / BoardGrid::kCols, col = index % BoardGrid::kCols;
        const CellInfo* cell = board.getCellInfo(row, col);
        if (!cell) continue;
        const int floor = cell->bottomId;
        if (floor >= BOARD_BOX_1 && floor <= BOARD_BOX_3) value += goals.boardBox ? 14 : 1;
        if (floor == ICE) value += goals.ice ? 8 : 1;
        if (goals.goldenFloor &&
            (floor == GOLDEN_FLOOR_PENDING || (onGold && floor != GOLDEN_FLOOR && !cell->hasConveyor())))
            value += 6;
        if (cell->topId == MASK) value += 2;
        static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : kSteps) {
            const int r = row + step[0], c = col + step[1];
            if (!Board::inBoard(r, c)) continue;
            const int next = BoardGrid::cellIndex(r, c);
            if (cleared[next] || hit[next]) continue;
            hit[next] = true;
            const CellInfo* around = board.getCellInfo(r, c);
            BoxSprite* piece = pieceAt(r, c);
            const int kind = piece ? piece->kind : 0;
            if (around && around->topId >= TBOX_1 && around->topId <= TBOX_4) {
                value += 2;
                if (kind == CROWN && goals.crown) value += around->topId == TBOX_1 ? 10 : 4;
                continue;
            }
            if (kind >= BLOCK_1 && kind <= BLOCK_4) value += 1;
            else if (kind == ROCK) value += goals.rock ? 10 : 3;
            else if (kind == SHELL) value += goals.shell ? 10 : 1;
            else if (kind == ADD_MOVES) value += 6;
            else if (kind == INFECTION_SON) value += 3;
        }
    }
    if (goals.treasure) {
        // Every cleared cell under a treasure lets it fall one row further.
        for (int index : cells) {
            const int row = index / BoardGrid::kCols, col = index % BoardGrid::kCols;
            for (int r = row + 1; r < BoardGrid::kRows; ++r) {
                BoxSprite* piece = pieceAt(r, col);
                if (piece && piece->kind == TREASURE) value += 6;
            }
        }
    }
    return value;
}

// The value of a line of partner code `code` made by `mover`: its pieces, the special it leaves
// and the colour goals it serves (the obstacles come on top).
int lineAndColourValue(int code, const BoxSprite* mover, const OpenGoals& goals) {
    int value = lineValue(code);
    if (code > 0) {
        // Colour goals still open are worth more, each one.
        const int color = CandyKind::colorOf(mover->kind);
        if (color >= 1 && color <= 6) value += goals.colour[color] * 2 * (code % 10 + code / 10 + 1);
    }
    return value;
}

// The value of the line the piece in cell `from` would make standing in the neighbouring cell
// `to`, through the board's own line test: its pieces, the special it leaves, the colour goals and
// obstacles it serves. `cells` is scratch room.
int lineThrough(SwapGrid& grid, int from, int to, const OpenGoals& goals, std::vector<int>* cells) {
    Board& board = grid.board();
    BoxSprite* mover = grid.piece(from);
    BoxSprite* other = grid.piece(to);
    if (!grid.exchangesQuickly(from, to)) {
        // A crowded cell: the board's trial exchange itself, with lookups while it lasts.
        board.exchangeForLineTest(mover, other);
        const int code = board.getCanBeBrokenCandys(mover);
        int value = lineAndColourValue(code, mover, goals);
        if (code > 0) {
            auto live = [&board](int r, int c) { return board.getCandy(r, c); };
            value += obstacleValue(board, groupCells(board), goals, live);
            // A treasure swapped one row down is on its way to an exit.
            if (other->kind == TREASURE && other->row < mover->row && goals.treasure) value += 6;
        }
        board.exchangeForLineTest(mover, other);
        grid.exchangeUndone();
        return value;
    }
    const int code = grid.lineAfterSwap(from, to, cells);
    int value = lineAndColourValue(code, mover, goals);
    if (code > 0) {
        auto swapped = [&grid, from, to](int r, int c) {
            return grid.pieceWhileSwapped(BoardGrid::cellIndex(r, c), from, to);
        };
        value += obstacleValue(board, *cells, goals, swapped);
        // A treasure swapped one row down (into from's row) is on its way to an exit.
        if (other->kind == TREASURE && from / BoardGrid::kCols < to / BoardGrid::kCols && goals.treasure) value += 6;
    }
    return value;
}

// A cautious player spends a special in a plain line only when no other swap is left.
constexpr int kSpendSpecialPenalty = 1000;

bool isSpecial(const BoxSprite* p) { return p && (CandyKind::isLineOrBomb(p->kind) || p->kind == FIVE); }

// Whether the line the piece in cell `from` would make standing in the neighbouring cell `to`
// takes a special with it.
bool setsOffSpecial(SwapGrid& grid, int from, int to) {
    Board& board = grid.board();
    BoxSprite* mover = grid.piece(from);
    BoxSprite* other = grid.piece(to);
    bool special = false;
    if (!grid.exchangesQuickly(from, to)) {
        board.exchangeForLineTest(mover, other);
        if (board.getCanBeBrokenCandys(mover) > 0)
            for (int index : groupCells(board))
                special = special || isSpecial(board.getCandy(index / BoardGrid::kCols, index % BoardGrid::kCols));
        board.exchangeForLineTest(mover, other);
        grid.exchangeUndone();
        return special;
    }
    std::vector<int> cells;
    if (grid.lineAfterSwap(from, to, &cells) > 0)
        for (int index : cells) special = special || isSpecial(grid.pieceWhileSwapped(index, from, to));
    return special;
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
    // The board stands still while every pair is looked at: one picture of it serves them all
    // (the dead-board test's, when nothing has changed since).
    SwapGrid& grid = board->swapGrid();
    const OpenGoals goals(*controller);
    std::vector<int> cells;
    for (int i = 0; i < BoardGrid::kCellCount; ++i) {
        const int row = i / BoardGrid::kCols, col = i % BoardGrid::kCols;
        if (!grid.piece(i)) continue;
        static const int kSteps[2][2] = {{0, 1}, {1, 0}}; // right, up: every pair once
        for (const auto& step : kSteps) {
            if (!Board::inBoard(row + step[0], col + step[1])) continue;
            const int j = BoardGrid::cellIndex(row + step[0], col + step[1]);
            if (!grid.piece(j) || grid.canBeSwaped(i, j) != 1) continue;
            const int code = grid.canSwapCandy(i, j);
            if (code <= 0) continue;
            int value = 0;
            if (policy != BotPolicy::Random) {
                if (code >= 3) value = 100 + 5 * code;
                else value = lineThrough(grid, i, j, goals, &cells) + lineThrough(grid, j, i, goals, &cells);
                if (policy == BotPolicy::Cautious && code < 3 && (setsOffSpecial(grid, i, j) || setsOffSpecial(grid, j, i)))
                    value -= kSpendSpecialPenalty;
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
        if (!chooseSwap(game, policy, &swap)) {
            ++tally->noSwapEnds;
            break;
        }
        // A player move is timed from the swap until the board has settled again.
        const int64_t began = engine::GameClock::nowMicros();
        const SwapOutcome outcome = game.swap(swap);
        if (outcome.accepted)
            world.advance(kSwapCountFrames);
        // At rest, not merely settled: while a dead-board reshuffle still moves the controller
        // is settled, and a swap looked for then finds none and ends the game early.
        const bool settled = game.waitAtRest();
        tally->seconds += static_cast<double>(engine::GameClock::nowMicros() - began) / 1e6;
        if (!settled) break;
    }
    LevelController* c = game.controller();
    Board* board = game.board();
    const int score = c->score; // the score when the game ended, before the board comes to rest
    // The end must come to a rest: the last move's obstacle step may still be moving pieces (belts,
    // an infection on its way) when the goals are met, so the board gets its time; then nothing
    // may be in motion or busy, and that step must have run (the move-made flag cleared).
    const bool timedOutInPlay = game.timedOut();
    if (!timedOutInPlay) {
        const bool rested = game.waitSettled();
        if (!rested || !c->isSettled || !board || board->isBusy || board->getBoardState() != 0 || board->isMoveMade())
            ++tally->unsettled;
    }
    ++tally->games;
    if (game.won()) ++tally->wins;
    if (timedOutInPlay) ++tally->timeouts;
    tally->movesUsed += game.acceptedSwaps();
    tally->score += score;
    if (world.hashesStates()) tally->stateHashes = (tally->stateHashes ^ stateHash(game)) * 1099511628211ull;
    tally->movesLeft += c->movesLeft;
    int stars = 0;
    for (int s : c->level->starScores)
        if (score >= s) ++stars;
    ++tally->stars[static_cast<size_t>(stars)];
    return true;
}

} // namespace sim
