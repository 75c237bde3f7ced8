// LevelSource: line-based parser and canonical printer of level text.

#include "LevelSource.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Splits at any run of white space, so column alignment in the source doesn't matter. A blank line
// gives an empty list.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// A 16-bit word of the file (the stars and goals take 32 bits, checked by the caller's range).
bool number(const std::string& s, long lo, long hi, int* out) {
    // Eleven characters are just enough for -2147483648, the longest value accepted.
    if (s.empty() || s.size() > 11) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    // A minus sign alone is not a number. A plus sign fails the digit test below.
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    // Base 10 is fixed, so leading zeros are harmless: "010" reads as 10, not as octal.
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

constexpr long kMin16 = -32768, kMax16 = 32767;
// Written as a subtraction because 2147483648 itself doesn't fit a 32-bit long, and the minus sign
// is applied only after the literal.
constexpr long kMin32 = -2147483647L - 1, kMax32 = 2147483647L;

// Checks all five words of a cell, which setRows has filled in without passing through number().
bool cellInInt16(const LevelCell& c) {
    for (int v : {c.present, c.piece, c.bottom, c.top, c.flow})
        if (v < kMin16 || v > kMax16) return false;
    return true;
}

} // namespace

namespace LevelSource {

// Everything is read into local copies that are handed over only at the very end, so a failed
// parse leaves `out` and `lines` untouched. Both `error` and `lines` may be null.
bool parse(const std::string& text, LevelBuilder* out, std::string* error, Lines* lines) {
    Lines where;
    LevelBuilder level;
    // Goals and colours are appended line by line below, so the lists must start empty whatever a
    // new LevelBuilder holds.
    level.goals.clear();
    level.colors.clear();
    std::vector<std::string> textLines;
    {
        // The text is split up front because a board line reads ahead through the lines after it.
        // Comments are cut off but emptied lines are kept, so index plus 1 is still the line
        // number.
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            const size_t hash = line.find('#');
            if (hash != std::string::npos) line = line.substr(0, hash);
            textLines.push_back(line);
        }
    }
    const int kNoSlot = -1;
    int boardSlot = kNoSlot;
    size_t lineNo = 0;
    // Holds lineNo by reference, so the message carries the line reached at the time of the
    // failure. It returns false so that callers can return its result directly.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    // The board opened last; entrance and exit lines belong to it, so their order in the text
    // matters.
    LevelBoard* board = nullptr;
    for (size_t i = 0; i < textLines.size(); ++i) {
        lineNo = i + 1;
        const std::vector<std::string> w = words(textLines[i]);
        if (w.empty()) continue;
        const std::string& key = w[0];
        // Reads every word from `from` to the end of the line. The callers then test the count, so
        // a missing or extra word is refused as well as a malformed one.
        auto numbers = [&](size_t from, long lo, long hi, std::vector<int>* got) {
            for (size_t k = from; k < w.size(); ++k) {
                int v = 0;
                if (!number(w[k], lo, hi, &v)) return false;
                got->push_back(v);
            }
            return true;
        };
        std::vector<int> v;
        if (key == "header") {
            if (!numbers(1, kMin16, kMax16, &v) || v.size() != 3) return fail("header takes three 16-bit numbers");
            level.header = {{v[0], v[1], v[2]}};
        } else if (key == "moves") {
            if (!numbers(1, kMin16, kMax16, &v) || v.size() != 1) return fail("moves takes one 16-bit number");
            level.moves = v[0];
            where.moves = static_cast<int>(lineNo);
        } else if (key == "stars") {
            if (!numbers(1, kMin32, kMax32, &v) || v.size() != 3) return fail("stars takes three numbers");
            level.stars = {{v[0], v[1], v[2]}};
            where.stars = static_cast<int>(lineNo);
        } else if (key == "goal") {
            if (!numbers(1, kMin32, kMax32, &v) || v.size() != 2) return fail("goal takes an id and a count");
            level.goals.emplace_back(v[0], v[1]);
            where.goals.push_back(static_cast<int>(lineNo));
        } else if (key == "colors") {
            for (size_t k = 1; k < w.size(); ++k) {
                // "3:20" splits at the first colon into colour 3 and weight 20. Repeated colours
                // are kept in order, and a bare "colors" line is accepted and adds nothing.
                const size_t colon = w[k].find(':');
                int c = 0, weight = 0;
                if (colon == std::string::npos || !number(w[k].substr(0, colon), kMin16, kMax16, &c) ||
                    !number(w[k].substr(colon + 1), kMin16, kMax16, &weight))
                    return fail("colors takes colour:weight pairs, not \"" + w[k] + "\"");
                level.colors.emplace_back(c, weight);
            }
        } else if (key == "dropball") {
            if (!numbers(1, kMin16, kMax16, &v) || v.size() != 1) return fail("dropball takes one number");
            level.dropBall = v[0];
        } else if (key == "board") {
            int slot = 0, id = 0;
            // The word count is tested first, as the later tests read w[1] to w[3]. The slot range
            // 0-5 also guards the array index below.
            if (w.size() != 4 || w[2] != "id" || !number(w[1], 0, 5, &slot) || !number(w[3], kMin16, kMax16, &id))
                return fail("board line is \"board SLOT id ID\", slot 0-5");
            if (level.boards[slot]) return fail("slot " + std::to_string(slot) + " already has a board");
            board = &level.addBoard(slot, id);
            boardSlot = slot;
            where.board[slot] = static_cast<int>(lineNo);
            std::vector<std::string> rows;
            // Advances the outer loop's own index, so the rows are consumed here and never read as
            // keywords. Blank and comment lines between rows are skipped. At the end of the text
            // fewer than nine rows are passed on, and setRows has the say on them.
            while (rows.size() < 9 && ++i < textLines.size()) {
                if (words(textLines[i]).empty()) continue;
                where.rows[slot][8 - rows.size()] = static_cast<int>(i + 1); // top row first
                rows.push_back(textLines[i]);
            }
            // Moves the reported position past the rows: with all nine found, a failure names the
            // last of them, not the board line.
            lineNo = i + 1;
            std::string why;
            if (!board->setRows(rows, &why)) return fail(why);
            for (int r = 0; r < 9; ++r)
                for (int c = 0; c < 9; ++c)
                    if (!cellInInt16(board->cells[r][c])) return fail("a cell word does not fit 16 bits");
        } else if (key == "entrance" || key == "exit") {
            if (!board) return fail(key + " before any board");
            if (!numbers(1, kMin16, kMax16, &v) || v.size() % 2 != 0) return fail(key + " takes column row pairs");
            // Several pairs may share one line: "entrance 0 8 4 8" adds two entrances, at column 0
            // and column 4 of row 8.
            for (size_t k = 0; k < v.size(); k += 2) {
                (key == "entrance" ? board->entrances : board->exits).emplace_back(v[k], v[k + 1]);
                // One line number is stored per pair, not per line, so this list stays parallel to
                // the board's entrances; LevelRules::check indexes both with the same i.
                if (key == "entrance" && boardSlot != kNoSlot) where.entrances[boardSlot].push_back(static_cast<int>(lineNo));
            }
        } else if (key == "link") {
            size_t n = w.size();
            int block = -1;
            // Nine words are the keyword, six numbers, "in" and the block. Setting n to 7 leaves
            // the keyword and the numbers for the common path below; block stays -1 when none is
            // named.
            if (n == 9 && w[7] == "in") {
                if (!number(w[8], 0, 5, &block)) return fail("link block must be 0-5");
                n = 7;
            }
            std::vector<std::string> six(w.begin() + 1, w.begin() + static_cast<long>(std::min<size_t>(n, w.size())));
            v.clear();
            for (const std::string& s : six) {
                int x = 0;
                if (!number(s, kMin16, kMax16, &x)) return fail("link takes six 16-bit numbers");
                v.push_back(x);
            }
            // Catches both too few and too many numbers, since `six` holds whatever followed the
            // keyword.
            if (v.size() != 6) return fail("link takes six numbers: sb sc sr tb tc tr [in BLOCK]");
            // addLink picks the block itself, so the sizes are noted beforehand and the block that
            // grew afterwards gets the line number. This keeps where.links parallel to
            // level.links.
            std::array<size_t, LevelBuilder::kSlots> before{};
            for (int b = 0; b < LevelBuilder::kSlots; ++b) before[b] = level.links[b].size();
            if (block < 0) level.addLink(v[0], v[1], v[2], v[3], v[4], v[5]);
            else level.addLinkInBlock(block, v[0], v[1], v[2], v[3], v[4], v[5]);
            for (int b = 0; b < LevelBuilder::kSlots; ++b)
                if (level.links[b].size() != before[b]) where.links[b].push_back(static_cast<int>(lineNo));
        } else {
            return fail("unknown line \"" + key + "\"");
        }
    }
    *out = level;
    if (lines) *lines = where;
    return true;
}

// Writes the fixed order that makes the text canonical; comments and blank lines of the source are
// not kept. Each keyword is one that parse reads.
std::string print(const LevelBuilder& level) {
    std::ostringstream out;
    out << "header " << level.header[0] << ' ' << level.header[1] << ' ' << level.header[2] << '\n';
    out << "moves " << level.moves << '\n';
    out << "stars " << level.stars[0] << ' ' << level.stars[1] << ' ' << level.stars[2] << '\n';
    for (const auto& g : level.goals) out << "goal " << g.first << ' ' << g.second << '\n';
    out << "colors";
    for (const auto& c : level.colors) out << ' ' << c.first << ':' << c.second;
    out << '\n';
    out << "dropball " << level.dropBall << '\n';
    for (int slot = 0; slot < LevelBuilder::kSlots; ++slot) {
        if (!level.boards[slot]) continue;
        const LevelBoard& b = *level.boards[slot];
        out << "\nboard " << slot << " id " << b.id << '\n';
        // The widest cell of the whole board sets one width for all its columns, so the grid lines
        // up.
        size_t width = 1;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) width = std::max(width, LevelBuilder::formatCell(b.cells[r][c]).size());
        // Row 8 is the top and is printed first, matching parse, which files the first row it
        // reads under index 8.
        for (int r = 8; r >= 0; --r) {
            std::string line;
            for (int c = 0; c < 9; ++c) {
                std::string t = LevelBuilder::formatCell(b.cells[r][c]);
                // Pads with spaces and never cuts, since width is the maximum over these same
                // cells. With width 5, "12" gains three spaces. The last column is left unpadded,
                // so lines have no padding at the end.
                if (c < 8) t.resize(width, ' ');
                line += t;
                if (c < 8) line += ' ';
            }
            out << line << '\n';
        }
        // Printed right after the rows of their board, because parse attaches them to the latest
        // board. Empty lists get no line.
        for (const auto* list : {&b.entrances, &b.exits}) {
            if (list->empty()) continue;
            out << (list == &b.entrances ? "entrance" : "exit");
            for (const auto& p : *list) out << ' ' << p.first << ' ' << p.second;
            out << '\n';
        }
    }
    bool first = true;
    for (int block = 0; block < LevelBuilder::kSlots; ++block) {
        for (const LevelLink& l : level.links[block]) {
            // Sets the links apart with one blank line, printed only if there is a link at all.
            if (first) out << '\n';
            first = false;
            out << "link " << l.sourceBoard << ' ' << l.sourceCol << ' ' << l.sourceRow << ' ' << l.targetBoard << ' '
                << l.targetCol << ' ' << l.targetRow;
            const int home = level.slotOfBoardId(l.sourceBoard);
            // The suffix appears only when the link's block differs from the slot of its source
            // board, with an unknown board counted as slot 0. A link from the board in slot 2
            // prints plainly in block 2, but ends in "in 0" when it lies in block 0.
            if (block != (home < 0 ? 0 : home)) out << " in " << block;
            out << '\n';
        }
    }
    return out.str();
}

} // namespace LevelSource
