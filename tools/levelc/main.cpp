// levelc: compiles readable level text into the binary level file the game reads, prints a
// binary back as text, and checks a binary with the game's own reader.
//
//   levelc SOURCE.txt OUT.bin     compile (refused, exit 1, when the game would refuse the level)
//   levelc --decompile LEVEL.bin  print the text to stdout
//   levelc --check LEVEL.bin|SOURCE.txt
//                                 "OK" (exit 0), or the game's refusal or every breach of the
//                                 playability rules (LevelRules), each naming the file, the line
//                                 and the rule (exit 1)
//
// Depends on: LevelSource, LevelRules, LevelBuilder, Level (board/), the engine's autorelease pool.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "LevelRules.h"
#include "LevelSource.h"
#include "board/Level.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "quillCore/InputStream.h"

namespace {

bool readFile(const std::string& path, std::vector<unsigned char>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The number in a file name "level_N.bin" / "level_N.txt", or 0.
int levelNumberOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    int n = 0;
    if (std::sscanf(base.c_str(), "level_%d", &n) == 1 && n > 0) return n;
    return 0;
}

// The game's verdict on the bytes: empty when it loads, else the reason.
std::string gameVerdict(const std::vector<unsigned char>& bytes, int number) {
    engine::AutoreleasePool pool;
    qc::InputStream in = qc::InputStream::fromBytes(bytes);
    Level level;
    if (level.initWithLevelNumber(number, in)) return "";
    return level.getRefusal().empty() ? "refused" : level.getRefusal();
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// --check: a source text is parsed as the compiler does; a binary is decompiled and the rules
// name the lines of that text (what --decompile prints). Breaches go to stdout, one a line.
int checkCommand(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readFile(path, &bytes)) {
        std::printf("%s: cannot be read\n", path.c_str());
        return 1;
    }
    engine::logSetLevel(engine::LogLevel::Error);
    const bool isText = endsWith(path, ".txt");
    LevelBuilder level;
    LevelSource::Lines lines;
    std::string why;
    if (isText) {
        if (!LevelSource::parse(std::string(bytes.begin(), bytes.end()), &level, &why, &lines)) {
            std::printf("%s: %s\n", path.c_str(), why.c_str());
            return 1;
        }
        bytes = level.toBytes();
    }
    why = gameVerdict(bytes, levelNumberOf(path));
    if (!why.empty()) {
        std::printf("%s: the game refuses it: %s\n", path.c_str(), why.c_str());
        return 1;
    }
    if (!isText) {
        LevelBuilder read;
        if (!LevelBuilder::fromBytes(bytes, &read, &why) ||
            !LevelSource::parse(LevelSource::print(read), &level, &why, &lines)) {
            std::printf("%s: %s\n", path.c_str(), why.c_str());
            return 1;
        }
    }
    const std::vector<LevelRules::Breach> breaches = LevelRules::check(level, lines);
    for (const LevelRules::Breach& b : breaches) {
        if (isText) std::printf("%s:%d: [%s] %s\n", path.c_str(), b.line, b.rule.c_str(), b.text.c_str());
        else std::printf("%s: decompiled line %d: [%s] %s\n", path.c_str(), b.line, b.rule.c_str(), b.text.c_str());
    }
    if (breaches.empty()) std::printf("OK\n");
    return breaches.empty() ? 0 : 1;
}

const char* const kUsage =
    "usage: levelc SOURCE.txt OUT.bin | levelc --decompile LEVEL.bin | levelc --check LEVEL.bin|SOURCE.txt\n";

int usage(const std::string& problem) {
    std::fprintf(stderr, "levelc: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    if (argc != 3) return usage("expected two arguments, got " + std::to_string(argc - 1));
    const std::string a = argv[1], b = argv[2];
    if (a == "--check") return checkCommand(b);
    if (a == "--decompile") {
        std::vector<unsigned char> bytes;
        if (!readFile(b, &bytes)) {
            std::printf("%s: cannot be read\n", b.c_str());
            return 1;
        }
        LevelBuilder level;
        std::string why;
        if (!LevelBuilder::fromBytes(bytes, &level, &why)) {
            std::fprintf(stderr, "%s: %s\n", b.c_str(), why.c_str());
            return 1;
        }
        std::fputs(LevelSource::print(level).c_str(), stdout);
        return 0;
    }
    if (a.rfind("--", 0) == 0) return usage("unknown option '" + a + "'");

    std::ifstream in(a);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", a.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    LevelBuilder level;
    std::string why;
    if (!LevelSource::parse(text.str(), &level, &why)) {
        std::fprintf(stderr, "%s: %s\n", a.c_str(), why.c_str());
        return 1;
    }
    const std::vector<unsigned char> bytes = level.toBytes();
    engine::logSetLevel(engine::LogLevel::Error);
    why = gameVerdict(bytes, levelNumberOf(a));
    if (!why.empty()) {
        std::fprintf(stderr, "%s: the game would refuse it: %s\n", a.c_str(), why.c_str());
        return 1;
    }
    if (!level.writeFile(b)) {
        std::fprintf(stderr, "%s: cannot be written\n", b.c_str());
        return 1;
    }
    return 0;
}
