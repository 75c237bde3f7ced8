/*
 * Makes cells, tables and whole table files in memory for the run-data tests. Each cell helper
 * sets just the part its kind needs; table() puts cells into rows, bytesOf() writes a set to bytes
 * and loadIntoStore() passes them to the shared store.
 */
#include "TableFixture.h"

#include "TableBinary.h"
#include "quillCore/EditorDataManager.h"

#include <gtest/gtest.h>

namespace rundata_test {

tablec::Cell text(const std::string& s) {
    tablec::Cell c;
    c.text = s;
    return c;
}

tablec::Cell num(int v) {
    tablec::Cell c;
    c.value = v;
    return c;
}

tablec::Cell pair(int a, int b) {
    tablec::Cell c;
    c.first = a;
    c.second = b;
    return c;
}

tablec::Cell none() { return tablec::Cell(); }

tablec::Table table(const std::string& name, std::vector<int> kinds, std::vector<std::vector<tablec::Cell>> rows) {
    tablec::Table t;
    t.name = name;
    t.kinds = std::move(kinds);
    for (auto& cells : rows) {
        tablec::Row row;
        row.cells = std::move(cells);
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::vector<unsigned char> bytesOf(const tablec::TableSet& tables) {
    std::vector<unsigned char> bytes;
    std::string error;
    // A refused set marks the test as failed but does not stop it.
    EXPECT_TRUE(tablec::writeTableBinary(tables, bytes, error)) << error;
    return bytes;
}

bool loadIntoStore(const tablec::TableSet& tables, const std::string& name) {
    return qc::EditorDataManager::getInstance()->initGameDataWithBytes(bytesOf(tables), name);
}

} // namespace rundata_test
