// LevelController: falling and refill — whether a piece may pass between two cells, which piece
// moves into an empty cell (drop entrance, link, straight feed, side feed), the fill passes and
// the landing of pieces that have arrived.
//
// Feeds are tried in the fixed order above, below, left, right; cells are visited bottom row
// first, so one pass moves every open column by one cell and each entrance makes one piece.

#include "play/LevelController.h"

#include <cstdlib>

#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "quillCore/Math.h"

namespace {

using BoardGrid::kCellCount;
using BoardGrid::kCols;

enum Feed { FeedAbove = 0, FeedBelow = 1, FeedLeft = 2, FeedRight = 3 };

// Per feed: where the feeding neighbour lies (one step upstream) and the flow it must have.
struct FeedRule {
    int dRow, dCol;
    int flow;
};
constexpr FeedRule kFeeds[4] = {
    {1, 0, FLOW_DOWN},   // from above: the cell above flows down
    {-1, 0, FLOW_UP},    // from below
    {0, -1, FLOW_RIGHT}, // from the left
    {0, 1, FLOW_LEFT},   // from the right
};

// The cell just upstream of a cell by its own flow (where a piece comes in from); the cell
// itself for a cell without flow.
void upstreamOf(const CellInfo& cell, int* row, int* col) {
    int dr = 0, dc = 0;
    BoardGrid::flowOffset(cell.flowDirection, &dr, &dc);
    *row = cell.row - dr;
    *col = cell.col - dc;
}

// The cell just downstream (where a piece leaves to).
void downstreamOf(const CellInfo& cell, int* row, int* col) {
    int dr = 0, dc = 0;
    BoardGrid::flowOffset(cell.flowDirection, &dr, &dc);
    *row = cell.row + dr;
    *col = cell.col + dc;
}

// Only a wall piece as the cover (ids 200-214, CellInfo::stickClosesSide) closes a side: the fill
// asks about thousands of pairs, nearly all of them without one, and those are open at once.
bool isWallCover(int topId) { return topId >= 200 && topId <= 214; }

bool wallBetween(const CellInfo& a, const CellInfo& b) {
    if (!isWallCover(a.topId) && !isWallCover(b.topId)) return false;
    return CellInfo::hasWallBetween(a, b);
}

// c1CanToC2 for two orthogonal neighbours, the pairs of the straight feeds: asked a few times for
// every empty cell in every fill pass, so without the call and the test for a diagonal.
bool opensTo(const CellInfo& from, const CellInfo& to) {
    return from.isMovable() && to.isMovable() && !wallBetween(from, to);
}

} // namespace

bool LevelController::c1CanToC2(CellInfo* from, CellInfo* to) {
    if (!from || !to || !from->isMovable() || !to->isMovable()) return false;
    const int dr = to->row - from->row, dc = to->col - from->col;
    if (std::abs(dr) + std::abs(dc) == 1) return !wallBetween(*from, *to);
    if (std::abs(dr) != 1 || std::abs(dc) != 1) return false;
    Board* board = level ? level->getBoard(from->boardSlot) : nullptr;
    if (!board) return false;
    // Round the corner through V (from's column, to's row) or H (from's row, to's column); corner
    // flags of the walls are not consulted, only the four sides on the two ways.
    const CellInfo* v = board->getCellInfo(to->row, from->col);
    const CellInfo* h = board->getCellInfo(from->row, to->col);
    const bool viaV = v && !wallBetween(*from, *v) && !wallBetween(*v, *to);
    const bool viaH = h && !wallBetween(*from, *h) && !wallBetween(*h, *to);
    return viaV || viaH;
}

bool LevelController::isBlockHole(CellInfo* target) {
    CellInfo* source = target ? target->linkFrom : nullptr;
    if (!source || !level) return false;
    if (!target->isMovable() || !source->isMovable()) return true;
    Board* targetBoard = level->getBoard(target->boardSlot);
    Board* sourceBoard = level->getBoard(source->boardSlot);
    // The source's coordinates are looked up on the target's board as well: a fixed piece standing
    // there also closes the link.
    BoxSprite* here = targetBoard ? targetBoard->getCandy(source->row, source->col) : nullptr;
    if (here && !here->isMovable()) return true;
    BoxSprite* there = sourceBoard ? sourceBoard->getCandy(source->row, source->col) : nullptr;
    return there && !there->isMovable();
}

bool LevelController::isNormalHole(CellInfo* cell) { return cell && cell->linkFrom && !isBlockHole(cell); }

BoxSprite* LevelController::takeFromSide(Board* board, int dir, int row, int col) {
    // Candidate sources in order, and the side cell B beside T that each could fall into instead.
    struct Side {
        int cRow, cCol; // candidate source, relative to T
    };
    static const Side kSides[4][2] = {
        {{1, -1}, {1, 1}},   // from above: up-left, up-right
        {{-1, -1}, {-1, 1}}, // from below: down-left, down-right
        {{-1, -1}, {1, -1}}, // from the left: down-left, up-left
        {{-1, 1}, {1, 1}},   // from the right: down-right, up-right
    };
    CellInfo* target = board->getCellInfo(row, col);
    const bool vertical = dir == FeedAbove || dir == FeedBelow;
    for (const Side& side : kSides[dir]) {
        const int cRow = row + side.cRow, cCol = col + side.cCol;
        CellInfo* source = board->getCellInfo(cRow, cCol);
        if (!source) continue;
        BoxSprite* piece = board->getCandy(cRow, cCol);
        if (!piece || !piece->isMovable() || !c1CanToC2(source, target)) continue;
        const int bRow = vertical ? row : cRow;
        const int bCol = vertical ? cCol : col;
        const CellInfo* beside = board->getCellInfo(bRow, bCol);
        if (!beside || beside->isVoid || board->getCandy(bRow, bCol)) return piece;
    }
    return nullptr;
}

BoxSprite* LevelController::getCanFillCandy(int slot, int row, int column) {
    Board* board = level ? level->getBoard(slot) : nullptr;
    CellInfo* target = board ? board->getCellInfo(row, column) : nullptr;
    if (!target) return nullptr;

    // 1. Drop entrance: a new piece, one cell upstream so that it visibly moves in.
    if (target->isSpawner) {
        const CandyAndTargetID id = levelOver ? static_cast<CandyAndTargetID>(Math::rand48() % 6 + 1)
                                              : level->getDropBoxSpriteId();
        BoxSprite* piece = board->createBoxSprite(id);
        if (!piece) return nullptr;
        // A cell without a flow code has no upstream: the piece appears in the cell itself.
        int r = row, c = column;
        if (BoardGrid::isFlowCode(target->flowDirection)) upstreamOf(*target, &r, &c);
        piece->setPos(r, c);
        return piece;
    }

    // 2. Link: the piece in the source cell takes one step through it. (Most cells have none.)
    if (target->linkFrom && isNormalHole(target)) {
        CellInfo* source = target->linkFrom;
        Board* sourceBoard = level->getBoard(source->boardSlot);
        BoxSprite* piece = sourceBoard ? sourceBoard->getCandy(source->row, source->col) : nullptr;
        if (!piece || piece->moveState != 0 || !piece->isMovable() || !source->isMovable()) return nullptr;
        PathPos step;
        upstreamOf(*target, &step.entryRow, &step.entryCol);
        step.entrySlot = target->boardSlot;
        downstreamOf(*source, &step.row, &step.col);
        step.slot = source->boardSlot;
        step.crossesBoard = 1;
        // The board it leaves is read from piece->board, which the crossing step switches over:
        // the piece changes collections first.
        if (sourceBoard != board) board->adoptPiece(piece);
        piece->addNextPt(step);
        return piece;
    }

    // 3. Straight feeds.
    for (int dir = FeedAbove; dir <= FeedRight; ++dir) {
        const FeedRule& feed = kFeeds[dir];
        CellInfo* feeder = board->getCellInfo(row + feed.dRow, column + feed.dCol);
        if (!feeder || feeder->flowDirection != feed.flow) continue;
        BoxSprite* fed = board->getCandy(feeder->row, feeder->col);
        if (fed && fed->isMovable() && opensTo(*feeder, *target)) return fed;

        // Walk upstream in pairs (U, L): L is the cell just downstream of U.
        CellInfo* up = feeder;
        CellInfo* low = target;
        for (;;) {
            BoxSprite* piece = board->getCandy(up->row, up->col);
            const bool movable = piece && piece->isMovable();
            const bool open = opensTo(*up, *low);
            const bool linked = up->linkFrom != nullptr; // isNormalHole and isBlockHole ask a link
            if (up->isSpawner && open && movable) break;
            if (movable && linked && isNormalHole(up)) break;
            if (movable && open) break;
            if (!piece && linked && isNormalHole(up)) break;
            if (!open || (linked && isBlockHole(up)) || (piece && !movable))
                return takeFromSide(board, dir, row, column);
            if (up->isSpawner) break;
            CellInfo* next = board->getCellInfo(up->row + feed.dRow, up->col + feed.dCol);
            if (!next) break; // the board edge: nothing comes this way
            low = up;
            up = next;
        }
    }
    return nullptr;
}

bool LevelController::fillPass() {
    if (!level) return false;
    bool moved = false;
    auto fillSlot = [&](int slot) {
        Board* board = level->getBoard(slot);
        if (!board) return;
        // A piece alone in each of the 81 cells leaves no cell to fill: most rounds run while
        // pieces land on a board the round before has filled up.
        if (board->getPieces().size() == static_cast<size_t>(kCellCount) && board->piecesStandAlone()) return;
        // The cells in order, each as it stands when its turn comes: every step below re-files
        // its piece as it is queued, so a piece sent on in this pass leaves its old cell empty for
        // the cells after it, and the cell it goes to full. The board's tally of cells with
        // nothing filed names the next empty one at once (a cell with a piece is passed over).
        for (int i = board->nextEmptyPieceCell(0); i < kCellCount; i = board->nextEmptyPieceCell(i + 1)) {
            const int row = i / kCols, col = i % kCols;
            if (board->cells[row][col].isVoid) continue;
            BoxSprite* piece = getCanFillCandy(slot, row, col);
            if (!piece || piece->moveState != 0) continue;
            piece->addNextPt(PathPos::to(row, col, slot));
            piece->goNextPt();
            moved = true;
        }
    };
    fillSlot(currentSlot);
    for (int id = 0; id < Level::kMaxBoards; ++id) {
        const int slot = level->boardSlotById[static_cast<size_t>(id)];
        if (slot >= 0 && slot != currentSlot) fillSlot(slot);
    }
    return moved;
}

bool LevelController::fillBoard() {
    // Passes repeat until one sets nothing moving. Every pass that moves something fills at least
    // one empty cell with a piece that is then walking and left alone, so the cells bound it.
    bool any = false;
    _fillEndedQuiet = false;
    for (int pass = 0; pass <= Level::kMaxBoards * kCellCount; ++pass) {
        if (!fillPass()) {
            _fillEndedQuiet = true;
            break;
        }
        any = true;
    }
    return any;
}

int LevelController::fillReady() {
    if (!level) return 0;
    int result = 0;
    for (int id = 0; id < Level::kMaxBoards; ++id) {
        const int slot = level->boardSlotById[static_cast<size_t>(id)];
        Board* board = slot >= 0 && slot < Level::kMaxBoards ? level->boards[static_cast<size_t>(slot)].get() : nullptr;
        if (!board) continue;
        // A landing needs a piece at rest that has walked since its last bounce: the board
        // counts them, and most rounds find none.
        if (board->piecesAwaitingLanding() == 0) continue;
        // Through the collection rather than 81 lookups; the answer goes by the landed piece with
        // the highest cell index, as a walk over the cells in order would give it.
        int lastIndex = -1;
        for (const auto& held : board->getPieces()) {
            BoxSprite* piece = held.get();
            // Most pieces have not walked since they last landed: that test first.
            if (piece->pathRunCount <= 0 || piece->moveState != 0) continue;
            if (!BoardGrid::inGrid(piece->row, piece->col) || board->getCandy(piece->row, piece->col) != piece) continue;
            piece->pathRunCount = 0;
            piece->upspring();
            const int index = BoardGrid::cellIndex(piece->row, piece->col);
            if (index > lastIndex) {
                lastIndex = index;
                result = piece->kind == TREASURE ? 2 : 1;
            }
        }
    }
    return result;
}
