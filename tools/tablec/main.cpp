// tablec: compiles readable table sources into "gamedata.bin", or prints a binary back as
// sources. Usage:
//   tablec -o OUT.bin SOURCE.tbl...   compile (one table per source file)
//   tablec --dump IN.bin              print every table in canonical source form
// Exit code 0 on success, 1 on a bad input (reported on stderr as file:line: reason), 2 on usage.
#include "TableBinary.h"
#include "TableSource.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

const char* const kUsage = "usage: tablec -o OUT.bin SOURCE.tbl...\n       tablec --dump IN.bin\n";

int usage(const std::string& problem) {
    std::cerr << "tablec: " << problem << "\n" << kUsage;
    return 2;
}

int compile(const std::string& outPath, const std::vector<std::string>& sources) {
    tablec::TableSet tables;
    for (const auto& path : sources) {
        std::string text, error;
        if (!readFile(path, text)) {
            std::cerr << "tablec: cannot read " << path << "\n";
            return 1;
        }
        int number = -1;
        tablec::Table table;
        if (!tablec::parseTableSource(text, path, number, table, error)) {
            std::cerr << "tablec: " << error << "\n";
            return 1;
        }
        if (tables.count(number)) {
            std::cerr << "tablec: " << path << ": table " << number << " is defined twice\n";
            return 1;
        }
        tables[number] = std::move(table);
    }
    std::vector<unsigned char> bytes;
    std::string error;
    if (!tablec::writeTableBinary(tables, bytes, error)) {
        std::cerr << "tablec: " << error << "\n";
        return 1;
    }
    // Written beside the target and renamed, so a failed run never leaves half a file behind.
    const std::string temp = outPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "tablec: cannot write " << temp << "\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), outPath.c_str()) != 0) {
        std::cerr << "tablec: cannot write " << outPath << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}

int dump(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) {
        std::cerr << "tablec: cannot read " << path << "\n";
        return 1;
    }
    tablec::TableSet tables;
    std::string error;
    if (!tablec::readTableBinary(std::vector<unsigned char>(text.begin(), text.end()), path, tables, error)) {
        std::cerr << "tablec: " << error << "\n";
        return 1;
    }
    std::cout << tablec::printTableSet(tables);
    return std::cout ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
    if (args.empty()) return usage("no command given");
    if (args[0] == "--dump") {
        if (args.size() != 2) return usage("--dump takes exactly one IN.bin");
        return dump(args[1]);
    }
    if (args[0] == "-o") {
        if (args.size() < 2) return usage("-o needs OUT.bin");
        // An empty table file would be written as if it were the game's data: refuse it.
        if (args.size() < 3) return usage("-o " + args[1] + " needs at least one SOURCE.tbl");
        for (size_t i = 2; i < args.size(); ++i)
            if (args[i].rfind("-", 0) == 0) return usage("unknown option '" + args[i] + "'");
        return compile(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    }
    return usage("unknown option '" + args[0] + "'");
}
