/*
 * Builds the binary image of a set of tables in memory and puts it on disk. Calls to table() and
 * row() fill a map keyed by table index and return the object, so they can be chained. bytes()
 * then emits a header section with names and column kinds, followed by a section with the rows,
 * both in index order. The column kinds, not the cells, decide how each value is encoded, and
 * write() stores exactly what bytes() returns.
 */
#include "GameDataFile.h"

#include <fstream>

namespace {

// High byte first. The masks keep the low 16 bits, so -1 is written as ff ff.
void put16(std::vector<unsigned char>& out, int v) {
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
    out.push_back(static_cast<unsigned char>(v & 0xff));
}

void put32(std::vector<unsigned char>& out, int v) {
    put16(out, (v >> 16) & 0xffff);
    put16(out, v & 0xffff);
}

// The prefix counts bytes and no terminator follows, so a text must stay within 65535 bytes for
// its length to fit.
void putString(std::vector<unsigned char>& out, const std::string& s) {
    put16(out, static_cast<int>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

} // namespace

GameDataFile& GameDataFile::table(int index, std::vector<int> kinds) {
    _tables[index].kinds = std::move(kinds);
    return *this;
}

GameDataFile& GameDataFile::row(int index, std::vector<Cell> cells) {
    _tables[index].rows.push_back(std::move(cells));
    return *this;
}

std::vector<unsigned char> GameDataFile::bytes() const {
    // The map is sorted, so its last key is the highest index: with tables 2 and 24 filled, 25
    // tables are written.
    const int count = _tables.empty() ? 0 : _tables.rbegin()->first + 1;
    std::vector<unsigned char> out;
    put16(out, count);
    for (int t = 0; t < count; ++t) {
        auto it = _tables.find(t);
        putString(out, "t" + std::to_string(t));
        const std::vector<int> none;
        const auto& kinds = it == _tables.end() ? none : it->second.kinds;
        put16(out, static_cast<int>(kinds.size()));
        for (int kind : kinds) {
            put16(out, kind);
            put16(out, 0);
        }
    }
    put16(out, 0);
    for (int t = 0; t < count; ++t) {
        auto it = _tables.find(t);
        if (it == _tables.end()) {
            put16(out, 0);
            continue;
        }
        const Table& table = it->second;
        put16(out, static_cast<int>(table.rows.size()));
        for (const auto& cells : table.rows) {
            put16(out, 0); // no links
            put16(out, static_cast<int>(table.kinds.size()));
            for (size_t c = 0; c < table.kinds.size(); ++c) {
                // A row shorter than the column list is padded with integer 0, which a text column
                // turns into an empty string and a pair column into (-1, -1). Cells past the last
                // column are dropped.
                const Cell cell = c < cells.size() ? cells[c] : Cell{0};
                switch (table.kinds[c]) {
                case 0:
                    putString(out,
                              std::holds_alternative<std::string>(cell) ? std::get<std::string>(cell) : "");
                    break;
                case 1:
                    put32(out, std::holds_alternative<int>(cell) ? std::get<int>(cell) : 0);
                    break;
                case 2: {
                    auto pair = std::holds_alternative<std::pair<int, int>>(cell)
                                    ? std::get<std::pair<int, int>>(cell)
                                    : std::make_pair(-1, -1);
                    put16(out, pair.first);
                    put16(out, pair.second);
                    break;
                }
                default:
                    break;
                }
            }
        }
    }
    return out;
}

bool GameDataFile::write(const std::string& path) const {
    const auto data = bytes();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // A failed open also leaves the stream in a failed state, so it returns false just as a failed
    // write does.
    return static_cast<bool>(file);
}
