// The data tables as tablec holds them between the readable sources and "gamedata.bin": a set
// of numbered tables, each with a name, column kinds and rows of typed cells and links.
// No dependencies.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tablec {

struct Cell {
    std::string text; // kind 0
    int value = 0;    // kinds 1, 4, 5, 6
    int first = 0;    // kinds 2, 3
    int second = 0;
};

struct Link {
    int type = 0;
    int index = 0;
    int value1 = 0;
    int value2 = 0;
};

struct Row {
    std::vector<Cell> cells;
    std::vector<Link> links;
};

struct Table {
    std::string name;
    std::vector<int> kinds;
    std::vector<Row> rows;

    // A table number that no source names is written as this empty table, and not printed back.
    bool isPlaceholder() const { return name.empty() && kinds.empty() && rows.empty(); }
};

// Keyed by table number; numbers between those present are written as placeholders.
using TableSet = std::map<int, Table>;

} // namespace tablec
