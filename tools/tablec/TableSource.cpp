/*
 * Converts one table between its line-based text and its in-memory form. Parsing is a single pass
 * whose order is enforced by what has been seen so far: the table line, then the columns line,
 * then rows, each followed by its links. Columns must come first because the kinds decide how each
 * cell is read. Printing mirrors parsing through paired helpers for escapes, cells and kind names,
 * so a change to one half of a pair needs the same change in the other, or printed text stops
 * parsing back to the same table.
 */
#include "TableSource.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace tablec {

namespace {

// The position is the kind number, so the order is part of the format. A new name also means
// changing the literal 7 in isNoneKind and parseKind.
const char* const kKindNames[] = {"text", "int", "pair", "pair3", "short", "short5", "short6"};

// Kinds outside 0 to 6 have no name and store no value.
bool isNoneKind(int kind) { return kind < 0 || kind >= 7; }

// A string of nothing but blanks gives an empty result, since the first loop stops at the end.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Drops the space left by an empty last cell: "row 5 | " becomes "row 5 |", which still splits
// into two cells.
std::string rtrim(const std::string& s) {
    size_t e = s.size();
    while (e > 0 && s[e - 1] == ' ') --e;
    return s.substr(0, e);
}

// Spaces at either end would be lost to trimming, so they are written as \s.
std::string escapeText(const std::string& s) {
    std::string out;
    // These mark where the leading spaces end and the trailing ones begin, so " a b " becomes "\sa
    // b\s" with the inner space kept. In a text of spaces only, lead reaches the end and each one
    // is escaped.
    size_t lead = 0, trail = s.size();
    while (lead < s.size() && s[lead] == ' ') ++lead;
    while (trail > lead && s[trail - 1] == ' ') --trail;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == ' ' && (i < lead || i >= trail)) out += "\\s";
        else if (ch == '\\') out += "\\\\";
        else if (ch == '|') out += "\\|";
        else if (ch == '\n') out += "\\n";
        else if (ch == '\t') out += "\\t";
        else if (ch == '\r') out += "\\r";
        else out += ch;
    }
    return out;
}

// Undoes escapeText. On failure, out holds whatever was decoded before the bad escape.
bool unescapeText(const std::string& s, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (i + 1 >= s.size()) {
            error = "a text ends with a lone backslash";
            return false;
        }
        // The increment consumes the letter after the backslash, so the second half of "\\" is not
        // taken for the start of another escape.
        switch (s[++i]) {
        case 's': out += ' '; break;
        case '\\': out += '\\'; break;
        case '|': out += '|'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        default: error = std::string("unknown escape \\") + s[i]; return false;
        }
    }
    return true;
}

// Splits on '|' that is not escaped; pieces keep their escapes.
std::vector<std::string> splitCells(const std::string& s) {
    // Starting with one piece means an empty string yields one empty cell, which is how a bare
    // "row" fills a single text column.
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < s.size(); ++i) {
        // Both characters of an escape are copied together, so "a\|b|c" splits into "a\|b" and
        // "c", while in "a\\|b" the bar does split. A lone backslash at the end is kept for
        // unescapeText to report.
        if (s[i] == '\\' && i + 1 < s.size()) {
            pieces.back() += s[i];
            pieces.back() += s[++i];
        } else if (s[i] == '|') {
            pieces.emplace_back();
        } else {
            pieces.back() += s[i];
        }
    }
    return pieces;
}

// Accepts a decimal number only if it is the whole word and lies within lo to hi; value is left
// alone otherwise.
bool parseInt(const std::string& word, long lo, long hi, int& value) {
    // strtol would turn an empty word into 0 with end at the terminator, which the test below
    // would accept.
    if (word.empty()) return false;
    // strtol sets errno on overflow but does not clear it, so an old error would otherwise reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    value = static_cast<int>(v);
    return true;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Trimming comes before unescaping, so padding around the bars is dropped while spaces written as
// \s survive.
bool parseCell(const std::string& raw, int kind, Cell& cell, std::string& error) {
    const std::string piece = trim(raw);
    if (kind == 0) return unescapeText(piece, cell.text, error);
    if (kind == 1) {
        if (parseInt(piece, INT32_MIN, INT32_MAX, cell.value)) return true;
        error = "\"" + piece + "\" is not a 32-bit integer";
        return false;
    }
    if (kind == 2 || kind == 3) {
        // Splits at the first comma; "3,4,5" fails because "4,5" is not an integer.
        const size_t comma = piece.find(',');
        if (comma != std::string::npos && parseInt(trim(piece.substr(0, comma)), -32768, 32767, cell.first) &&
            parseInt(trim(piece.substr(comma + 1)), -32768, 32767, cell.second))
            return true;
        error = "\"" + piece + "\" is not a pair of 16-bit integers a,b";
        return false;
    }
    if (kind >= 4 && kind <= 6) {
        if (parseInt(piece, -32768, 32767, cell.value)) return true;
        error = "\"" + piece + "\" is not a 16-bit integer";
        return false;
    }
    // An empty cell is accepted as well as the "-" that printCell writes, and the cell keeps its
    // defaults.
    if (piece.empty() || piece == "-") return true;
    error = "a column of kind " + kindName(kind) + " stores nothing; write -";
    return false;
}

std::string printCell(const Cell& cell, int kind) {
    if (kind == 0) return escapeText(cell.text);
    if (kind == 1 || (kind >= 4 && kind <= 6)) return std::to_string(cell.value);
    if (kind == 2 || kind == 3) return std::to_string(cell.first) + "," + std::to_string(cell.second);
    return "-";
}

} // namespace

// Kinds without a name are spelled by number: 7 gives "k7" and -1 gives "k-1".
std::string kindName(int kind) {
    if (!isNoneKind(kind)) return kKindNames[kind];
    return "k" + std::to_string(kind);
}

bool parseKind(const std::string& word, int& kind) {
    for (int k = 0; k < 7; ++k)
        if (word == kKindNames[k]) {
            kind = k;
            return true;
        }
    // The numeric spelling works only for unnamed kinds, so "k9" is accepted but "k3" is not, as
    // that kind is written "pair3". The refused number has already been stored in kind by then, so
    // use it only on success.
    if (word.size() > 1 && word[0] == 'k' && parseInt(word.substr(1), -32768, 32767, kind)) return isNoneKind(kind);
    return false;
}

bool parseTableSource(const std::string& text, const std::string& origin, int& number, Table& table,
                      std::string& error) {
    table = Table();
    // Doubles as the sign that no "table" line has been read yet; valid numbers start at 0.
    number = -1;
    // Kept apart from table.kinds because a "columns" line with no kinds is valid and leaves that
    // list empty.
    bool haveColumns = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Reads lineNo by reference, so the message names the line being parsed at the time of the
    // call.
    auto fail = [&](const std::string& why) {
        error = origin + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string stripped = trim(line);
        // Only a line that starts with # is a comment; a # further along in a row is part of its
        // cell.
        if (stripped.empty() || stripped[0] == '#') continue;
        const size_t space = stripped.find(' ');
        const std::string keyword = stripped.substr(0, space);
        // A keyword with nothing after it gets an empty rest.
        const std::string rest = space == std::string::npos ? std::string() : stripped.substr(space + 1);
        if (keyword == "table") {
            if (number >= 0) return fail("a second \"table\" line; one table per file");
            const std::string numberWord = words(rest).empty() ? std::string() : words(rest)[0];
            // The top number is 32766 because the binary stores highest number plus one as a
            // 16-bit count, at most 32767.
            if (!parseInt(numberWord, 0, 32766, number)) return fail("\"table\" needs a number 0-32766 and a name");
            std::string name = trim(rest.substr(numberWord.size()));
            // fail is handed error itself; it builds the whole message before assigning, so the
            // reason is not lost.
            if (!unescapeText(name, table.name, error)) return fail(error);
        } else if (keyword == "columns") {
            if (number < 0) return fail("\"columns\" before \"table\"");
            if (haveColumns) return fail("a second \"columns\" line");
            for (const auto& w : words(rest)) {
                int kind = 0;
                if (!parseKind(w, kind)) return fail("unknown column kind \"" + w + "\"");
                table.kinds.push_back(kind);
            }
            if (table.kinds.size() > 32767) return fail("more than 32767 columns");
            haveColumns = true;
        } else if (keyword == "row") {
            if (!haveColumns) return fail("a row before the \"columns\" line");
            Row row;
            // Tables without columns need their own branch, since splitCells returns at least one
            // piece and could not match a count of zero.
            if (!table.kinds.empty()) {
                const auto pieces = splitCells(rest);
                if (pieces.size() != table.kinds.size())
                    return fail("the row has " + std::to_string(pieces.size()) + " cells, the table " +
                                std::to_string(table.kinds.size()) + " columns");
                row.cells.resize(pieces.size());
                for (size_t c = 0; c < pieces.size(); ++c)
                    if (!parseCell(pieces[c], table.kinds[c], row.cells[c], error))
                        return fail("column " + std::to_string(c) + ": " + error);
            } else if (!trim(rest).empty()) {
                return fail("the table has no columns, so a row holds no cells");
            }
            // Same limit as writeTableBinary, but caught here the error can name the source line.
            if (table.rows.size() >= 32767) return fail("more than 32767 rows");
            table.rows.push_back(std::move(row));
        } else if (keyword == "link") {
            // A link carries no row number; it belongs to the latest row above it, so moving a row
            // line without its links changes their owner.
            if (table.rows.empty()) return fail("a link before the first row");
            const auto w = words(rest);
            Link link;
            if (w.size() != 4 || !parseInt(w[0], -32768, 32767, link.type) ||
                !parseInt(w[1], -32768, 32767, link.index) || !parseInt(w[2], -32768, 32767, link.value1) ||
                !parseInt(w[3], -32768, 32767, link.value2))
                return fail("a link is four 16-bit integers: type index value1 value2");
            table.rows.back().links.push_back(link);
        } else {
            return fail("unknown line \"" + keyword + "\" (expected table, columns, row, link or #)");
        }
    }
    if (number < 0) {
        lineNo = 0;
        return fail("no \"table\" line");
    }
    if (!haveColumns) {
        lineNo = 0;
        return fail("no \"columns\" line");
    }
    return true;
}

std::string printTableSource(int number, const Table& table) {
    std::string out = "table " + std::to_string(number);
    if (!table.name.empty()) out += " " + escapeText(table.name);
    out += "\ncolumns";
    for (int kind : table.kinds) out += " " + kindName(kind);
    out += "\n";
    for (const Row& row : table.rows) {
        std::string line = "row";
        for (size_t c = 0; c < row.cells.size() && c < table.kinds.size(); ++c)
            line += (c == 0 ? " " : " | ") + printCell(row.cells[c], table.kinds[c]);
        // Links follow their row directly, in stored order, because the parser attaches them by
        // position.
        out += rtrim(line) + "\n";
        for (const Link& l : row.links)
            out += "link " + std::to_string(l.type) + " " + std::to_string(l.index) + " " + std::to_string(l.value1) +
                   " " + std::to_string(l.value2) + "\n";
    }
    return out;
}

// Tables are joined with no separator beyond their own "table" lines. parseTableSource takes one
// table per text, so output holding several must be split before it is parsed again.
std::string printTableSet(const TableSet& tables) {
    std::string out;
    for (const auto& [number, table] : tables)
        if (!table.isPlaceholder()) out += printTableSource(number, table);
    return out;
}

} // namespace tablec
