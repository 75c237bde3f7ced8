// LevelBuilder: raw level words to bytes and back, and the cell token codec.

#include "support/LevelBuilder.h"

#include <cstdio>
#include <cstdlib>

namespace {

// High byte first, and only the low 16 bits are kept: 204 is written as 00 CC, and -1 as FF FF.
void put16(std::vector<unsigned char>& out, int v) {
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
    out.push_back(static_cast<unsigned char>(v & 0xff));
}

void put32(std::vector<unsigned char>& out, int v) {
    const unsigned u = static_cast<unsigned>(v);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>((u >> shift) & 0xff));
}

// Reads whole numbers only; false for anything else (sign allowed).
bool parseInt(const std::string& s, int* out) {
    // Eleven characters are enough for -2147483648, the longest int without leading zeros. A lone
    // sign is refused below, because strtol would quietly read it as 0.
    if (s.empty() || s.size() > 11) return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (v < -2147483648L || v > 2147483647L) return false;
    *out = static_cast<int>(v);
    return true;
}

} // namespace

// Stops at the first bad row or token and does not roll back: cells parsed before it keep their
// new values, so a caller should drop the board on failure.
bool LevelBoard::setRows(const std::vector<std::string>& rows, std::string* error) {
    if (rows.size() != 9) {
        if (error) *error = "a board needs 9 rows";
        return false;
    }
    for (int i = 0; i < 9; ++i) {
        std::vector<std::string> tokens;
        std::string cur;
        // The added blank closes the last token of the row. Runs of blanks yield no empty tokens,
        // so columns may be padded for alignment.
        for (char ch : rows[i] + " ") {
            if (ch == ' ' || ch == '\t') {
                if (!cur.empty()) tokens.push_back(cur);
                cur.clear();
            } else {
                cur += ch;
            }
        }
        if (tokens.size() != 9) {
            if (error) *error = "row " + std::to_string(i + 1) + " has " + std::to_string(tokens.size()) + " cells, not 9";
            return false;
        }
        // Text rows run from the top down while row 0 is the bottom, so rows[0] fills cells[8] and
        // rows[8] fills cells[0].
        for (int col = 0; col < 9; ++col)
            if (!LevelBuilder::parseCell(tokens[col], &cells[8 - i][col])) {
                if (error) *error = "bad cell \"" + tokens[col] + "\"";
                return false;
            }
    }
    return true;
}

LevelBoard& LevelBoard::entrancesAlongTop() {
    for (int col = 0; col < 9; ++col) entrances.emplace_back(col, 8);
    return *this;
}

LevelBoard& LevelBuilder::addBoard(int slot, int id) {
    // Starts the slot afresh, dropping the cells, entrances and exits of a board already there.
    // The returned reference points into this builder, so changes through it do not reach copies
    // made earlier.
    boards[slot] = LevelBoard();
    boards[slot]->id = id;
    return *boards[slot];
}

// Boards with presence 0 are passed over, as toBytes writes nothing of them but that word. When
// two boards share an id, the lowest slot wins.
int LevelBuilder::slotOfBoardId(int id) const {
    for (int s = 0; s < kSlots; ++s)
        if (boards[s] && boards[s]->presence != 0 && boards[s]->id == id) return s;
    return -1;
}

LevelBuilder& LevelBuilder::addLink(int sb, int sc, int sr, int tb, int tc, int tr) {
    // The slot is looked up now, not at writing time, so add the source board before its links. A
    // link from board 3 added before that board exists goes into block 0 and stays there.
    const int slot = slotOfBoardId(sb);
    return addLinkInBlock(slot < 0 ? 0 : slot, sb, sc, sr, tb, tc, tr);
}

LevelBuilder& LevelBuilder::addLinkInBlock(int block, int sb, int sc, int sr, int tb, int tc, int tr) {
    links[block].push_back(LevelLink{sb, sc, sr, tb, tc, tr});
    return *this;
}

// The order and width of these writes are the file format, and fromBytes reads them in the same
// order, so a change here needs its match there. Stars and goals take 32-bit words, everything
// else 16-bit ones. Counts come from the list sizes, so they cannot disagree with the records that
// follow.
std::vector<unsigned char> LevelBuilder::toBytes() const {
    std::vector<unsigned char> out;
    for (int h : header) put16(out, h);
    put16(out, moves);
    for (int s : stars) put32(out, s);
    put16(out, static_cast<int>(goals.size()));
    for (const auto& g : goals) {
        put32(out, g.first);
        put32(out, g.second);
    }
    put16(out, static_cast<int>(colors.size()));
    for (const auto& c : colors) {
        put16(out, c.first);
        put16(out, c.second);
    }
    put16(out, dropBall);
    for (const auto& board : boards) {
        if (!board || board->presence == 0) {
            // A missing board is this single word, with no id, cells or lists after it; fromBytes
            // leaves such a slot empty.
            put16(out, 0);
            continue;
        }
        put16(out, board->presence);
        put16(out, board->id);
        for (int row = 8; row >= 0; --row)
            for (int col = 0; col < 9; ++col) {
                const LevelCell& c = board->cells[row][col];
                put16(out, c.present);
                put16(out, c.piece);
                put16(out, c.bottom);
                put16(out, c.top);
                put16(out, c.flow);
            }
        for (const auto* list : {&board->entrances, &board->exits}) {
            put16(out, static_cast<int>(list->size()));
            for (const auto& p : *list) {
                put16(out, p.first);
                put16(out, p.second);
            }
        }
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        int presence = linkPresence[slot];
        // A board in slot 0 without links gives presence 1 and then a link count of 0, while a
        // slot with neither gives just 0. A presence set to 0 by hand wins over the list, and that
        // slot's links are not written.
        if (presence < 0) presence = ((boards[slot] && boards[slot]->presence != 0) || !links[slot].empty()) ? 1 : 0;
        put16(out, presence);
        if (presence == 0) continue;
        put16(out, static_cast<int>(links[slot].size()));
        for (const LevelLink& l : links[slot]) {
            for (int v : {l.sourceBoard, l.sourceCol, l.sourceRow, l.targetBoard, l.targetCol, l.targetRow}) put16(out, v);
        }
    }
    return out;
}

bool LevelBuilder::writeFile(const std::string& path) const {
    const std::vector<unsigned char> bytes = toBytes();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so the file is closed even after a short write. Its result
    // matters too, since buffered bytes may only fail to reach the disk at that point.
    return std::fclose(f) == 0 && ok;
}

bool LevelBuilder::fromBytes(const std::vector<unsigned char>& bytes, LevelBuilder* out, std::string* error) {
    qc::InputStream in = qc::InputStream::fromBytes(bytes);
    // Everything is read into this local builder and copied to `out` only at the end, so a failed
    // read leaves the caller's builder as it was.
    LevelBuilder b;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    auto count = [&](const char* what, size_t recordBytes, int* n) {
        *n = in.ReadJInt16();
        if (in.hasError()) return fail(std::string("file ends early, in ") + what);
        if (*n < 0) return fail(std::string(what) + " is negative");
        // Checked before any record is read: 1000 goals of 8 bytes need 8000 bytes left. Without
        // it a damaged count would fill the list with records the file does not hold.
        if (in.remaining() < static_cast<size_t>(*n) * recordBytes) return fail(std::string("file ends early, in ") + what);
        return true;
    };
    for (int& h : b.header) h = in.ReadJInt16();
    b.moves = in.ReadJInt16();
    for (int& s : b.stars) s = in.ReadJInt32();
    if (in.hasError()) return fail("file ends early, in the header");
    int n = 0;
    if (!count("the goal count", 8, &n)) return false;
    for (int i = 0; i < n; ++i) {
        // The id is read in its own statement because C++ does not fix the order in which
        // arguments are evaluated; two reads inside one call could swap id and count. The colour,
        // entrance and exit loops do the same.
        const int id = in.ReadJInt32();
        b.goals.emplace_back(id, in.ReadJInt32());
    }
    if (!count("the colour count", 4, &n)) return false;
    for (int i = 0; i < n; ++i) {
        const int id = in.ReadJInt16();
        b.colors.emplace_back(id, in.ReadJInt16());
    }
    b.dropBall = in.ReadJInt16();
    for (int slot = 0; slot < kSlots; ++slot) {
        const int presence = in.ReadJInt16();
        if (in.hasError()) return fail("file ends early, in a board block");
        if (presence == 0) continue;
        LevelBoard board;
        board.presence = presence;
        board.id = in.ReadJInt16();
        // Only the range is checked. The id need not equal the slot, and repeated ids are
        // accepted.
        if (board.id < 0 || board.id >= kSlots) return fail("board id outside 0-5");
        for (int row = 8; row >= 0; --row)
            for (int col = 0; col < 9; ++col) {
                LevelCell& c = board.cells[row][col];
                c.present = in.ReadJInt16();
                c.piece = in.ReadJInt16();
                c.bottom = in.ReadJInt16();
                c.top = in.ReadJInt16();
                c.flow = in.ReadJInt16();
            }
        if (in.hasError()) return fail("file ends early, in the cells");
        for (auto* list : {&board.entrances, &board.exits}) {
            if (!count(list == &board.entrances ? "the entrance count" : "the exit count", 4, &n)) return false;
            for (int i = 0; i < n; ++i) {
                const int col = in.ReadJInt16();
                list->emplace_back(col, in.ReadJInt16());
            }
        }
        b.boards[slot] = board;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        b.linkPresence[slot] = in.ReadJInt16();
        if (in.hasError()) return fail("file ends early, in a link block");
        if (b.linkPresence[slot] == 0) continue;
        if (!count("the link count", 12, &n)) return false;
        for (int i = 0; i < n; ++i) {
            LevelLink l;
            for (int* v : {&l.sourceBoard, &l.sourceCol, &l.sourceRow, &l.targetBoard, &l.targetCol, &l.targetRow})
                *v = in.ReadJInt16();
            b.links[slot].push_back(l);
        }
    }
    // Bytes left over after the last link block are not an error.
    if (in.hasError()) return fail("file ends early");
    *out = b;
    return true;
}

LevelBuilder LevelBuilder::plain() {
    LevelBuilder b;
    b.setMoves(25).setStars(1000, 2000, 3000).addGoal(10, 1000);
    for (int c = 1; c <= 6; ++c) b.addColor(c, 20);
    b.addBoard(0, 0).entrancesAlongTop();
    return b;
}

std::string LevelBuilder::formatCell(const LevelCell& c) {
    // Only the cell with every word 0 becomes a dot. A void cell that still has flow 204 and
    // nothing else is written "x0".
    if (c == LevelCell::voidCell()) return ".";
    std::string s = c.present == 0 ? "x" : "";
    s += std::to_string(c.piece);
    // Trailing zero layers are dropped, but bottom is written whenever top needs its place: piece
    // 0, bottom 0, top 5, flow 202 gives "0/0/5>".
    if (c.bottom != 0 || c.top != 0) s += "/" + std::to_string(c.bottom);
    if (c.top != 0) s += "/" + std::to_string(c.top);
    switch (c.flow) {
    case 204: break;
    case 201: s += "<"; break;
    case 202: s += ">"; break;
    case 203: s += "^"; break;
    default: s += "!" + std::to_string(c.flow); break;
    }
    return s;
}

bool LevelBuilder::parseCell(const std::string& token, LevelCell* out) {
    if (token == ".") {
        *out = LevelCell::voidCell();
        return true;
    }
    LevelCell c;
    std::string t = token;
    if (!t.empty() && t[0] == 'x') {
        c.present = 0;
        t = t.substr(1);
    }
    if (t.empty()) return false;
    // The flow suffix comes off first, so that only the slash-separated numbers remain: "3/1!205"
    // sets flow 205 and leaves "3/1", and "3/1>" sets 202 and leaves the same.
    const size_t bang = t.find('!');
    if (bang != std::string::npos) {
        if (!parseInt(t.substr(bang + 1), &c.flow)) return false;
        t = t.substr(0, bang);
    } else if (!t.empty() && (t.back() == '<' || t.back() == '>' || t.back() == '^')) {
        c.flow = t.back() == '<' ? 201 : t.back() == '>' ? 202 : 203;
        t.pop_back();
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t slash = t.find('/', start);
        // Empty parts are kept, so "3//2" or a trailing slash is refused by parseInt instead of
        // shifting the layers.
        parts.push_back(t.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (parts.size() > 3) return false;
    int* fields[3] = {&c.piece, &c.bottom, &c.top};
    // Layers the token does not name keep their default of 0, and `out` is written only once every
    // part has parsed.
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parseInt(parts[i], fields[i])) return false;
    *out = c;
    return true;
}
