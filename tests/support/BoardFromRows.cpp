/*
 * Turns rows of cell tokens into a board in play. padRow completes each row, buildRowsLevel puts
 * the nine rows into a LevelBuilder, and startRowsBoard streams that into a Level and sets up its
 * starting board.
 */
#include "support/BoardFromRows.h"

#include <sstream>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "engine/AudioEngine.h"
#include "engine/Node.h"

namespace lftest {

// Splits on any whitespace, so "1   2" with pad "0" becomes "1 2 0 0 0 0 0 0 0". A row of more
// than nine tokens is not cut.
std::string padRow(const std::string& tokens, const std::string& pad) {
    std::istringstream in(tokens);
    std::string out, token;
    int n = 0;
    while (in >> token) {
        out += (n ? " " : "") + token;
        ++n;
    }
    for (; n < 9; ++n) out += (n ? " " : "") + pad;
    return out;
}

bool buildRowsLevel(const BoardRows& rows, LevelBuilder* out, std::string* error) {
    std::vector<std::string> lines;
    for (const std::string& r : rows.lowRows) lines.push_back(padRow(r, rows.pad));
    while (lines.size() < 9) lines.insert(lines.begin(), padRow("", rows.pad));
    LevelBuilder b = LevelBuilder::plain();
    b.boards[0]->entrances.clear();
    if (!rows.colours.empty()) {
        b.colors.clear();
        // Integer division: three colours get 33 each.
        for (int c : rows.colours) b.addColor(c, 100 / static_cast<int>(rows.colours.size()));
    }
    // The work is done on a local builder, so a bad token leaves *out untouched.
    if (!b.boards[0]->setRows(lines, error)) return false;
    // The pairs are (row, col), but the builder is given the column first.
    for (const auto& e : rows.exits) b.boards[0]->exit(e.second, e.first);
    for (const auto& e : rows.entrances) b.boards[0]->entrance(e.second, e.first);
    *out = b;
    return true;
}

Board* startRowsBoard(const BoardRows& rows, std::unique_ptr<Level>* level, engine::Node* parent,
                      LevelControl* control, std::string* error) {
    LevelBuilder b;
    if (!buildRowsLevel(rows, &b, error)) return nullptr;
    *level = std::make_unique<Level>();
    qc::InputStream in = b.stream();
    if (!(*level)->initWithLevelNumber(1, in)) {
        if (error) *error = (*level)->getRefusal();
        return nullptr;
    }
    Board* board = (*level)->getBoard((*level)->getStartSlot());
    if (!board) return nullptr;
    if (parent) parent->addChild(board);
    board->initBoard(control, nullptr);
    // Drops sounds recorded during setup, so a test sees only those of its own actions.
    engine::AudioEngine::clearRecordedCalls();
    return board;
}

} // namespace lftest
