// BoardPrinter: rows top first; tokens separated by one space, one line per row.

#include "support/BoardPrinter.h"

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "support/LevelBuilder.h"

namespace {

// Calls token(row, col) for every cell. Row 8 comes first because row 0 is the bottom of the
// board; each line, the last included, ends in a newline with no space before it.
template <typename Token>
std::string rows(Token token) {
    std::string out;
    for (int row = 8; row >= 0; --row) {
        for (int col = 0; col < 9; ++col) {
            if (col) out += ' ';
            out += token(row, col);
        }
        out += '\n';
    }
    return out;
}

// 204 stays unmarked to keep ordinary cells short. An unlisted value is shown as a number, so 205
// prints "!205" instead of passing for a known one.
std::string flowMark(int flow) {
    switch (flow) {
    case 204: return "";
    case 201: return "<";
    case 202: return ">";
    case 203: return "^";
    default: return "!" + std::to_string(flow);
    }
}

} // namespace

std::string BoardPrinter::pieces(Board& board) {
    return rows([&](int row, int col) -> std::string {
        // Tested before the piece, so a void cell prints "." whatever stands there.
        if (board.getCellInfo(row, col)->isVoid) return ".";
        BoxSprite* piece = board.getCandy(row, col);
        return piece ? std::to_string(static_cast<int>(piece->kind)) : "_";
    });
}

// Built from the ids held in CellInfo, not from the sprites that pieces and full look up.
std::string BoardPrinter::cells(const Board& board) {
    return rows([&](int row, int col) {
        const CellInfo& c = *board.getCellInfo(row, col);
        LevelCell cell{c.isVoid ? 0 : 1, c.pieceId, c.bottomId, c.topId, c.flowDirection};
        return LevelBuilder::formatCell(cell);
    });
}

std::string BoardPrinter::full(Board& board) {
    return rows([&](int row, int col) -> std::string {
        const CellInfo& c = *board.getCellInfo(row, col);
        if (c.isVoid) return ".";
        BoxSprite* piece = board.getCandy(row, col);
        BoxSprite* bottom = board.getBottom(row, col);
        BoxSprite* top = board.getTop(row, col);
        std::string s = piece ? std::to_string(static_cast<int>(piece->kind)) : "_";
        // A cover without a floor still writes 0 for the floor, which keeps the cover in third
        // place: piece 3 under cover 40 prints "3/0/40", piece 3 on floor 21 prints "3/21".
        if (bottom || top) s += "/" + std::to_string(bottom ? static_cast<int>(bottom->kind) : 0);
        if (top) s += "/" + std::to_string(static_cast<int>(top->kind));
        return s + flowMark(c.flowDirection);
    });
}
