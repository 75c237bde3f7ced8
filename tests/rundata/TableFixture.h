// Builds table files for the run-data tests through tablec's own writer, and loads them into the
// game's table store.
#pragma once

#include "TableModel.h"

#include <string>
#include <vector>

namespace rundata_test {

tablec::Cell text(const std::string& s);
tablec::Cell num(int v);
tablec::Cell pair(int a, int b);
tablec::Cell none();

// A table whose rows are given cell by cell.
tablec::Table table(const std::string& name, std::vector<int> kinds, std::vector<std::vector<tablec::Cell>> rows);

std::vector<unsigned char> bytesOf(const tablec::TableSet& tables);
// Compiles and loads into qc::EditorDataManager::getInstance(); answers the load's result.
bool loadIntoStore(const tablec::TableSet& tables, const std::string& name = "test.bin");

} // namespace rundata_test
