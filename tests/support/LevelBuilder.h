// LevelBuilder: a level file held as its raw words, for tests and tools. Builds a level in
// memory (moves, stars, goals, colours, boards with cells, entrances, exits, links), writes the
// exact big-endian file format, and reads a file back into the same words (bounds-checked; it
// does not apply the game's limits, which is the game reader's job).
//
// Cell tokens (shared with levelc and BoardPrinter), one per cell:
//   "."                 a void cell with every word 0
//   piece[/bottom[/top]][flow]   a real cell; bottom and top default to 0
//   "x" + the same      a void cell whose other words are not all 0
// flow: nothing = 204 (down), "<" 201, ">" 202, "^" 203, "!N" any other value N (e.g. "!0").
//
// Depends on: qc::InputStream (to hand a level to the game's reader).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quillCore/InputStream.h"

struct LevelCell {
    int present = 1; // 0 = void
    int piece = 0;   // 0 = random colour at the opening fill
    int bottom = 0;
    int top = 0;
    int flow = 204;

    bool operator==(const LevelCell& o) const {
        return present == o.present && piece == o.piece && bottom == o.bottom && top == o.top && flow == o.flow;
    }
    static LevelCell voidCell() { return LevelCell{0, 0, 0, 0, 0}; }
};

struct LevelBoard {
    int presence = 1;
    int id = 0;
    LevelCell cells[9][9]; // [row][col], row 0 at the bottom
    std::vector<std::pair<int, int>> entrances; // (column, row)
    std::vector<std::pair<int, int>> exits;     // (column, row)

    LevelCell& cell(int row, int col) { return cells[row][col]; }
    // Nine rows of nine tokens, top row first. False (and `error` set) on a bad token.
    bool setRows(const std::vector<std::string>& rows, std::string* error = nullptr);
    LevelBoard& entrance(int col, int row) { entrances.emplace_back(col, row); return *this; }
    LevelBoard& exit(int col, int row) { exits.emplace_back(col, row); return *this; }
    // Drop entrances along the top row (row 8), every column.
    LevelBoard& entrancesAlongTop();
};

struct LevelLink {
    int sourceBoard = 0, sourceCol = 0, sourceRow = 0;
    int targetBoard = 0, targetCol = 0, targetRow = 0;
};

class LevelBuilder {
public:
    static constexpr int kSlots = 6;

    std::array<int, 3> header{{0, 0, 0}};
    int moves = 20;
    std::array<int, 3> stars{{1000, 2000, 3000}};
    std::vector<std::pair<int, int>> goals;  // (file id, count)
    std::vector<std::pair<int, int>> colors; // (colour id, weight), file order
    int dropBall = 0;
    std::array<std::optional<LevelBoard>, kSlots> boards;
    // Presence word of each link block; -1 writes 1 where the slot has a board or links, else 0.
    std::array<int, kSlots> linkPresence{{-1, -1, -1, -1, -1, -1}};
    std::array<std::vector<LevelLink>, kSlots> links;

    LevelBuilder& setMoves(int n) { moves = n; return *this; }
    LevelBuilder& setStars(int one, int two, int three) { stars = {{one, two, three}}; return *this; }
    LevelBuilder& addGoal(int fileId, int count) { goals.emplace_back(fileId, count); return *this; }
    LevelBuilder& addColor(int color, int weight) { colors.emplace_back(color, weight); return *this; }
    LevelBuilder& setDropBall(int percent) { dropBall = percent; return *this; }
    // A board of real cells (random pieces, flow down) in `slot` with `id`.
    LevelBoard& addBoard(int slot, int id);
    // Into the link block of the source board's slot (slot 0 when the id has no board).
    LevelBuilder& addLink(int sb, int sc, int sr, int tb, int tc, int tr);
    LevelBuilder& addLinkInBlock(int block, int sb, int sc, int sr, int tb, int tc, int tr);
    int slotOfBoardId(int id) const;

    std::vector<unsigned char> toBytes() const;
    bool writeFile(const std::string& path) const;
    qc::InputStream stream() const { return qc::InputStream::fromBytes(toBytes()); }
    // The raw words of a file. False (with the reason) when the bytes end early or a count is
    // negative or a board id is outside 0-5; the game's other limits are not checked here.
    static bool fromBytes(const std::vector<unsigned char>& bytes, LevelBuilder* out, std::string* error);

    // A valid one-board level: 25 moves, six colours of weight 20, drop entrances along the top.
    static LevelBuilder plain();

    // The cell token codec.
    static std::string formatCell(const LevelCell& cell);
    static bool parseCell(const std::string& token, LevelCell* cell);
};
