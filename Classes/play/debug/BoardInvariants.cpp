// BoardInvariants; see BoardInvariants.h.
#include "play/debug/BoardInvariants.h"

#include <cstdio>

#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "board/grid/Level.h"
#include "board/matching/SwapGrid.h"
#include "board/pieces/BoxSprite.h"
#include "engine/Node.h"

namespace {

// Indexed by the layer loop in checkFrame, so the order must match its layers array: bottoms,
// pieces, tops.
const char* const kLayerNames[3] = {"bottom", "piece", "top"};

std::string at(const Board& board, int row, int col) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "board %d cell (%d,%d)", board.boardId, row, col);
    return buf;
}

} // namespace

std::vector<std::string> BoardInvariants::checkFrame(Level& level, float frameSeconds) {
    std::vector<std::string> broken;
    auto fail = [&](const std::string& what) {
        // One board going wrong usually breaks many cells at once; the first few say enough.
        if (broken.size() < 8) broken.push_back(what);
    };
    for (int slot = 0; slot < Level::kMaxBoards; ++slot) {
        Board* board = level.getBoard(slot);
        if (!board) continue;
        const Board::SpriteList* layers[3] = {&board->getBottoms(), &board->getPieces(), &board->getTops()};
        for (int layer = 0; layer < 3; ++layer) {
            const BoxSprite* seen[BoardGrid::kCellCount] = {};
            for (const auto& held : *layers[layer]) {
                BoxSprite* s = held.get();
                const std::string name = std::string(kLayerNames[layer]) + " sprite (kind " + std::to_string(s->kind) + ")";
                if (s->board != board) fail(name + " in the collections of board " + std::to_string(board->boardId) +
                                            " belongs to another board");
                // A piece dropped in at an entrance starts one cell above the grid.
                if (!BoardGrid::inGrid(s->row, s->col)) continue;
                const int i = BoardGrid::cellIndex(s->row, s->col);
                if (seen[i])
                    fail(at(*board, s->row, s->col) + " holds two " + kLayerNames[layer] + " sprites (kinds " +
                         std::to_string(seen[i]->kind) + " and " + std::to_string(s->kind) + ", moving " +
                         std::to_string(seen[i]->moveState) + " and " + std::to_string(s->moveState) + ")");
                seen[i] = s;
                const CellInfo& cell = board->cells[s->row][s->col];
                if (cell.isVoid) fail(at(*board, s->row, s->col) + " is void but holds a " + name);
                BoxSprite* found = layer == 0   ? board->getBottom(s->row, s->col)
                                   : layer == 1 ? board->getCandy(s->row, s->col)
                                                : board->getTop(s->row, s->col);
                if (!found) fail(at(*board, s->row, s->col) + ": the cell lookup misses its " + name);
                // A sprite on its way (a belt carrying a cover) is between two cells: the cells
                // take its value when it arrives.
                if (s->moveState != 0) continue;
                if (layer == 0 && s->kind != cell.bottomId)
                    fail(at(*board, s->row, s->col) + " has bottomId " + std::to_string(cell.bottomId) + " under a " + name);
                if (layer == 2 && s->kind != cell.topId)
                    fail(at(*board, s->row, s->col) + " has topId " + std::to_string(cell.topId) + " under a " + name);
            }
        }
        // The change tracking the frame update relies on: the tally answers what the cells do, and
        // a board whose version stood still since the last frame is the board it was.
        if (!board->motionTallyHolds())
            fail("board " + std::to_string(board->boardId) + ": the motion tally differs from its pieces");
        if (board->getBoardState() != board->getBoardStateByScan())
            fail("board " + std::to_string(board->boardId) + ": the board state from the tally is " +
                 std::to_string(board->getBoardState()) + ", cell by cell " + std::to_string(board->getBoardStateByScan()));
        // The swap picture kept for the dead-board test and the bot stands for the board while
        // the version stands still.
        if (const SwapGrid* kept = board->lastSwapGrid(); kept && kept->isCurrent() && !kept->samePictureAs(SwapGrid(*board)))
            fail("board " + std::to_string(board->boardId) + ": its kept swap picture differs from the board at version " +
                 std::to_string(board->getVersion()));
        Seen& last = _seen[static_cast<size_t>(slot)];
        const uint64_t print = board->contentFingerprint();
        if (last.board == board && last.version == board->getVersion() && last.print != print)
            fail("board " + std::to_string(board->boardId) + " changed while its version stood still at " +
                 std::to_string(last.version));
        last = Seen{board, board->getVersion(), print};

        const bool busy = board->isBusy || board->getBoardState() != 0;
        _busyFrames[static_cast<size_t>(slot)] = busy ? _busyFrames[static_cast<size_t>(slot)] + 1 : 0;
        if (static_cast<float>(_busyFrames[static_cast<size_t>(slot)]) * frameSeconds > kMaxBusySeconds)
            fail("board " + std::to_string(board->boardId) + " has been busy for more than " +
                 std::to_string(static_cast<int>(kMaxBusySeconds)) + " s");
    }
    return broken;
}

std::vector<std::string> BoardInvariants::checkTornDown(const engine::Node* scene,
                                                        const std::vector<engine::RefPtr<Board>>& boards) {
    std::vector<std::string> broken;
    if (scene && scene->getChildrenCount() != 0)
        broken.push_back(std::to_string(scene->getChildrenCount()) + " node(s) left in the scene after the level");
    // The loop variable must stay a reference: a copied RefPtr would add one to the count, and a
    // board held by the caller alone would be reported.
    for (const auto& board : boards) {
        if (!board) continue;
        if (board->getParent()) broken.push_back("board " + std::to_string(board->boardId) + " still has a parent");
        // The caller's reference is the only one left, or something else still keeps the board.
        if (board->getReferenceCount() != 1)
            broken.push_back("board " + std::to_string(board->boardId) + " is still held " +
                             std::to_string(board->getReferenceCount() - 1) + " time(s) after the level");
    }
    return broken;
}
