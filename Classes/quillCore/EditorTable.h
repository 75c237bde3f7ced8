// The in-memory shape of the editor data tables: per table its name and column kinds, per row
// its links and one pool index per cell. Values live in the pools (EditorValuePool); a cell only
// names its pool entry. No dependencies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qc {

// How a column's cells are stored in "gamedata.bin". Kinds 7 and above store nothing; their
// cells read as absent.
enum EditorColumnKind : int {
    kEditorText = 0,    // 16-bit byte count, then UTF-8
    kEditorInt32 = 1,   // one 32-bit integer
    kEditorPair2 = 2,   // two 16-bit integers
    kEditorPair3 = 3,   // two 16-bit integers
    kEditorShort4 = 4,  // one 16-bit integer, sign-extended
    kEditorShort5 = 5,
    kEditorShort6 = 6,
    kEditorFirstEmptyKind = 7,
};

enum class EditorValueClass { None, Text, Int, Pair };

inline EditorValueClass editorValueClassOf(int kind) {
    switch (kind) {
    case kEditorText: return EditorValueClass::Text;
    case kEditorInt32:
    case kEditorShort4:
    case kEditorShort5:
    case kEditorShort6: return EditorValueClass::Int;
    case kEditorPair2:
    case kEditorPair3: return EditorValueClass::Pair;
    default: return EditorValueClass::None; // 7 and above; negative kinds are treated alike
    }
}

struct EditorLink {
    int type = 0;
    int index = 0;
    int value1 = 0;
    int value2 = 0;
};

struct EditorRow {
    std::vector<EditorLink> links;
    // Pool index per column that stores a value (see EditorTable::cellSlots). Columns that store
    // nothing take no room here: a row of a schema with thousands of such columns costs no more
    // than the bytes it was read from.
    std::vector<uint16_t> cells;
};

struct EditorTable {
    std::string name;
    std::vector<int> columnKinds;
    std::vector<int> cellSlots; // per column: its position in EditorRow::cells, -1 = stores nothing
    std::vector<EditorRow> rows;

    // The pool index of a row's cell in column c; null when the column stores nothing or is not
    // in the schema.
    const uint16_t* cellOf(const EditorRow& row, size_t c) const {
        if (c >= cellSlots.size() || cellSlots[c] < 0) return nullptr;
        const size_t slot = static_cast<size_t>(cellSlots[c]);
        return slot < row.cells.size() ? &row.cells[slot] : nullptr;
    }
};

} // namespace qc
