// levelc: compiles readable level text into the binary level file the game reads, prints a
// binary back as text, and checks a binary with the game's own reader.
//
//   levelc SOURCE.txt OUT.bin     compile (refused, exit 1, when the game would refuse the level)
//   levelc --decompile LEVEL.bin  print the text to stdout
//   levelc --check LEVEL.bin      "OK" (exit 0) or the refusal reason (exit 1)
//
// Depends on: LevelSource, LevelBuilder, Level (board/), the engine's autorelease pool.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "board/grid/Level.h"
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

int usage() {
    std::fprintf(stderr, "usage: levelc SOURCE.txt OUT.bin | levelc --decompile LEVEL.bin | levelc --check LEVEL.bin\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const std::string a = argv[1], b = argv[2];
    if (a == "--decompile" || a == "--check") {
        std::vector<unsigned char> bytes;
        if (!readFile(b, &bytes)) {
            std::printf("%s: cannot be read\n", b.c_str());
            return 1;
        }
        if (a == "--check") {
            // The reader logs its one refusal line; here only the verdict is printed.
            engine::logSetLevel(engine::LogLevel::Error);
            const std::string why = gameVerdict(bytes, levelNumberOf(b));
            std::printf("%s\n", why.empty() ? "OK" : why.c_str());
            return why.empty() ? 0 : 1;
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
    if (a.rfind("--", 0) == 0) return usage();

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
