/*
 * Flattens a set of numbered tables into one big-endian byte stream and rebuilds the set from such
 * a stream. Writing makes two passes in table order: names and column kinds of the whole set
 * first, then the rows, so a reader knows the kinds before it meets a cell. Table numbers are not
 * stored; position in the stream stands for them, which is why gaps are filled with empty tables.
 * Reading leaves the parsing to qc's reader and copies its pooled values into plain cells. Use
 * either result only when the call returned true, since a failure can leave part of the output
 * behind.
 */
#include "TableBinary.h"

#include "quillCore/EditorDataReader.h"
#include "quillCore/InputStream.h"

#include <set>
#include <utility>

namespace tablec {

namespace {

// Appends to a vector the caller owns, which must outlive the writer. Numbers go high byte first:
// 258 becomes 01 02 and -2 becomes FF FE.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<unsigned char>& out) : _out(out) {}
    // Keeps just the low 16 bits without complaint, so the range has to be checked before the
    // call.
    void i16(int v) {
        const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
        _out.push_back(static_cast<unsigned char>(u >> 8));
        _out.push_back(static_cast<unsigned char>(u & 0xff));
    }
    void i32(int v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 24; shift >= 0; shift -= 8) _out.push_back(static_cast<unsigned char>((u >> shift) & 0xff));
    }
    // The length counts bytes, not characters, and no terminator follows. Callers refuse more than
    // 32767 bytes first, as the length goes through i16.
    void text(const std::string& s) {
        i16(static_cast<int>(s.size()));
        _out.insert(_out.end(), s.begin(), s.end());
    }

private:
    std::vector<unsigned char>& _out;
};

bool fits16(long v) { return v >= -32768 && v <= 32767; }

std::string at(int t, size_t r) { return "table " + std::to_string(t) + " row " + std::to_string(r); }

// The game's store keeps 16-bit indices into value pools, so a file it cannot index is refused
// here rather than at start-up.
bool checkPools(const TableSet& tables, std::string& error) {
    // The sets gather values across the whole table set, so a value repeated in many tables counts
    // once.
    std::set<std::string> texts;
    std::set<int> ints;
    std::set<std::pair<int, int>> pairs;
    // Cells and kinds are both bounded in the inner loop because this runs before writeTableBinary
    // has checked that their counts agree.
    for (const auto& [number, table] : tables)
        for (const Row& row : table.rows)
            for (size_t c = 0; c < table.kinds.size() && c < row.cells.size(); ++c) {
                const int kind = table.kinds[c];
                const Cell& cell = row.cells[c];
                // Kinds 1 and 4 to 6 share one pool: a 7 in an int column and a 7 in a short
                // column are a single entry.
                if (kind == 0) texts.insert(cell.text);
                else if (kind == 1 || (kind >= 4 && kind <= 6)) ints.insert(cell.value);
                else if (kind == 2 || kind == 3) pairs.insert({cell.first, cell.second});
            }
    // Exactly 65536 values still pass, as they take the indices 0 to 65535.
    if (texts.size() > 65536 || ints.size() > 65536 || pairs.size() > 65536) {
        error = "more than 65536 distinct values of one class (texts, integers or pairs)";
        return false;
    }
    return true;
}

} // namespace

bool writeTableBinary(const TableSet& tables, std::vector<unsigned char>& out, std::string& error) {
    out.clear();
    // The map is sorted, so its last key is the highest number. Tables 0 and 3 alone give a count
    // of 4, with 1 and 2 written empty.
    const int count = tables.empty() ? 0 : tables.rbegin()->first + 1;
    if (!tables.empty() && (tables.begin()->first < 0 || count > 32767)) {
        error = "table numbers must lie in 0-32766";
        return false;
    }
    if (!checkPools(tables, error)) return false;
    // Default tables fill the vector first; numbers absent from the set simply stay that way.
    std::vector<Table> ordered(static_cast<size_t>(count));
    for (const auto& [number, table] : tables) ordered[static_cast<size_t>(number)] = table;

    ByteWriter w(out);
    w.i16(count);
    for (int t = 0; t < count; ++t) {
        const Table& table = ordered[static_cast<size_t>(t)];
        if (table.name.size() > 32767 || table.kinds.size() > 32767) {
            error = "table " + std::to_string(t) + ": name or column count too long for the layout";
            return false;
        }
        w.text(table.name);
        w.i16(static_cast<int>(table.kinds.size()));
        for (int kind : table.kinds) {
            if (!fits16(kind)) {
                error = "table " + std::to_string(t) + ": column kind out of 16-bit range";
                return false;
            }
            w.i16(kind);
            w.i16(0); // the reader ignores it
        }
    }
    w.i16(0); // the reader ignores it
    // Second pass, in the same table order as the headers, because nothing in the stream says
    // which table a block of rows belongs to.
    for (int t = 0; t < count; ++t) {
        const Table& table = ordered[static_cast<size_t>(t)];
        if (table.rows.size() > 32767) {
            error = "table " + std::to_string(t) + ": more than 32767 rows";
            return false;
        }
        w.i16(static_cast<int>(table.rows.size()));
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const Row& row = table.rows[r];
            // Equal counts keep the kinds[c] lookup below in bounds, and also make the cell count
            // fit 16 bits, since the column count was checked in the first pass.
            if (row.links.size() > 32767 || row.cells.size() != table.kinds.size()) {
                error = at(t, r) + ": too many links, or a cell count other than the column count";
                return false;
            }
            w.i16(static_cast<int>(row.links.size()));
            for (const Link& l : row.links) {
                if (!fits16(l.type) || !fits16(l.index) || !fits16(l.value1) || !fits16(l.value2)) {
                    error = at(t, r) + ": link value out of 16-bit range";
                    return false;
                }
                w.i16(l.type);
                w.i16(l.index);
                w.i16(l.value1);
                w.i16(l.value2);
            }
            w.i16(static_cast<int>(row.cells.size()));
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const Cell& cell = row.cells[c];
                const int kind = table.kinds[c];
                // Stays true for a kind outside 0 to 6, which writes no bytes for its cell though
                // the cell is still counted.
                bool ok = true;
                if (kind == 0) {
                    ok = cell.text.size() <= 32767;
                    if (ok) w.text(cell.text);
                } else if (kind == 1) {
                    w.i32(cell.value);
                } else if (kind == 2 || kind == 3) {
                    ok = fits16(cell.first) && fits16(cell.second);
                    if (ok) {
                        w.i16(cell.first);
                        w.i16(cell.second);
                    }
                } else if (kind >= 4 && kind <= 6) {
                    // These kinds hold an int in memory but take two bytes in the file, so 40000
                    // is refused here rather than wrapped to a negative number.
                    ok = fits16(cell.value);
                    if (ok) w.i16(cell.value);
                }
                if (!ok) {
                    error = at(t, r) + " column " + std::to_string(c) + ": value does not fit its column kind";
                    return false;
                }
            }
        }
    }
    return true;
}

bool readTableBinary(const std::vector<unsigned char>& bytes, const std::string& name, TableSet& tables,
                     std::string& error) {
    tables.clear();
    qc::InputStream in = qc::InputStream::fromBytes(bytes);
    qc::EditorData data;
    std::string why;
    if (bytes.empty()) {
        error = name + ": empty or missing";
        return false;
    }
    // Anything short of Complete is an error, and the stream position shows how far the reader
    // got.
    if (qc::EditorDataReader::read(in, data, why) != qc::EditorDataReader::Result::Complete) {
        error = name + ": " + why + " (byte " + std::to_string(in.position()) + ")";
        return false;
    }
    // The index becomes the table number again. Filler tables come back as empty entries, which
    // printTableSet skips.
    for (size_t t = 0; t < data.tables.size(); ++t) {
        const qc::EditorTable& src = data.tables[t];
        Table& table = tables[static_cast<int>(t)];
        table.name = src.name;
        table.kinds = src.columnKinds;
        for (const qc::EditorRow& srcRow : src.rows) {
            Row row;
            for (const auto& l : srcRow.links) row.links.push_back({l.type, l.index, l.value1, l.value2});
            // One cell per column even if nothing is stored for it, so the row meets the count
            // check in writeTableBinary.
            row.cells.resize(src.columnKinds.size());
            for (size_t c = 0; c < src.columnKinds.size(); ++c) {
                Cell& cell = row.cells[c];
                const uint16_t* stored = src.cellOf(srcRow, c);
                // The cell keeps its defaults, empty text and zeros; a pool lookup below that
                // yields null has the same effect.
                if (!stored) continue;
                const uint16_t index = *stored;
                switch (qc::editorValueClassOf(src.columnKinds[c])) {
                case qc::EditorValueClass::Text:
                    if (const auto* v = data.pools.texts.at(index)) cell.text = *v;
                    break;
                case qc::EditorValueClass::Int:
                    if (const auto* v = data.pools.ints.at(index)) cell.value = *v;
                    break;
                case qc::EditorValueClass::Pair:
                    if (const auto* v = data.pools.pairs.at(index)) {
                        cell.first = v->first;
                        cell.second = v->second;
                    }
                    break;
                case qc::EditorValueClass::None: break;
                }
            }
            table.rows.push_back(std::move(row));
        }
    }
    return true;
}

} // namespace tablec
