// GameDataFile: writes a small "gamedata.bin" for the tests — only the tables a test fills carry
// columns and rows; every other table up to the highest one used is present and empty.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class GameDataFile {
public:
    using Cell = std::variant<int, std::string, std::pair<int, int>>;

    // Column kinds of a table (0 text, 1 32-bit integer, 2 pair).
    GameDataFile& table(int index, std::vector<int> kinds);
    GameDataFile& row(int index, std::vector<Cell> cells);
    std::vector<unsigned char> bytes() const;
    bool write(const std::string& path) const;

private:
    struct Table {
        std::vector<int> kinds;
        std::vector<std::vector<Cell>> rows;
    };
    std::map<int, Table> _tables;
};
