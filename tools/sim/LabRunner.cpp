// LabRunner: the work list, the shard cut, the worker processes and their pipes.

#include "LabRunner.h"
#include "PipeIO.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <vector>

#include "SimBot.h"
#include "SimGame.h"
#include "board/grid/Level.h"
#include "engine/GameClock.h"
#include "progress/LevelManager.h"
#include "progress/rundata/RunDataTables.h"
#include "quillCore/EditorDataManager.h"
#include "progress/Tools.h"

namespace sim {

namespace {

// Indexed by persona number, so the order must match kPersonaNames: greedy, cautious, random.
constexpr BotPolicy kPolicies[kPersonaCount] = {BotPolicy::Greedy, BotPolicy::Cautious, BotPolicy::Random};
// Work items are indexes from 0 up, so a negative number can never be mistaken for one.
constexpr int32_t kNoMoreWork = -1;
// Pairs handed to a worker ahead, so that it never waits for the parent between two.
constexpr int kAhead = 2;

// Looks only for a regular file and does not open it; a level whose file is there but does not
// load shows up later, when playGame fails.
bool levelFileExists(const std::string& resources, int level) {
    struct stat st {};
    const std::string path = resources + "/export/level_" + std::to_string(level) + ".bin";
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One pair (level, k), every persona: the three results, or one with persona -1 when the level
// cannot be played.
struct PairResult {
    // The struct crosses the pipe as raw bytes, so LabGame may hold plain values only: a string or
    // a pointer would mean nothing in the parent.
    LabGame games[kPersonaCount];
};

// Every persona plays on the same seed + k, one after another in the worker's single world. A
// failure marks only that persona's slot and the others are still tried.
PairResult playPair(SimWorld& world, int level, int k, long seed) {
    PairResult out;
    int budget = 0;
    bool hard = false;
    // The level is loaded once more just for its budget and hard flag, and the copy is deleted
    // here. When it does not load both keep their defaults.
    if (Level* loaded = LevelManager::getInstance()->getLevel(level)) {
        budget = loaded->moveCount;
        hard = loaded->hardMode;
        delete loaded;
    }
    LevelSource source;
    source.number = level;
    source.name = std::to_string(level);
    for (int p = 0; p < kPersonaCount; ++p) {
        LabGame& g = out.games[p];
        g.level = level;
        g.persona = p;
        g.game = k;
        g.hard = hard;
        g.budget = budget;
        // A fresh tally for each persona, so that its sums are the figures of this one game.
        BotTally tally;
        std::string error;
        const int64_t began = engine::GameClock::nowMicros();
        if (!playGame(world, source, seed + k, kPolicies[p], &tally, &error)) {
            // The level number set above stays in the slot; the parent needs it to know which
            // level to drop.
            g.persona = -1;
            continue;
        }
        g.micros = engine::GameClock::nowMicros() - began;
        g.won = tally.wins > 0;
        g.movesUsed = static_cast<int>(tally.movesUsed);
        g.movesLeft = static_cast<int>(tally.movesLeft);
        g.score = static_cast<int>(tally.score);
        // The tally counts games by stars and holds one game, so the index of its non-zero entry
        // is the star count: {0, 0, 1, 0} gives 2.
        for (int s = 0; s < 4; ++s)
            if (tally.stars[static_cast<size_t>(s)] > 0) g.stars = s;
        g.timeout = tally.timeouts > 0;
        g.unsettled = tally.unsettled > 0;
        g.noSwap = tally.noSwapEnds > 0;
    }
    return out;
}

// Plays items until the parent says there are no more or the command pipe closes. An item numbers
// a pair in the whole list: with 200 games per level, item 450 is levels[2] and k = 50.
[[noreturn]] void workerMain(int commands, int results, const std::vector<int>& levels, const LabOptions& o) {
    {
        // The inner block destroys the world before _exit, which runs no destructors.
        SimWorld world(o.resources);
        world.playForResultsOnly();
        for (;;) {
            int32_t item = 0;
            if (!readFull(commands, &item, sizeof item) || item == kNoMoreWork) break;
            const int level = levels[static_cast<size_t>(item / o.games)];
            const PairResult result = playPair(world, level, item % o.games, o.seed);
            if (!writeFull(results, &result, sizeof result)) break;
        }
    }
    // The parent owns stdout and the report; nothing of it is flushed twice.
    _exit(0);
}

// The hard levels of the content's hard-level table. The workers play without the data tables, as
// the bot does (so a lab game and a bot game of the same seed are the same game), which leaves
// the level reader's hard flag false there; the report takes the flag from the table instead.
// Read in the parent once the workers are done, and put away again.
std::vector<int> hardLevelsOf(const std::string& resources) {
    // Stays empty when the table cannot be read; the report then keeps the flags the games
    // brought.
    std::vector<int> out;
    auto* tables = qc::EditorDataManager::getInstance();
    if (tables->initGameDataWithFile(resources + "/gamedata.bin")) {
        for (const auto& piece : Tools::componentsSeparatedByString(tables->getString(quill::kTableHardLevels, 0, 0), ","))
            out.push_back(std::atoi(piece.c_str()));
    }
    qc::EditorDataManager::destroyInstance();
    return out;
}

// pending counts items sent but not yet reported; the parent listens only to workers where it is
// above 0.
struct Worker {
    pid_t pid = -1;
    int commands = -1, results = -1;
    int pending = 0;
};

} // namespace

bool runLab(const LabOptions& o, LabReport* report, std::string* error,
            const std::function<void(long, long)>& progress) {
    LabReport r;
    r.firstLevel = o.firstLevel;
    r.lastLevel = o.lastLevel;
    r.games = o.games;
    r.seed = o.seed;
    r.shard = o.shard;
    r.shards = o.shards;
    r.jobs = o.jobs;
    std::vector<int> levels;
    for (int n = o.firstLevel; n <= o.lastLevel; ++n) {
        if (levelFileExists(o.resources, n)) {
            levels.push_back(n);
        } else {
            r.missing.push_back(n);
        }
    }
    if (!r.missing.empty())
        std::fprintf(stderr, "lanternfall-sim lab: %zu level(s) of %d..%d have no level file and are skipped\n",
                     r.missing.size(), o.firstLevel, o.lastLevel);

    const long total = static_cast<long>(levels.size()) * o.games;
    // Neighbouring shards share a bound, so no pair is lost or played twice even when the division
    // is uneven: 10 pairs in 3 shards give 0..3, 3..6 and 6..10, the end excluded.
    const long from = total * (o.shard - 1) / o.shards, to = total * o.shard / o.shards;
    const long pairs = to - from;
    const int64_t began = engine::GameClock::nowMicros();
    // No more workers than pairs, but still one for an empty shard.
    const int jobs = static_cast<int>(std::min<long>(o.jobs, std::max<long>(pairs, 1)));

    // fork copies unwritten stdio buffers, so text left in them could be printed again by a child.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    for (Worker& w : workers) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) {
            *error = "cannot make the worker pipes";
            return false;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            *error = "cannot start a worker process";
            return false;
        }
        if (pid == 0) {
            // If the worker kept this write end, it would never see its own command pipe close
            // when the parent goes away.
            close(down[1]);
            close(up[0]);
            // A worker only needs its own two ends.
            for (const Worker& other : workers)
                if (other.pid > 0) {
                    close(other.commands);
                    close(other.results);
                }
            workerMain(down[0], up[1], levels, o);
        }
        // With the parent's copy of the result write end closed, a worker's death reads as end of
        // file instead of a wait without end.
        close(down[0]);
        close(up[1]);
        w.pid = pid;
        w.commands = down[1];
        w.results = up[0];
    }

    // Writing to an ended worker must fail, not kill the parent. This happens in normal runs too:
    // a worker leaves at the first kNoMoreWork and may be sent a second.
    signal(SIGPIPE, SIG_IGN);
    long next = from, done = 0;
    std::vector<char> failed(levels.size(), 0);
    // A failed write needs no handling here: the item stays pending, so the parent goes on to read
    // that worker's results, meets the closed pipe and stops the run.
    auto feed = [&](Worker& w) {
        const int32_t item = next < to ? static_cast<int32_t>(next++) : kNoMoreWork;
        if (item != kNoMoreWork) ++w.pending;
        writeFull(w.commands, &item, sizeof item);
    };
    for (Worker& w : workers)
        for (int a = 0; a < kAhead; ++a) feed(w);

    bool ok = true;
    while (done < pairs && ok) {
        // Only workers with work out: one told there is no more has ended, its pipe closed.
        std::vector<pollfd> fds;
        // Idle workers are left out of fds, so busy maps a position there back to the worker's
        // index.
        std::vector<size_t> busy;
        for (size_t i = 0; i < workers.size(); ++i)
            if (workers[i].pending > 0) {
                fds.push_back({workers[i].results, POLLIN, 0});
                busy.push_back(i);
            }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            *error = "waiting for the workers failed";
            ok = false;
            break;
        }
        for (size_t f = 0; f < fds.size(); ++f) {
            // A hang-up or error also goes on to the read, which first delivers results still in
            // the pipe and fails once they are used up.
            if (!(fds[f].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[busy[f]];
            PairResult result;
            if (!readFull(w.results, &result, sizeof result)) {
                *error = "a worker process ended before its work was done";
                ok = false;
                break;
            }
            --w.pending;
            ++done;
            for (const LabGame& g : result.games) {
                if (g.persona < 0) {
                    for (size_t l = 0; l < levels.size(); ++l)
                        if (levels[l] == g.level) failed[l] = 1;
                    continue;
                }
                r.add(g);
            }
            feed(w);
            // Counts pairs of this shard, each covering all personas.
            if (progress) progress(done, pairs);
        }
    }
    for (Worker& w : workers) {
        close(w.commands);
        close(w.results);
        int status = 0;
        // After a failure the other workers may still have games queued; the signal spares the
        // wait for them.
        if (!ok) kill(w.pid, SIGTERM);
        waitpid(w.pid, &status, 0);
    }
    if (!ok) return false;
    // One failed game removes the whole level, results of other personas and games included. Done
    // after the last result, since a later add could bring the level back.
    for (size_t l = 0; l < levels.size(); ++l) {
        if (!failed[l]) continue;
        std::fprintf(stderr, "lanternfall-sim lab: level %d cannot be loaded or started; left out\n", levels[l]);
        r.levels.erase(levels[l]);
        r.missing.push_back(levels[l]);
    }
    // Failed levels were appended behind those without a file, so the list needs sorting again.
    std::sort(r.missing.begin(), r.missing.end());
    const std::vector<int> hard = hardLevelsOf(o.resources);
    for (auto& [n, level] : r.levels)
        level.hard = level.hard || std::find(hard.begin(), hard.end(), n) != hard.end();
    r.wallSeconds = static_cast<double>(engine::GameClock::nowMicros() - began) / 1e6;
    *report = r;
    return true;
}

} // namespace sim
