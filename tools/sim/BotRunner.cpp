// BotRunner: the in-process loop, the worker processes and their pipes; see BotRunner.h.

#include "BotRunner.h"
#include "PipeIO.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/GameClock.h"

namespace sim {

namespace {

constexpr int32_t kNoMoreWork = -1;
// Games handed to a worker ahead, so that it never waits for the parent between two.
constexpr int kAhead = 2;

// What a worker sends back for game k: its tally alone, or the reason it could not be played.
struct GameReport {
    int32_t game = 0;
    int32_t ok = 0;
    BotTally tally;
    char error[512] = {0};
};
static_assert(std::is_trivially_copyable<GameReport>::value, "reports go through a pipe as bytes");

// Every count is a sum, so the order in which games arrive does not change the result. A field
// added to BotTally must be summed here too; the size check is the reminder.
// stateHashes is left out on purpose: it chains the games in their order for the golden replays,
// which play one game after another; the bot does not report it, and arriving games have no order.
static_assert(sizeof(BotTally) == 80, "BotTally changed: sum the new field in addTally");
void addTally(BotTally* into, const BotTally& game) {
    into->games += game.games;
    into->wins += game.wins;
    into->movesUsed += game.movesUsed;
    into->score += game.score;
    into->movesLeft += game.movesLeft;
    for (size_t s = 0; s < into->stars.size(); ++s) into->stars[s] += game.stars[s];
    into->timeouts += game.timeouts;
    into->unsettled += game.unsettled;
    into->noSwapEnds += game.noSwapEnds;
    into->seconds += game.seconds;
}

bool runHere(const BotRunOptions& o, BotRun* run, std::string* error) {
    SimWorld world(o.resources);
    world.playForResultsOnly();
    for (long g = 0; g < o.games; ++g)
        if (!playGame(world, o.source, o.seed + g, o.policy, &run->tally, error)) return false;
    return true;
}

[[noreturn]] void workerMain(int commands, int results, const BotRunOptions& o) {
    {
        SimWorld world(o.resources);
        world.playForResultsOnly();
        for (;;) {
            int32_t game = 0;
            if (!readFull(commands, &game, sizeof game) || game == kNoMoreWork) break;
            GameReport report;
            report.game = game;
            std::string why;
            report.ok = playGame(world, o.source, o.seed + game, o.policy, &report.tally, &why) ? 1 : 0;
            if (!report.ok) std::snprintf(report.error, sizeof report.error, "%s", why.c_str());
            if (!writeFull(results, &report, sizeof report)) break;
        }
    }
    // The parent owns stdout and the report; nothing of it is flushed twice.
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int commands = -1, results = -1;
    int pending = 0;
};

} // namespace

int availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

bool runBotGames(const BotRunOptions& o, BotRun* run, std::string* error) {
    *run = BotRun();
    const int64_t began = engine::GameClock::nowMicros();
    const int jobs = static_cast<int>(std::max<long>(1, std::min<long>(o.jobs, o.games)));
    run->jobs = jobs;
    if (jobs == 1) {
        const bool ok = runHere(o, run, error);
        run->wallSeconds = static_cast<double>(engine::GameClock::nowMicros() - began) / 1e6;
        return ok;
    }

    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    bool ok = true;
    for (Worker& w : workers) {
        int down[2], up[2];
        if (pipe(down) != 0) {
            *error = "cannot make the worker pipes";
            ok = false;
            break;
        }
        if (pipe(up) != 0) {
            close(down[0]);
            close(down[1]);
            *error = "cannot make the worker pipes";
            ok = false;
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
            *error = "cannot start a worker process";
            ok = false;
            break;
        }
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            // A worker only needs its own two ends.
            for (const Worker& other : workers)
                if (other.pid > 0) {
                    close(other.commands);
                    close(other.results);
                }
            workerMain(down[0], up[1], o);
        }
        close(down[0]);
        close(up[1]);
        w.pid = pid;
        w.commands = down[1];
        w.results = up[0];
    }

    // A worker that died must not take the parent with it through a write to its pipe.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);

    // Games are handed out in order; once game f has failed only earlier ones are still played,
    // so the error reported is the one a single job would have stopped at.
    long next = 0, firstFailed = o.games;
    std::string failure;
    auto feed = [&](Worker& w) {
        int32_t item = kNoMoreWork;
        if (next < std::min(o.games, firstFailed)) item = static_cast<int32_t>(next++);
        if (item != kNoMoreWork) ++w.pending;
        if (!writeFull(w.commands, &item, sizeof item) && item != kNoMoreWork) {
            --w.pending;
            --next;  // not taken; another worker gets it
        }
    };
    if (ok)
        for (Worker& w : workers)
            if (w.pid > 0)
                for (int a = 0; a < kAhead; ++a) feed(w);

    while (ok) {
        std::vector<pollfd> fds;
        std::vector<size_t> busy;
        for (size_t i = 0; i < workers.size(); ++i)
            if (workers[i].pending > 0) {
                fds.push_back({workers[i].results, POLLIN, 0});
                busy.push_back(i);
            }
        if (fds.empty()) break;
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            *error = "waiting for the workers failed";
            ok = false;
            break;
        }
        for (size_t f = 0; f < fds.size() && ok; ++f) {
            if (!(fds[f].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[busy[f]];
            GameReport report;
            if (!readFull(w.results, &report, sizeof report)) {
                *error = "a worker process ended before its games were played";
                ok = false;
                break;
            }
            --w.pending;
            if (report.ok) {
                addTally(&run->tally, report.tally);
            } else if (report.game < firstFailed) {
                firstFailed = report.game;
                report.error[sizeof report.error - 1] = '\0';
                failure = report.error;
            }
            feed(w);
        }
    }
    for (Worker& w : workers) {
        if (w.pid <= 0) continue;
        close(w.commands);
        close(w.results);
        if (!ok) kill(w.pid, SIGTERM);
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    sigaction(SIGPIPE, &previous, nullptr);
    run->wallSeconds = static_cast<double>(engine::GameClock::nowMicros() - began) / 1e6;
    if (!ok) return false;
    if (firstFailed < o.games) {
        *error = failure;
        return false;
    }
    return true;
}

} // namespace sim
