// tablec's side of "gamedata.bin": writing a table set in the exact layout the game's table
// store reads (qc::EditorDataReader documents it), and reading a binary back through that same
// reader so that what is dumped is what the game sees. Depends on: TableModel, qc.
#pragma once

#include "TableModel.h"

#include <string>
#include <vector>

namespace tablec {

// Fails (with a reason) when a count, a text length or a 16-bit value does not fit the layout,
// or when a value pool would exceed 65,536 distinct values.
bool writeTableBinary(const TableSet& tables, std::vector<unsigned char>& out, std::string& error);

// Fails when the game's reader does not read the whole file.
bool readTableBinary(const std::vector<unsigned char>& bytes, const std::string& name, TableSet& tables,
                     std::string& error);

} // namespace tablec
