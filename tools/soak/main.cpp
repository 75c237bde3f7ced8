// lanternfall-soak: the level bot plays every content level many times with the board invariants
// (play/debug/BoardInvariants) checked after every frame and once more when each game has been
// torn down. Meant for the sanitizer build, where a memory fault stops it at once.
//
//   lanternfall-soak [--data DIR] [--games G] [--seed S] [--levels N,N,...]
//
// Games alternate between the greedy and the random policy, on seeds S, S+1, ... . Exit status:
// 0 every invariant held, 1 bad command line, 2 a level could not be played, 3 an invariant broke
// (each break is printed with its level, seed and frame).
//
// Depends on: lf_sim (SimWorld, the bot), BoardInvariants, the engine's scheduler.

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "SimBot.h"
#include "SimGame.h"
#include "board/Board.h"
#include "board/Level.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "play/HeadlessPlayLayer.h"
#include "play/LevelController.h"
#include "play/debug/BoardInvariants.h"

namespace {

const char* const kUsage = "usage: lanternfall-soak [--data DIR] [--games G] [--seed S] [--levels N,N,...]\n";
constexpr size_t kMaxReports = 20;

bool parseLong(const char* text, long lo, long hi, long* out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool parseLevels(const std::string& text, std::vector<int>* out) {
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        long n = 0;
        if (!parseLong(text.substr(at, comma - at).c_str(), 1, 100000, &n)) return false;
        out->push_back(static_cast<int>(n));
        at = comma + 1;
    }
    return !out->empty();
}

std::vector<int> contentLevels(const std::string& data) {
    std::vector<int> levels;
    if (DIR* d = opendir((data + "/export").c_str())) {
        while (dirent* e = readdir(d)) {
            int n = 0;
            char tail[8] = {};
            if (std::sscanf(e->d_name, "level_%d.%3s", &n, tail) == 2 && std::string(tail) == "bin") levels.push_back(n);
        }
        closedir(d);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The play layer of the game running in the world's scene, if any.
LevelController* runningController(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<HeadlessPlayLayer*>(child)) return layer->getLevelController();
    return nullptr;
}

struct Soak {
    BoardInvariants invariants;
    std::vector<engine::RefPtr<Board>> boards; // of the game running, kept to see them go
    unsigned long frames = 0;
    int level = 0;
    long seed = 0;

    // A break usually stands for many frames: each is listed once, with its first frame and how
    // many frames it was seen in.
    struct Break {
        std::string where; // level, seed, first frame
        long frames = 0;
    };
    std::map<std::string, Break> breaks;

    void report(const std::string& what) {
        const std::string key = "level " + std::to_string(level) + " seed " + std::to_string(seed) + ": " + what;
        Break& b = breaks[key];
        if (b.frames++ == 0) b.where = "frame " + std::to_string(frames);
    }

    void afterFrame(engine::Scene* scene) {
        ++frames;
        LevelController* controller = runningController(scene);
        if (!controller || !controller->level) return;
        Level& lv = *controller->level;
        for (int slot = 0; slot < Level::kMaxBoards; ++slot) {
            Board* b = lv.getBoard(slot);
            if (b && std::none_of(boards.begin(), boards.end(), [b](const auto& held) { return held.get() == b; }))
                boards.emplace_back(b);
        }
        for (const std::string& broken : invariants.checkFrame(lv, sim::kFrame)) report(broken);
    }
};

} // namespace

int main(int argc, char** argv) {
    std::string data;
    if (const char* env = std::getenv("LANTERNFALL_RESOURCES")) data = env;
    if (data.empty()) data = LANTERNFALL_RESOURCES;
    long games = 20, seed = 1;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const bool known = a == "--data" || a == "--games" || a == "--seed" || a == "--levels";
        if (!known || i + 1 >= argc) {
            std::fprintf(stderr, "lanternfall-soak: %s '%s'\n%s", known ? "no value for" : "unknown option", a.c_str(), kUsage);
            return 1;
        }
        const char* v = argv[++i];
        bool ok = true;
        if (a == "--data") data = v;
        else if (a == "--games") ok = parseLong(v, 1, 100000, &games);
        else if (a == "--seed") ok = parseLong(v, 0, LONG_MAX / 2, &seed);
        else ok = parseLevels(v, &levels);
        if (!ok) {
            std::fprintf(stderr, "lanternfall-soak: bad value '%s' for %s\n%s", v, a.c_str(), kUsage);
            return 1;
        }
    }
    if (levels.empty()) levels = contentLevels(data);
    if (levels.empty()) {
        std::fprintf(stderr, "lanternfall-soak: no level files in %s/export\n", data.c_str());
        return 2;
    }

    engine::logSetLevel(engine::LogLevel::Error);
    sim::SimWorld world(data);
    Soak soak;
    int scheduleKey = 0;
    // Lowest priority first: the check sees the state the previous frame left, before anything of
    // this frame has run.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(&scheduleKey, INT_MIN, false, [&](float) {
        soak.afterFrame(world.scene());
    });
    long totalGames = 0, wins = 0;
    for (int level : levels) {
        sim::LevelSource source;
        std::string error;
        if (!sim::parseLevelArgument(std::to_string(level), &source, &error)) {
            std::fprintf(stderr, "lanternfall-soak: level %d: %s\n", level, error.c_str());
            return 2;
        }
        sim::BotTally tally;
        for (long g = 0; g < games; ++g) {
            soak.level = level;
            soak.seed = seed + g;
            soak.invariants.reset();
            soak.boards.clear();
            const sim::BotPolicy policy = g % 2 == 0 ? sim::BotPolicy::Greedy : sim::BotPolicy::Random;
            if (!sim::playGame(world, source, seed + g, policy, &tally, &error)) {
                std::fprintf(stderr, "lanternfall-soak: level %d seed %ld: %s\n", level, seed + g, error.c_str());
                return 2;
            }
            world.step(); // the pools drain what the game left
            for (const std::string& broken : BoardInvariants::checkTornDown(world.scene(), soak.boards))
                soak.report("after the level: " + broken);
            soak.boards.clear();
        }
        totalGames += tally.games;
        wins += tally.wins;
        std::printf("level %3d: %ld games, %d won, %d timeouts, %d unsettled ends\n", level, games, tally.wins,
                    tally.timeouts, tally.unsettled);
        std::fflush(stdout);
    }
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&scheduleKey);
    std::printf("soak: %zu levels, %ld games (%ld won), %lu frames checked, %zu invariant breaks\n", levels.size(),
                totalGames, wins, soak.frames, soak.breaks.size());
    size_t listed = 0;
    for (const auto& [what, b] : soak.breaks) {
        if (++listed > kMaxReports) {
            std::printf("  (%zu more not listed)\n", soak.breaks.size() - kMaxReports);
            break;
        }
        std::printf("  %s (from %s, %ld frames)\n", what.c_str(), b.where.c_str(), b.frames);
    }
    return soak.breaks.empty() ? 0 : 3;
}
