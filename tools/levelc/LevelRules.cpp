// LevelRules: the playability rules, each read off the game's own tables (the goal id
// translation of the level reader, the goal table of LevelTarget) where the game has one.

#include "LevelRules.h"

#include <algorithm>

#include "board/CandyAndTargetID.h"
#include "board/Level.h"
#include "play/LevelTarget.h"

namespace LevelRules {

namespace {

// Piece, floor and cover kinds all lie below this.
constexpr int kKindLimit = 3000;

// Whether some kind, offered to a goal of `targetId`, counts for it: the game's goal table asked
// for every kind there is. The score goal takes the score (any offer).
bool someKindCredits(int targetId) {
    // Each kind is offered to a fresh target, so progress can only come from that one kind. The
    // search stops at the first that counts; a goal nothing credits costs the full 2999 tries.
    for (int kind = 1; kind < kKindLimit; ++kind) {
        const int score = 1;
        LevelTarget target(targetId, 1, &score);
        target.accept(static_cast<CandyAndTargetID>(kind));
        if (target.progress > 0) return true;
    }
    return false;
}

// Totals over all boards of the level together, since a goal doesn't say which board its pieces
// come from. `pieces` is indexed directly by piece kind, and `colouredPieces` by colour number.
struct Material {
    int realCells = 0, conveyorCells = 0, goldCells = 0, boardBoxes = 0, ice = 0;
    int exits = 0;
    int pieces[kKindLimit] = {};
    int colouredPieces[7] = {}; // laid pieces of each colour (plain, specials, balls)
};

Material materialOf(const LevelBuilder& level) {
    Material m;
    for (const auto& board : level.boards) {
        // Slots without a board are null.
        if (!board) continue;
        m.exits += static_cast<int>(board->exits.size());
        for (const auto& row : board->cells)
            for (const LevelCell& cell : row) {
                // A void cell adds nothing, even if its other words are set.
                if (!cell.present) continue;
                ++m.realCells;
                if (CandyKind::isConveyor(cell.bottom)) ++m.conveyorCells;
                // Pending gold counts as gold too, so a level with only pending floor still has
                // something to spread from.
                if (cell.bottom == GOLDEN_FLOOR || cell.bottom == GOLDEN_FLOOR_PENDING) ++m.goldCells;
                if (CandyKind::isBoardBox(cell.bottom)) ++m.boardBoxes;
                if (cell.bottom == ICE) ++m.ice;
                // The piece word comes from the level text and can be any 16-bit number, so it is
                // range-checked before it is used as an index.
                if (cell.piece > 0 && cell.piece < kKindLimit) ++m.pieces[cell.piece];
                // The array has slots 0 to 6, so colorOf must answer within that range for
                // whatever word a cell holds.
                ++m.colouredPieces[CandyKind::colorOf(cell.piece)];
            }
    }
    return m;
}

bool inPool(const LevelBuilder& level, int colour) {
    // A later record of a colour replaces the earlier weight (the reader's rule).
    int weight = 0;
    // The loop runs to the end instead of stopping at the first match: with 3:5 followed by 3:0,
    // colour 3 ends with weight 0 and is out of the pool. A colour with no record keeps the
    // starting 0.
    for (const auto& c : level.colors)
        if (c.first == colour) weight = c.second;
    return weight > 0;
}

bool anyColourInPool(const LevelBuilder& level) {
    // Relies on the colour constants being consecutive from COLOR_1 to COLOR_6.
    for (int c = COLOR_1; c <= COLOR_6; ++c)
        if (inPool(level, c)) return true;
    return false;
}

// How many of a goal's kind the level can ever credit, or -1 for no limit. Obstacles that grow
// (ice, rocks) set their goal back by one for each new one, so only those laid out count.
int mostCredits(const LevelBuilder& level, const Material& m, int targetId, std::string* what) {
    // Every path sets `what`, because check builds its message from it. Kinds with a fixed supply
    // answer here; colours and specials fall through to the tests after the switch.
    switch (targetId) {
    case BOARD_BOX_1: *what = "board boxes"; return m.boardBoxes;
    case ICE: *what = "ice floors"; return m.ice;
    // Treasures laid on the boards count for nothing without an exit, so the answer is then 0
    // whatever their number.
    case TREASURE: *what = "treasures"; return m.exits > 0 ? m.pieces[TREASURE] : 0;
    case ROCK: *what = "rocks"; return m.pieces[ROCK];
    case CROWN: *what = "crowns"; return m.pieces[CROWN];
    case SHELL: *what = "shells"; return m.pieces[SHELL];
    case GOLDEN_FLOOR:
        // Gold spreads only from gold; every real cell off the belts can be gilded once.
        *what = "cells that can be gilded";
        // With 70 real cells, 10 of them conveyors, and at least one gold cell, the limit is 60.
        // With no gold at all it is 0.
        return m.goldCells > 0 ? m.realCells - m.conveyorCells : 0;
    default: break;
    }
    if (CandyKind::isNormalColor(targetId)) {
        *what = "pieces of colour " + std::to_string(targetId);
        // A colour in the pool has no limit. One outside it is limited to the pieces laid out at
        // the start, specials of that colour included.
        return inPool(level, targetId) ? -1 : m.colouredPieces[targetId];
    }
    // Specials and colour bombs come from lines of any colour.
    *what = "colours to make lines of";
    return anyColourInPool(level) ? -1 : 0;
}

void add(std::vector<Breach>* out, int line, const char* rule, const std::string& text) {
    out->push_back({line, rule, text});
}

} // namespace

std::vector<Breach> check(const LevelBuilder& level, const LevelSource::Lines& lines) {
    std::vector<Breach> out;
    if (level.moves <= 0)
        add(&out, lines.moves, "moves", "the move budget is " + std::to_string(level.moves) + "; a level needs at least 1 move");
    const auto& s = level.stars;
    // Equal scores pass: 100 100 200 is in order, 100 90 200 is not.
    if (s[0] > s[1] || s[1] > s[2])
        add(&out, lines.stars, "stars-order",
            "star scores " + std::to_string(s[0]) + " " + std::to_string(s[1]) + " " + std::to_string(s[2]) +
                " are out of order; one, two and three stars must not need less than the star before");

    // Counted once here, as every goal below is measured against the same totals.
    const Material material = materialOf(level);
    for (size_t i = 0; i < level.goals.size(); ++i) {
        const int line = i < lines.goals.size() ? lines.goals[i] : 0;
        const int fileId = level.goals[i].first, count = level.goals[i].second;
        // The rules work on the translated id, while the messages show the id as written in the
        // file, so the reader can find it in the source.
        const int targetId = Level::translateTargetId(fileId);
        const std::string goal = "goal " + std::to_string(fileId) + " " + std::to_string(count);
        if (count <= 0) {
            add(&out, line, "goal-count", goal + ": a goal must ask for at least 1");
            // A goal gets at most one breach: each test ends its turn, so a count of 0 isn't also
            // reported for its kind or material.
            continue;
        }
        if (!someKindCredits(targetId)) {
            add(&out, line, "goal-kind", goal + ": no piece credits kind " + std::to_string(fileId) + ", so it can never be reached");
            continue;
        }
        std::string what;
        const int most = mostCredits(level, material, targetId, &what);
        // -1 means no limit and must not be compared with the count. A supply equal to the count
        // is enough: 9 ice floors satisfy a goal of 9, but not one of 10.
        if (most >= 0 && most < count) {
            std::string text = goal + ": the level holds " + std::to_string(most) + " " + what + ", fewer than the goal asks";
            // When the supply is 0 because an exit or the first gold is lacking, naming that cause
            // replaces the bare count.
            if (targetId == TREASURE && material.exits == 0) text = goal + ": no board has a treasure exit";
            if (targetId == GOLDEN_FLOOR && material.goldCells == 0) text = goal + ": no cell has gold to spread from";
            add(&out, line, "goal-material", text);
        }
    }

    for (int slot = 0; slot < LevelBuilder::kSlots; ++slot) {
        if (!level.boards[slot]) continue;
        const LevelBoard& board = *level.boards[slot];
        for (size_t i = 0; i < board.entrances.size(); ++i) {
            // Entrances are stored column first, while cells are indexed row first.
            const int col = board.entrances[i].first, row = board.entrances[i].second;
            const int line = i < lines.entrances[slot].size() ? lines.entrances[slot][i] : lines.board[slot];
            // The range test has to come before the cell is looked up, since a column or row
            // outside 0 to 8 would index past the 9 by 9 board.
            if (col < 0 || col > 8 || row < 0 || row > 8)
                add(&out, line, "entrance-outside",
                    "entrance at column " + std::to_string(col) + ", row " + std::to_string(row) + " of board slot " +
                        std::to_string(slot) + " is outside the board");
            else if (!board.cells[row][col].present)
                add(&out, line, "entrance-void",
                    "entrance at column " + std::to_string(col) + ", row " + std::to_string(row) + " of board slot " +
                        std::to_string(slot) + " is on a void cell: nothing can drop in there");
        }
    }

    for (int block = 0; block < LevelBuilder::kSlots; ++block) {
        for (size_t i = 0; i < level.links[block].size(); ++i) {
            const LevelLink& l = level.links[block][i];
            const int line = i < lines.links[block].size() ? lines.links[block][i] : 0;
            const std::string link = "link " + std::to_string(l.sourceBoard) + " " + std::to_string(l.sourceCol) + " " +
                                     std::to_string(l.sourceRow) + " " + std::to_string(l.targetBoard) + " " +
                                     std::to_string(l.targetCol) + " " + std::to_string(l.targetRow);
            bool outside = false;
            // Both ends go through the same tests and the loop doesn't stop at the first failure,
            // so a link wrong at both ends gives two breaches.
            for (const auto& end : {std::make_pair(l.sourceBoard, std::make_pair(l.sourceCol, l.sourceRow)),
                                    std::make_pair(l.targetBoard, std::make_pair(l.targetCol, l.targetRow))}) {
                const int col = end.second.first, row = end.second.second;
                // Links name boards by id, not by slot; a negative slot means no board carries
                // that id.
                if (level.slotOfBoardId(end.first) < 0) {
                    add(&out, line, "link-outside", link + ": the level has no board with id " + std::to_string(end.first));
                    outside = true;
                } else if (col < 0 || col > 8 || row < 0 || row > 8) {
                    add(&out, line, "link-outside",
                        link + ": column " + std::to_string(col) + ", row " + std::to_string(row) + " is outside the board");
                    outside = true;
                }
            }
            // The lookup below needs a valid slot, column and row for the target, so a link with a
            // bad end stops here.
            if (outside) continue;
            const LevelBoard& target = *level.boards[level.slotOfBoardId(l.targetBoard)];
            // Only the landing cell is tested; the source end merely has to lie on a board.
            if (!target.cells[l.targetRow][l.targetCol].present)
                add(&out, line, "link-void", link + ": it leads into a void cell, where no piece can stand");
        }
    }

    std::stable_sort(out.begin(), out.end(), [](const Breach& a, const Breach& b) { return a.line < b.line; });
    return out;
}

} // namespace LevelRules
