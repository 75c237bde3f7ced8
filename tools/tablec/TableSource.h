// tablec's readable table format (documented in tools/tablec/README.md): parsing one source
// text into a table, and printing a table back in the canonical form that parses to itself.
// Depends on: TableModel.
#pragma once

#include "TableModel.h"

#include <string>

namespace tablec {

// Parses one table source. On failure answers false with `error` = "<origin>:<line>: <reason>".
bool parseTableSource(const std::string& text, const std::string& origin, int& number, Table& table,
                      std::string& error);

// Canonical text of one table (ends with a newline).
std::string printTableSource(int number, const Table& table);
// Canonical text of every table that is not a placeholder, in table order.
std::string printTableSet(const TableSet& tables);

// Kind names as written in a "columns" line.
std::string kindName(int kind);
bool parseKind(const std::string& word, int& kind);

} // namespace tablec
