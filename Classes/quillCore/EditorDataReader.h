// qc::EditorDataReader: decodes the bytes of "gamedata.bin" into tables and value pools.
//
// Layout (all integers big-endian, signed; a string is a 16-bit byte count and UTF-8 bytes):
//   table count T (16)
//   T schema entries: name (string), column count C (16), C x (kind (16), ignored (16))
//   one ignored 16-bit value
//   T data blocks: row count R (16), then R rows of
//     link count L (16), L x (type, index, value 1, value 2) (16 each),
//     cell count K (16, must equal C), then one cell per column encoded by its kind.
//
// Nothing is trusted: a schema that cannot be read whole refuses the file; a data block that
// breaks (a short read, a negative count, K != C, a full value pool) keeps the rows read before
// the break and stops there. Depends on: qc::InputStream.
#pragma once

#include "quillCore/EditorTable.h"
#include "quillCore/EditorValuePool.h"

#include <string>
#include <vector>

namespace qc {

class InputStream;

struct EditorData {
    std::vector<EditorTable> tables;
    EditorValuePools pools;

    void clear() {
        tables.clear();
        pools.clear();
    }
};

class EditorDataReader {
public:
    enum class Result { Complete, Partial, Refused };

    // Fills `out` (cleared first). On Partial or Refused, `error` says what broke and where.
    static Result read(InputStream& in, EditorData& out, std::string& error);

private:
    static bool readSchema(InputStream& in, EditorData& out, std::string& error);
    static bool readRow(InputStream& in, const EditorTable& table, EditorValuePools& pools, EditorRow& row,
                        std::string& error);
    static bool readCell(InputStream& in, int kind, EditorValuePools& pools, uint16_t& index, std::string& error);
};

} // namespace qc
