/*
 * Decoding runs in file order with no seeking back: the whole schema first, then each table's
 * rows, with cell values interned into pools shared by all tables. The schema pass also works out
 * which columns occupy a slot in a row, and the row pass depends on that. Counts are compared with
 * the bytes left before they size a vector. Each level reports a fault through `error`, and its
 * caller puts the place in front.
 */
#include "quillCore/EditorDataReader.h"

#include "quillCore/InputStream.h"

#include <cstdio>

namespace qc {

namespace {

// A negative row leaves the row out: where(3, -1) gives "table 3" and where(3, 12) gives "table 3
// row 12".
std::string where(int table, int row) {
    char buf[64];
    if (row < 0)
        std::snprintf(buf, sizeof buf, "table %d", table);
    else
        std::snprintf(buf, sizeof buf, "table %d row %d", table, row);
    return buf;
}

} // namespace

// Bytes left over after the last table's rows are not looked at, so they do not prevent Complete.
EditorDataReader::Result EditorDataReader::read(InputStream& in, EditorData& out, std::string& error) {
    out.clear();
    error.clear();
    if (!readSchema(in, out, error)) {
        // readSchema may have filled some tables before it failed; clearing again keeps a refused
        // file from leaving half a schema.
        out.clear();
        return Result::Refused;
    }
    for (size_t t = 0; t < out.tables.size(); ++t) {
        EditorTable& table = out.tables[t];
        const int rowCount = in.ReadJInt16();
        if (in.hasError()) {
            error = where(int(t), -1) + ": the file ends before the row count";
            return Result::Partial;
        }
        if (rowCount < 0) {
            error = where(int(t), -1) + ": negative row count";
            return Result::Partial;
        }
        // The row is built apart and added only once whole, so a broken row never shows in the
        // table. Values it had already interned stay in the pools with no cell naming them.
        for (int r = 0; r < rowCount; ++r) {
            EditorRow row;
            if (!readRow(in, table, out.pools, row, error)) {
                // The message grows from the inside out, for example "table 1 row 5: column 2: the
                // file ends inside the cell".
                error = where(int(t), r) + ": " + error;
                return Result::Partial;
            }
            table.rows.push_back(std::move(row));
        }
    }
    return Result::Complete;
}

bool EditorDataReader::readSchema(InputStream& in, EditorData& out, std::string& error) {
    const int tableCount = in.ReadJInt16();
    if (in.hasError()) {
        error = "the file ends before the table count";
        return false;
    }
    // Must come before the cast below, where a negative count would turn into a huge size.
    if (tableCount < 0) {
        error = "negative table count";
        return false;
    }
    // Each schema entry takes at least four bytes, so a count the file cannot hold sizes nothing.
    if (static_cast<size_t>(tableCount) * 4 > in.remaining()) {
        error = "the schema ends early";
        return false;
    }
    out.tables.resize(static_cast<size_t>(tableCount));
    for (int t = 0; t < tableCount; ++t) {
        EditorTable& table = out.tables[t];
        table.name = in.ReadStringUTF8();
        const int columnCount = in.ReadJInt16();
        // One check covers both the name and the column count.
        if (in.hasError()) {
            error = "schema of " + where(t, -1) + " ends early";
            return false;
        }
        if (columnCount < 0) {
            error = "schema of " + where(t, -1) + ": negative column count";
            return false;
        }
        // Four bytes per descriptor: checking first keeps a bogus count from sizing anything.
        if (static_cast<size_t>(columnCount) * 4 > in.remaining()) {
            error = "schema of " + where(t, -1) + " ends early";
            return false;
        }
        table.columnKinds.resize(static_cast<size_t>(columnCount));
        table.cellSlots.resize(static_cast<size_t>(columnCount));
        int stored = 0;
        for (int c = 0; c < columnCount; ++c) {
            table.columnKinds[c] = in.ReadJInt16();
            in.ReadJInt16(); // read and ignored
            // Slots number only the columns that store a value: kinds 0, 7, 1 give slots 0, -1, 1.
            // readRow appends cells in this same order, which is what lets EditorTable::cellOf
            // find them.
            table.cellSlots[c] = editorValueClassOf(table.columnKinds[c]) == EditorValueClass::None ? -1 : stored++;
        }
    }
    // Has to be consumed even though it is unused, or the first table's row count would be read
    // two bytes early.
    in.ReadJInt16(); // read and ignored
    if (in.hasError()) {
        error = "the file ends inside the schema";
        return false;
    }
    return true;
}

bool EditorDataReader::readRow(InputStream& in, const EditorTable& table, EditorValuePools& pools, EditorRow& row,
                               std::string& error) {
    const int linkCount = in.ReadJInt16();
    if (in.hasError()) {
        error = "the file ends before the link count";
        return false;
    }
    if (linkCount < 0) {
        error = "negative link count";
        return false;
    }
    // A link is four 16-bit numbers, so 5 links need 40 bytes. After this check the reads in the
    // loop below cannot run short.
    if (static_cast<size_t>(linkCount) * 8 > in.remaining()) {
        error = "the file ends inside the links";
        return false;
    }
    row.links.resize(static_cast<size_t>(linkCount));
    for (auto& link : row.links) {
        link.type = in.ReadJInt16();
        link.index = in.ReadJInt16();
        link.value1 = in.ReadJInt16();
        link.value2 = in.ReadJInt16();
    }
    const int cellCount = in.ReadJInt16();
    if (in.hasError()) {
        error = "the file ends before the cell count";
        return false;
    }
    // The file's count includes the columns that store nothing, so it is compared with the full
    // schema: kinds 0, 7, 1 need a count of 3 although only two cells follow.
    if (cellCount != static_cast<int>(table.columnKinds.size())) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "cell count %d differs from the column count %zu", cellCount,
                      table.columnKinds.size());
        error = buf;
        return false;
    }
    // Every stored cell takes at least two bytes, so rows are only sized for what the file holds.
    row.cells.clear();
    for (size_t c = 0; c < table.columnKinds.size(); ++c) {
        if (table.cellSlots[c] < 0) continue; // a kind that stores nothing
        // The slot is added first and readCell writes the pool index straight into it; the
        // reference holds because readCell does not touch the row.
        row.cells.push_back(0);
        if (!readCell(in, table.columnKinds[c], pools, row.cells.back(), error)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "column %zu: ", c);
            error = buf + error;
            return false;
        }
    }
    return true;
}

bool EditorDataReader::readCell(InputStream& in, int kind, EditorValuePools& pools, uint16_t& index,
                                std::string& error) {
    // Stays true when a read fails, so that a short file is reported as such and not as a full
    // pool.
    bool interned = true;
    switch (kind) {
    case kEditorText: {
        std::string text = in.ReadStringUTF8();
        if (in.hasError()) break;
        interned = pools.texts.intern(text, index);
        break;
    }
    case kEditorInt32: {
        const int value = in.ReadJInt32();
        if (in.hasError()) break;
        interned = pools.ints.intern(value, index);
        break;
    }
    case kEditorPair2:
    case kEditorPair3: {
        const int first = in.ReadJInt16();
        const int second = in.ReadJInt16();
        if (in.hasError()) break;
        interned = pools.pairs.intern({first, second}, index);
        break;
    }
    // These share the int pool with the 32-bit kind, so a 7 stored either way gets the same index.
    case kEditorShort4:
    case kEditorShort5:
    case kEditorShort6: {
        const int value = in.ReadJInt16();
        if (in.hasError()) break;
        interned = pools.ints.intern(value, index);
        break;
    }
    default:
        index = 0; // stores nothing; no accessor returns it because the kind check fails
        return true;
    }
    if (in.hasError()) {
        error = "the file ends inside the cell";
        return false;
    }
    if (!interned) {
        error = "more than 65536 distinct values of one class";
        return false;
    }
    return true;
}

} // namespace qc
