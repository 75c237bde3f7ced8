// BoardTurnHooks: dispatch to the board's own end-of-move operations where they exist, and the
// stand-ins used until they do.

#include "play/BoardTurnHooks.h"

#include <type_traits>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/pieces/BoxSprite.h"
#include "quillCore/Math.h"

namespace BoardTurnHooks {

namespace {

using BoardGrid::kCellCount;
using BoardGrid::kCols;

template <typename B, typename = void>
struct HasIsNoMatch : std::false_type {};
template <typename B>
struct HasIsNoMatch<B, std::void_t<decltype(std::declval<B&>().isNoMatch())>> : std::true_type {};
template <typename B, typename = void>
struct HasProcessNoMatch : std::false_type {};
template <typename B>
struct HasProcessNoMatch<B, std::void_t<decltype(std::declval<B&>().processNoMatch())>> : std::true_type {};
template <typename B, typename = void>
struct HasShowHint : std::false_type {};
template <typename B>
struct HasShowHint<B, std::void_t<decltype(std::declval<B&>().showHint())>> : std::true_type {};
template <typename B, typename = void>
struct HasObstacleStep : std::false_type {};
template <typename B>
struct HasObstacleStep<B, std::void_t<decltype(std::declval<B&>().doSpecilBoxSpriteLogic())>> : std::true_type {};

template <typename B>
bool dispatchIsNoMatch(B& board) {
    if constexpr (HasIsNoMatch<B>::value) return board.isNoMatch();
    else return fallbackIsNoMatch(board);
}
template <typename B>
void dispatchProcessNoMatch(B& board) {
    if constexpr (HasProcessNoMatch<B>::value) board.processNoMatch();
    else fallbackProcessNoMatch(board);
}
template <typename B>
void dispatchShowHint(B& board) {
    if constexpr (HasShowHint<B>::value) board.showHint();
}
template <typename B>
void dispatchObstacleStep(B& board) {
    if constexpr (HasObstacleStep<B>::value) {
        board.doSpecilBoxSpriteLogic();
    } else {
        // Only the flags: the growth rules themselves come with the obstacles.
        if (!board.moveMade) return;
        board.moveMade = false;
        board.rockBroken = false;
        board.iceBroken = false;
    }
}

// Above, below, right, left.
constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

} // namespace

bool isNoMatch(Board& board) { return dispatchIsNoMatch(board); }
void processNoMatch(Board& board) { dispatchProcessNoMatch(board); }
void showHint(Board& board) { dispatchShowHint(board); }
void doSpecilBoxSpriteLogic(Board& board) { dispatchObstacleStep(board); }

bool fallbackIsNoMatch(Board& board) {
    if (board.getBoardState() != 0) return false;
    for (int i = 0; i < kCellCount; ++i) {
        const int row = i / kCols, col = i % kCols;
        BoxSprite* piece = board.getCandy(row, col);
        if (!piece) continue;
        for (const auto& n : kNeighbours) {
            BoxSprite* other = board.getCandy(row + n[0], col + n[1]);
            if (other && board.canSwapCandy(piece, other) > 0) return false;
        }
    }
    return true;
}

void fallbackProcessNoMatch(Board& board) {
    if (board.getBoardState() != 0) return;
    std::vector<BoxSprite*> pieces;
    std::vector<std::pair<int, int>> cells;
    for (const auto& held : board.getPieces()) {
        BoxSprite* piece = held.get();
        const CellInfo* cell = board.getCellInfo(piece->row, piece->col);
        if (!cell || !cell->isMovable() || !CandyKind::hasColor(piece->kind)) continue;
        pieces.push_back(piece);
        cells.emplace_back(piece->row, piece->col);
    }
    if (pieces.size() < 2) return;
    // FIXME: the shrink-and-grow animation (0.3 s each way) of the exchange.
    for (int attempt = 0; attempt < kMaxShuffleAttempts; ++attempt) {
        std::vector<std::pair<int, int>> order = cells;
        for (size_t i = 1; i < order.size(); ++i) std::swap(order[i], order[static_cast<size_t>(Math::rand48()) % (i + 1)]);
        for (size_t i = 0; i < pieces.size(); ++i) pieces[i]->setPos(order[i].first, order[i].second);
        if (!board.hasMatch()) return;
    }
}

} // namespace BoardTurnHooks
