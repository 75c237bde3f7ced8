// lanternfall-fuzz: a bounded mutation loop over the level files in <resources>/export/. Every
// mutant must either load or be refused with exactly one log line; a loaded mutant must have
// consistent boards and links and must survive being set up (initBoard, signposts). Run it in the
// sanitizer build: a read outside the data stops it there.
//
//   lanternfall-fuzz [--iterations N] [--seed S] [--resources DIR]
//
// Exit status 0 when every mutant passed, 1 on the first failure (the mutant is written to
// ./fuzz-failure.bin), 2 on bad arguments or when no level file is found.
//
// Depends on: Level, Board, TestEnvironment (a headless engine with a running scene).

#include <dirent.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Level.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "quillCore/InputStream.h"
#include "support/TestEnvironment.h"

namespace {

using Bytes = std::vector<unsigned char>;

bool readFile(const std::string& path, Bytes* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out->empty();
}

long draw(long n) { return n > 0 ? lrand48() % n : 0; }

// Counts, ids and positions live in 16-bit words; these values sit on and around their limits.
const int kInteresting[] = {0, 1, -1, 2, 5, 6, 8, 9, 10, 100, 201, 204, 214, 280, 290, 2907, 32767, -32768};

void put16(Bytes& b, size_t at, int v) {
    if (at + 1 >= b.size()) return;
    b[at] = static_cast<unsigned char>((v >> 8) & 0xff);
    b[at + 1] = static_cast<unsigned char>(v & 0xff);
}

Bytes mutate(const Bytes& seed) {
    Bytes b = seed;
    const int rounds = 1 + static_cast<int>(draw(4));
    for (int r = 0; r < rounds && !b.empty(); ++r) {
        const size_t at = static_cast<size_t>(draw(static_cast<long>(b.size())));
        switch (draw(6)) {
        case 0: b[at] ^= static_cast<unsigned char>(1u << draw(8)); break;
        case 1: b[at] = static_cast<unsigned char>(draw(256)); break;
        case 2: put16(b, at & ~static_cast<size_t>(1), kInteresting[draw(sizeof kInteresting / sizeof *kInteresting)]); break;
        case 3: b.resize(at); break;
        case 4: b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(std::min(b.size(), at + 1 + draw(12)))); break;
        default: b.insert(b.begin() + static_cast<long>(at), static_cast<size_t>(1 + draw(12)), static_cast<unsigned char>(draw(256))); break;
        }
    }
    return b;
}

// Empty when the mutant passed, else what went wrong.
std::string check(const Bytes& bytes, int number, bool* wasLoaded) {
    engine::AutoreleasePool pool;
    qc::InputStream in = qc::InputStream::fromBytes(bytes);
    Level level;
    engine::logStartCapture();
    const bool loaded = level.initWithLevelNumber(number, in);
    const std::vector<std::string> log = engine::logStopCapture();
    *wasLoaded = loaded;
    if (!loaded) return log.size() == 1 ? "" : "refused with " + std::to_string(log.size()) + " log lines";
    if (level.getStartSlot() < 0 || !level.getBoard(level.getStartSlot())) return "loaded without a board id 0";
    for (int id = 0; id < Level::kMaxBoards; ++id) {
        const int slot = level.boardSlotById[id];
        if (slot >= 0 && (!level.getBoard(slot) || level.getBoard(slot)->boardId != id)) return "board id map is wrong";
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (int slot = 0; slot < Level::kMaxBoards; ++slot) {
        Board* board = level.getBoard(slot);
        if (!board) continue;
        for (auto& row : board->cells)
            for (CellInfo& cell : row)
                for (CellInfo* end : {cell.linkTo, cell.linkFrom}) {
                    if (!end) continue;
                    Board* other = level.getBoard(end->boardSlot);
                    if (!other || end < &other->cells[0][0] || end > &other->cells[8][8]) return "link leaves the level";
                }
        scene->addChild(board);
        board->initBoard(nullptr, nullptr);
        board->initSignpost();
        board->drawBGCoverImage();
    }
    for (int slot = 0; slot < Level::kMaxBoards; ++slot)
        if (Board* board = level.getBoard(slot)) board->removeFromParent();
    return "";
}

} // namespace

int main(int argc, char** argv) {
    long iterations = 20000;
    long seed = 1;
    std::string resources;
    if (const char* env = std::getenv("LANTERNFALL_RESOURCES")) resources = env;
    if (resources.empty()) resources = LANTERNFALL_RESOURCES;
    const char* const usage = "usage: lanternfall-fuzz [--iterations N] [--seed S] [--resources DIR]\n";
    // A whole number within [lo, hi], or the run stops: "abc" must not quietly become the default.
    auto number = [](const char* text, long lo, long hi, long* out) {
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(text, &end, 10);
        if (end == text || *end != '\0' || errno != 0 || v < lo || v > hi) return false;
        *out = v;
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a != "--iterations" && a != "--seed" && a != "--resources") {
            std::fprintf(stderr, "lanternfall-fuzz: unknown option '%s'\n%s", a.c_str(), usage);
            return 2;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "lanternfall-fuzz: %s needs a value\n%s", a.c_str(), usage);
            return 2;
        }
        const char* value = argv[++i];
        bool ok = true;
        if (a == "--iterations") ok = number(value, 1, 100000000, &iterations);
        else if (a == "--seed") ok = number(value, LONG_MIN, LONG_MAX, &seed);
        else resources = value;
        if (!ok) {
            std::fprintf(stderr, "lanternfall-fuzz: bad value '%s' for %s\n%s", value, a.c_str(), usage);
            return 2;
        }
    }

    std::vector<std::pair<int, Bytes>> seeds;
    const std::string exportDir = resources + "/export";
    if (DIR* d = opendir(exportDir.c_str())) {
        while (dirent* e = readdir(d)) {
            int n = 0;
            char tail[8] = {};
            if (std::sscanf(e->d_name, "level_%d.%3s", &n, tail) != 2 || std::string(tail) != "bin") continue;
            Bytes bytes;
            if (readFile(exportDir + "/" + e->d_name, &bytes)) seeds.emplace_back(n, bytes);
        }
        closedir(d);
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "lanternfall-fuzz: no level files in %s\n", exportDir.c_str());
        return 2;
    }

    lftest::TestEnvironment env(resources);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::logSetLevel(engine::LogLevel::Error);
    srand48(seed);
    long loaded = 0;
    for (long i = 0; i < iterations; ++i) {
        const auto& [number, original] = seeds[static_cast<size_t>(i) % seeds.size()];
        const Bytes mutant = mutate(original);
        bool wasLoaded = false;
        const std::string failure = check(mutant, number, &wasLoaded);
        if (!failure.empty()) {
            std::fprintf(stderr, "lanternfall-fuzz: iteration %ld (level %d): %s\n", i, number, failure.c_str());
            std::ofstream("fuzz-failure.bin", std::ios::binary).write(reinterpret_cast<const char*>(mutant.data()),
                                                                      static_cast<std::streamsize>(mutant.size()));
            return 1;
        }
        // One frame lets the autorelease pool and the scene settle between mutants.
        engine::Director::getInstance()->mainLoop(1.f / 60.f);
        if (wasLoaded) ++loaded;
    }
    std::printf("lanternfall-fuzz: %ld mutants of %zu levels: %ld loaded, %ld refused, none failed\n", iterations,
                seeds.size(), loaded, iterations - loaded);
    return 0;
}
