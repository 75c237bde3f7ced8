// lanternfall-sim: plays levels headless with the full rules at 1/60 s frames. Three commands:
//   run      one game with a given list of swaps, then the final state (text or JSON)
//   bot      many games by a simple player, with win rate, moves, score, stars and speed
//   resolve  given positions through the turn processing, with speed and clearing waves
//   lab      many games of a range of levels by three personas on all cores: a report per level
//            as JSON, a terminal table and an HTML page; shards of a lab and their merge
// The command line and the JSON are a contract (README.md); change them only compatibly.
// Exit status: 0 done, 1 bad command line or input file, 2 the level cannot be loaded or started.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "BotRunner.h"
#include "LabReport.h"
#include "LabRunner.h"
#include "SimBot.h"
#include "SimGame.h"
#include "SimResolve.h"
#include "engine/GameClock.h"
#include "engine/base/Log.h"
#include "play/LevelController.h"

namespace {

// Caps --games for both bot and lab. It also keeps the value small enough for the cast to int in
// labCommand.
constexpr long kMaxGames = 100000;
// Counts boards, not lines of the file, since resolveCommand skips blank lines before it compares
// against this.
constexpr size_t kMaxBoardLines = 1000000;
// Bounds --jobs in parseOptions and also the core count that botCommand falls back to when no
// --jobs was given.
constexpr long kMaxJobs = 256;

// Printed to stdout by --help and to stderr by usage(), so a change to an option in either parser
// has to be carried over here by hand.
const char* const kUsage =
    "usage: lanternfall-sim run --level PATH|N [--data DIR] [--seed S] [--swap R1,C1,R2,C2]...\n"
    "                          [--prop TYPE[,R,C[,R2,C2]]]... [--json]\n"
    "       lanternfall-sim bot --level PATH|N [--data DIR] [--games G] [--seed S] [--policy greedy|random|cautious] [--jobs N] [--json]\n"
    "       lanternfall-sim resolve --boards FILE [--data DIR] [--json]\n"
    "       lanternfall-sim lab --levels A..B [--games G] [--jobs N] [--json FILE] [--html FILE] [--shard K/N]\n"
    "                           [--seed S] [--data DIR]\n"
    "       lanternfall-sim lab merge FILES... --json OUT [--html FILE]\n";

// A bad command line: what is wrong, then the usage; exit status 1.
int usage(const std::string& problem) {
    // An empty problem prints the usage alone. The fixed status lets a caller end with "return
    // usage(...)", which is how labMerge, labCommand and main leave on a bad command line.
    if (!problem.empty()) std::fprintf(stderr, "lanternfall-sim: %s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return 1;
}

// Reads the whole text as one decimal number, and leaves *out untouched on failure. Null and empty
// text are refused first, because strtol would report an empty text as 0 with the end already at
// the terminator.
bool parseLong(const char* text, long* out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would otherwise make a good number fail.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // This also catches text without any digits: strtol then leaves end at the start, which is not
    // the terminator because empty text is already gone. "12x" stops at the x and is refused too.
    if (errno != 0 || *end != '\0') return false;
    *out = v;
    return true;
}

// Reads exactly four comma-separated numbers, so "3,4,3,5" becomes {3, 4, 3, 5}. *out is written
// only after the fourth number is accepted.
bool parseSwap(const char* text, sim::SwapRequest* out) {
    int v[4];
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(p, &end, 10);
        // The test end == p refuses a missing number, as in "1,,2,3", which strtol would otherwise
        // report as 0. The range only keeps the cast to int sound; it is wider than a 9 x 9 board
        // and admits negatives, so a cell off the board passes this parser.
        if (end == p || errno != 0 || n < -1000 || n > 1000) return false;
        v[i] = static_cast<int>(n);
        if (i < 3) {
            // The first three numbers must be followed directly by a comma and the fourth by the
            // end of the text, so both "1,2,3" and "1,2,3,4,5" are refused.
            if (*end != ',') return false;
            p = end + 1;
        } else if (*end != '\0') {
            return false;
        }
    }
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

// --data, else $LANTERNFALL_RESOURCES, else <exe>/../../Resources, else the build's own.
std::string resourceRoot(const std::string& given) {
    // A directory named on the command line is returned without a check that it exists. The
    // environment variable is treated the same way, except that an empty one counts as unset.
    if (!given.empty()) return given;
    if (const char* env = std::getenv("LANTERNFALL_RESOURCES"))
        if (*env) return env;
    // The error_code overloads report failure instead of throwing, so a system without
    // /proc/self/exe simply moves on to the fallback below.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The parent path drops the program's own name, then two levels are climbed:
        // /w/build/bin/sim looks for /w/Resources. The result is used only if that directory
        // exists.
        const std::filesystem::path beside = exe.parent_path() / ".." / ".." / "Resources";
        if (std::filesystem::is_directory(beside, ec)) return beside.lexically_normal().string();
    }
#ifdef LANTERNFALL_RESOURCES
    return LANTERNFALL_RESOURCES;
#else
    return "Resources";
#endif
}

// The argument is a start time taken from GameClock::nowMicros(), not a duration.
double secondsSince(int64_t micros) { return static_cast<double>(engine::GameClock::nowMicros() - micros) / 1e6; }

// What parseOptions gathers for run, bot and resolve; lab has its own sim::LabOptions. Swaps and
// props sit in separate lists, so actionIsProp must hold exactly one entry for each element of the
// two lists together, or runCommand would read past the end of one of them.
struct Options {
    std::string command;
    std::string level;
    std::string data;
    std::string boards;
    long seed = 1;
    long games = 1;
    long jobs = 0;  // 0: every core this process may use
    bool json = false;
    sim::BotPolicy policy = sim::BotPolicy::Greedy;
    std::vector<sim::SwapRequest> swaps;
    std::vector<sim::PropRequest> props;
    // The player's actions in command-line order: true a prop (next of `props`), false a swap.
    std::vector<bool> actionIsProp;
};

// False with what is wrong (the option and its value) when the command line is bad.
bool parseOptions(int argc, char** argv, Options* o, std::string* problem) {
    // The first argument must be the command, and options start at index 2. The lab command never
    // gets this far, since main sends it to labCommand before calling here.
    if (argc < 2) {
        *problem = "no command given";
        return false;
    }
    o->command = argv[1];
    if (o->command != "run" && o->command != "bot" && o->command != "resolve") {
        *problem = "unknown command '" + o->command + "'";
        return false;
    }
    // Returns false so that a caller can record the message and leave in one statement. It copies
    // its texts into *problem, which is why the callers below may pass c_str() of a temporary
    // string.
    auto bad = [&](const std::string& option, const char* value, const char* want) {
        *problem = "bad value '" + std::string(value) + "' for " + option + " (" + want + ")";
        return false;
    };
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Null when the option is the last argument; this is reported further down, once the
        // option is known to be one that takes a value.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // The one option here without a value, so it is handled before the value check and may
        // stand last. For lab, --json takes a file name instead.
        if (arg == "--json") {
            o->json = true;
            continue;
        }
        // Checked before the missing value, so that a misspelt option at the end of the line is
        // reported as unknown and not as lacking a value. A new option must be added both to this
        // list and to the chain below.
        const bool known = arg == "--level" || arg == "--data" || arg == "--boards" || arg == "--seed" ||
                           arg == "--games" || arg == "--jobs" || arg == "--policy" || arg == "--swap" || arg == "--prop";
        if (!known) {
            *problem = "unknown option '" + arg + "'";
            return false;
        }
        if (!value) {
            *problem = "option " + arg + " needs a value";
            return false;
        }
        // Steps over the value, so the loop does not read it as the next option.
        ++i;
        if (arg == "--level") o->level = value;
        else if (arg == "--data") o->data = value;
        else if (arg == "--boards") o->boards = value;
        else if (arg == "--seed") {
            if (!parseLong(value, &o->seed)) return bad(arg, value, "a whole number");
        } else if (arg == "--games") {
            // parseLong stores the number before the range is tested, so o->games can hold a
            // refused value; that is harmless because the false result makes main stop with the
            // usage.
            if (!parseLong(value, &o->games) || o->games < 1 || o->games > kMaxGames)
                return bad(arg, value, ("a whole number 1-" + std::to_string(kMaxGames)).c_str());
        } else if (arg == "--jobs") {
            if (!parseLong(value, &o->jobs) || o->jobs < 1 || o->jobs > kMaxJobs)
                return bad(arg, value, ("a whole number 1-" + std::to_string(kMaxJobs)).c_str());
        } else if (arg == "--policy") {
            if (std::strcmp(value, "greedy") == 0) o->policy = sim::BotPolicy::Greedy;
            else if (std::strcmp(value, "random") == 0) o->policy = sim::BotPolicy::Random;
            else if (std::strcmp(value, "cautious") == 0) o->policy = sim::BotPolicy::Cautious;
            else return bad(arg, value, "greedy, random or cautious");
        } else if (arg == "--swap") {
            sim::SwapRequest s;
            if (!parseSwap(value, &s)) return bad(arg, value, "R1,C1,R2,C2");
            o->swaps.push_back(s);
            // Pushed together with the swap, and likewise for a prop below. "--swap A --prop B
            // --swap C" gives false, true, false, with two swaps and one prop.
            o->actionIsProp.push_back(false);
        } else if (arg == "--prop") {
            sim::PropRequest p;
            if (!sim::parsePropRequest(value, &p)) return bad(arg, value, "TYPE[,R,C[,R2,C2]] with 0-2 one cell, 4 none, 5 two");
            o->props.push_back(p);
            o->actionIsProp.push_back(true);
        }
    }
    // resolve takes its positions from a file and needs no level, while run and bot need a level
    // and no boards. An empty string stands for an option that was not given.
    if (o->command == "resolve" ? o->boards.empty() : o->level.empty()) {
        *problem = o->command + (o->command == "resolve" ? " needs --boards FILE" : " needs --level PATH|N");
        return false;
    }
    return true;
}

// The game logs why a level is refused; that reason joins the one line the simulator prints.
bool loadAndStart(sim::SimGame& game, const sim::LevelSource& source, long seed, std::string* error) {
    // No return may come between start and stop of the capture, so the result is kept in ok first.
    // The && skips start() when load() has failed, leaving the load's reason in *error.
    engine::logStartCapture();
    const bool ok = game.load(source, seed, error) && game.start(error);
    const std::vector<std::string> lines = engine::logStopCapture();
    // The last captured line is taken as the reason. It is added only for a source that carries no
    // bytes of its own.
    if (!ok && source.bytes.empty() && !lines.empty()) *error += ": " + lines.back();
    return ok;
}

// Plays the actions in the order given, then prints the state. A lost game or a timeout still ends
// with status 0, since status 2 is kept for a level that cannot be read, loaded or started.
int runCommand(const Options& o) {
    sim::LevelSource source;
    std::string error;
    if (!sim::parseLevelArgument(o.level, &source, &error)) {
        std::fprintf(stderr, "lanternfall-sim: %s\n", error.c_str());
        return 2;
    }
    sim::SimWorld world(resourceRoot(o.data));
    world.playForResultsOnly();
    sim::SimGame game(world);
    if (!loadAndStart(game, source, o.seed, &error)) {
        std::fprintf(stderr, "lanternfall-sim: %s\n", error.c_str());
        return 2;
    }
    std::vector<sim::SwapOutcome> outcomes;
    std::vector<sim::PropOutcome> propOutcomes;
    size_t nextSwap = 0, nextProp = 0;
    // Each flag tells which list the next action comes from, and each list has its own index,
    // which merges the two back into command-line order.
    for (const bool isProp : o.actionIsProp) {
        // An action is made on a board at rest, so the effects of the one before must finish
        // first. Once the game is over the wait is skipped, but the remaining actions are still
        // passed on, so each one requested has an outcome.
        if (!game.over()) game.waitAtRest();
        if (isProp) propOutcomes.push_back(sim::useProp(game, o.props[nextProp++]));
        else outcomes.push_back(game.swap(o.swaps[nextSwap++]));
    }
    // The loop waits before an action and not after it, so the last action still has to settle
    // before the state is printed.
    if (!game.over()) game.waitAtRest();
    if (o.json) {
        // The null pointer marks a run for which no --prop was given, as distinct from one whose
        // props were all refused.
        std::printf("%s\n",
                    sim::stateJson(game, outcomes, o.props.empty() ? nullptr : &propOutcomes).c_str());
    } else {
        std::printf("%s", sim::stateText(game).c_str());
        LevelController* c = game.controller();
        std::printf("level %d seed %ld score %d movesLeft %d%s%s%s\n", game.levelNumber(), o.seed, c->score,
                    c->movesLeft, game.won() ? " won" : "", game.outOfMoves() ? " outOfMoves" : "",
                    game.timedOut() ? " timeout" : "");
    }
    return 0;
}

// Plays the games through runBotGames and prints the tally as rates and means. The seed line shows
// the range used: seed 5 with 10 games reads 5..14.
int botCommand(const Options& o) {
    sim::LevelSource source;
    std::string error;
    if (!sim::parseLevelArgument(o.level, &source, &error)) {
        std::fprintf(stderr, "lanternfall-sim: %s\n", error.c_str());
        return 2;
    }
    sim::BotRunOptions run;
    run.resources = resourceRoot(o.data);
    run.source = source;
    run.games = o.games;
    run.seed = o.seed;
    run.policy = o.policy;
    // Zero means --jobs was not given, as parseOptions refuses an explicit 0. The core count is
    // capped at the same limit as the option.
    run.jobs = static_cast<int>(o.jobs > 0 ? o.jobs : std::min<long>(sim::availableCores(), kMaxJobs));
    sim::BotRun result;
    if (!sim::runBotGames(run, &result, &error)) {
        std::fprintf(stderr, "lanternfall-sim: %s\n", error.c_str());
        return 2;
    }
    const sim::BotTally& tally = result.tally;
    // Held as a double so that the divisions below keep their fractions, and at least 1 so that an
    // empty tally gives zeros instead of a division by zero.
    const double games = tally.games > 0 ? tally.games : 1;
    const double winRate = tally.wins / games;
    const double meanMoves = static_cast<double>(tally.movesUsed) / games;
    const double meanScore = static_cast<double>(tally.score) / games;
    // Divides by the seconds kept in the tally, whereas the aggregate below divides the same moves
    // by the wall time of the run. The two figures are therefore not interchangeable.
    const double perSecond = tally.seconds > 0 ? static_cast<double>(tally.movesUsed) / tally.seconds : 0.0;
    // The whole run, set-up of every game included, all jobs together; and that shared out.
    const double aggregate = result.wallSeconds > 0 ? static_cast<double>(tally.movesUsed) / result.wallSeconds : 0.0;
    const double perCore = aggregate / result.jobs;
    const char* policy = o.policy == sim::BotPolicy::Greedy ? "greedy"
                         : o.policy == sim::BotPolicy::Cautious ? "cautious"
                                                                : "random";
    if (o.json) {
        std::printf("{\"level\":%d,\"policy\":\"%s\",\"seed\":%ld,\"games\":%d,\"wins\":%d,\"winRate\":%.6f,"
                    "\"meanMovesUsed\":%.4f,\"meanScore\":%.2f,\"stars\":[%d,%d,%d,%d],\"timeouts\":%d,"
                    "\"movesPerSecond\":%.1f,\"unsettledEnds\":%d,\"noSwapEnds\":%d,\"jobs\":%d,"
                    "\"aggregateMovesPerSecond\":%.1f,\"perCoreMovesPerSecond\":%.1f}\n",
                    source.number, policy, o.seed, tally.games, tally.wins, winRate, meanMoves, meanScore,
                    tally.stars[0], tally.stars[1], tally.stars[2], tally.stars[3], tally.timeouts, perSecond,
                    tally.unsettled, tally.noSwapEnds, result.jobs, aggregate, perCore);
    } else {
        std::printf("games %d (%s, seeds %ld..%ld)\nwin rate %.3f\nmean moves used %.2f\nmean score %.1f\n"
                    "stars 0:%d 1:%d 2:%d 3:%d\ntimeouts %d\nmoves per second %.1f\nunsettled ends %d\nno-swap ends %d\n"
                    "jobs %d\naggregate moves per second %.1f\nper-core moves per second %.1f\n",
                    tally.games, policy, o.seed, o.seed + tally.games - 1, winRate, meanMoves, meanScore,
                    tally.stars[0], tally.stars[1], tally.stars[2], tally.stars[3], tally.timeouts, perSecond,
                    tally.unsettled, tally.noSwapEnds, result.jobs, aggregate, perCore);
    }
    return 0;
}

// Reads and checks the whole file, then plays the boards in order through one Resolver. A bad file
// ends with status 1, a board that cannot be set up with status 2, and neither prints any figures.
int resolveCommand(const Options& o) {
    std::ifstream in(o.boards);
    if (!in) {
        std::fprintf(stderr, "lanternfall-sim: cannot open boards file %s\n", o.boards.c_str());
        return 1;
    }
    // Every line is checked before the first board is played (a bad file gives no figures), and
    // kept as one byte per cell: a million boards take 81 MB, not the 350 a list of int vectors
    // took.
    std::vector<uint8_t> boards;
    size_t boardCount = 0;
    std::string line;
    size_t lineNumber = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in an error message is the line's
        // place in the file and not the board's index.
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        int colours[81];
        if (!sim::parseBoardLine(line, colours)) {
            std::fprintf(stderr, "lanternfall-sim: boards file %s line %zu: not 81 digits 0-5\n", o.boards.c_str(),
                         lineNumber);
            return 1;
        }
        // Tested before the board is stored, so exactly kMaxBoardLines boards are accepted and the
        // next one is refused.
        if (boardCount >= kMaxBoardLines) {
            std::fprintf(stderr, "lanternfall-sim: boards file %s has more than %zu boards\n", o.boards.c_str(),
                         kMaxBoardLines);
            return 1;
        }
        boards.insert(boards.end(), std::begin(colours), std::end(colours));  // 1-6: a byte each
        ++boardCount;
    }
    sim::SimWorld world(resourceRoot(o.data));
    world.playForResultsOnly();
    long waves = 0;
    int timeouts = 0;
    std::string error;
    // The clock starts after the file is read but before the resolver exists, so reading the level
    // on the first resolve counts towards the speed.
    const int64_t began = engine::GameClock::nowMicros();
    // One level and board for all positions: the set-up of a board of its own would be a third
    // of the time.
    sim::Resolver resolver(world);
    for (size_t b = 0; b < boardCount; ++b) {
        int colours[81];
        // Board b fills bytes b * 81 to b * 81 + 80, so board 2 starts at byte 162. The copy
        // widens them to the ints that resolve() takes.
        std::copy_n(boards.begin() + static_cast<long>(b * 81), 81, colours);
        sim::ResolveResult result;
        if (!resolver.resolve(colours, &result, &error)) {
            std::fprintf(stderr, "lanternfall-sim: %s\n", error.c_str());
            return 2;
        }
        // A board that timed out still adds the waves it reached, so it counts in the mean as well
        // as in the timeouts.
        waves += result.waves;
        if (result.timedOut) ++timeouts;
    }
    const double seconds = secondsSince(began);
    // A file with blank lines alone is accepted; dividing by 1 then gives a mean of 0.
    const double count = boardCount == 0 ? 1 : static_cast<double>(boardCount);
    const double perSecond = seconds > 0 ? static_cast<double>(boardCount) / seconds : 0.0;
    if (o.json) {
        std::printf("{\"boards\":%zu,\"boardsPerSecond\":%.1f,\"meanWaves\":%.4f,\"timeouts\":%d}\n", boardCount,
                    perSecond, static_cast<double>(waves) / count, timeouts);
    } else {
        std::printf("boards %zu\nboards per second %.1f\nmean waves %.3f\ntimeouts %d\n", boardCount, perSecond,
                    static_cast<double>(waves) / count, timeouts);
    }
    return 0;
}

// --- lab ---

constexpr int kMaxLabLevel = 100000;
// Bounds both an explicit --jobs and the default taken from the machine in labCommand.
constexpr long kMaxLabJobs = 256;

// Takes "A..B" or a single level: "3..10" gives 3 and 10, "7" gives 7 and 7. An open end such as
// "3.." fails, because parseLong refuses empty text.
bool parseRange(const std::string& text, int* first, int* last) {
    const size_t dots = text.find("..");
    long a = 0, b = 0;
    if (dots == std::string::npos) {
        if (!parseLong(text.c_str(), &a)) return false;
        b = a;
    } else if (!parseLong(text.substr(0, dots).c_str(), &a) || !parseLong(text.substr(dots + 2).c_str(), &b)) {
        return false;
    }
    // Levels start at 1 and the range may not run backwards. The upper limit makes the casts to
    // int below lossless.
    if (a < 1 || b < a || b > kMaxLabLevel) return false;
    *first = static_cast<int>(a);
    *last = static_cast<int>(b);
    return true;
}

// Shards count from 1, so "1/4" to "4/4" are the four parts, and "0/4" and "5/4" are refused. The
// outputs are written only when both numbers pass.
bool parseShard(const std::string& text, int* k, int* n) {
    const size_t slash = text.find('/');
    long a = 0, b = 0;
    if (slash == std::string::npos || !parseLong(text.substr(0, slash).c_str(), &a) ||
        !parseLong(text.substr(slash + 1).c_str(), &b) || b < 1 || b > 100000 || a < 1 || a > b)
        return false;
    *k = static_cast<int>(a);
    *n = static_cast<int>(b);
    return true;
}

// Replaces what the file held. If it cannot be opened, the stream is already in a failed state,
// the insertion does nothing, and the test at the end reports it.
bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// An empty path means that output was not asked for. The JSON goes first, so when the page cannot
// be written the JSON file is already in place.
bool writeOutputs(const sim::LabReport& report, const std::string& json, const std::string& html) {
    if (!json.empty() && !writeText(json, sim::labJson(report))) {
        std::fprintf(stderr, "lanternfall-sim: cannot write %s\n", json.c_str());
        return false;
    }
    if (!html.empty() && !writeText(html, sim::labHtml(report))) {
        std::fprintf(stderr, "lanternfall-sim: cannot write %s\n", html.c_str());
        return false;
    }
    return true;
}

// The bar redraws in place on a terminal; elsewhere (a log) a line every tenth of the work.
class ProgressBar {
public:
    // The done and total given to show() count pairs, each worth gamesPerPair games, so the
    // printed counts are multiplied by it. The terminal test is on stderr, where the bar is drawn,
    // so redirecting stdout does not change its form.
    explicit ProgressBar(int gamesPerPair) : _perPair(gamesPerPair), _tty(isatty(STDERR_FILENO) != 0) {
        _began = engine::GameClock::nowMicros();
    }
    void show(long done, long total) {
        // Rounds down, so 100 appears only when the work is complete. With no work at all it reads
        // 100, which also avoids dividing by zero.
        const int percent = total > 0 ? static_cast<int>(100 * done / total) : 100;
        if (!_tty) {
            // Prints when the tens digit changes: 19 to 20 gives a line, 20 to 29 none. The last
            // call prints in any case, and _lastTenth starts at -1 so that the first one does too.
            if (percent / 10 != _lastTenth || done == total) {
                _lastTenth = percent / 10;
                std::fprintf(stderr, "lab: %3d%% (%ld of %ld games)\n", percent, done * _perPair, total * _perPair);
            }
            return;
        }
        const double elapsed = secondsSince(_began);
        // Assumes the rest runs at the average pace so far: 25 of 100 done after 30 s gives 90 s
        // left. Before anything is done there is no pace, and 0 is shown.
        const double eta = done > 0 ? elapsed * static_cast<double>(total - done) / static_cast<double>(done) : 0.0;
        constexpr int kWidth = 40;
        // The same 25 of 100 fills 10 of the 40 places, and resize() pads the rest with dots.
        const int filled = total > 0 ? static_cast<int>(kWidth * done / total) : kWidth;
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(kWidth, '.');
        // The carriage return puts the cursor back at the start of the line without a new one, so
        // each call overwrites the last. The newline follows only at the end, leaving later output
        // on a line of its own.
        std::fprintf(stderr, "\r[%s] %3d%% %ld/%ld games, %.0f s left ", bar.c_str(), percent, done * _perPair,
                     total * _perPair, eta);
        if (done == total) std::fprintf(stderr, "\n");
    }

private:
    int _perPair;
    bool _tty;
    int _lastTenth = -1;
    int64_t _began = 0;
};

// Merges shard reports written earlier by lab --json and plays no games. All inputs are parsed
// before anything is written, so one bad file leaves the outputs untouched.
int labMerge(int argc, char** argv) {
    std::vector<std::string> files;
    std::string json, html;
    // Arguments 1 and 2 are "lab" and "merge". File names and options may be mixed in any order
    // after them.
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option standing last without its value fails this test and falls into the next
        // branch, which is why that message names both causes.
        if ((arg == "--json" || arg == "--html") && i + 1 < argc) {
            (arg == "--json" ? json : html) = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return usage("unknown option or missing value '" + arg + "' for lab merge");
        } else {
            files.push_back(arg);
        }
    }
    // The JSON output is required here, while labCommand can run without it and just print the
    // table.
    if (files.empty() || json.empty()) return usage(files.empty() ? "lab merge needs FILES" : "lab merge needs --json OUT");
    std::vector<sim::LabReport> shards;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        sim::LabReport r;
        std::string error;
        // The stream is tested after the read, so a file that could not be opened is caught here
        // as well, and the message below tells that case from a parse error.
        if (!in || !sim::parseLabJson(text.str(), &r, &error)) {
            std::fprintf(stderr, "lanternfall-sim: %s is not a lab report: %s\n", file.c_str(),
                         in ? error.c_str() : "cannot be read");
            return 1;
        }
        shards.push_back(std::move(r));
    }
    sim::LabReport merged;
    std::string error;
    if (!sim::mergeLabReports(shards, &merged, &error)) {
        std::fprintf(stderr, "lanternfall-sim: cannot merge: %s\n", error.c_str());
        return 1;
    }
    if (!writeOutputs(merged, json, html)) return 1;
    std::printf("%s", sim::labTable(merged).c_str());
    return 0;
}

// Parses its own options, since here each of them takes a value. The report files are written
// before the table is printed, so a failed write ends with status 1 and no table.
int labCommand(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[2], "merge") == 0) return labMerge(argc, argv);
    sim::LabOptions o;
    // sysconf gives -1 when it cannot tell, and the line below then falls back to one job. A later
    // --jobs replaces this default.
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    o.jobs = static_cast<int>(cores > 0 ? std::min(cores, kMaxLabJobs) : 1);
    std::string json, html, data;
    bool haveLevels = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage("option " + arg + " needs a value");
        const char* value = argv[++i];
        // Returns the usage status 1, so a refused value leaves labCommand in one statement.
        auto bad = [&](const char* want) { return usage("bad value '" + std::string(value) + "' for " + arg + " (" + want + ")"); };
        long n = 0;
        if (arg == "--levels") {
            if (!parseRange(value, &o.firstLevel, &o.lastLevel)) return bad("A..B");
            haveLevels = true;
        } else if (arg == "--games") {
            if (!parseLong(value, &n) || n < 1 || n > kMaxGames) return bad("a whole number from 1");
            o.games = static_cast<int>(n);
        } else if (arg == "--jobs") {
            if (!parseLong(value, &n) || n < 1 || n > kMaxLabJobs) return bad("a whole number from 1");
            o.jobs = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!parseLong(value, &o.seed)) return bad("a whole number");
        } else if (arg == "--shard") {
            if (!parseShard(value, &o.shard, &o.shards)) return bad("K/N");
        } else if (arg == "--json") {
            json = value;
        } else if (arg == "--html") {
            html = value;
        } else if (arg == "--data") {
            data = value;
        } else {
            return usage("unknown option '" + arg + "' for lab");
        }
    }
    // The range has no default, so a flag records that it was given; the other options may be left
    // out.
    if (!haveLevels) return usage("lab needs --levels A..B");
    o.resources = resourceRoot(data);
    ProgressBar bar(sim::kPersonaCount);
    sim::LabReport report;
    std::string error;
    // runLab reports its progress through this callback. It holds bar by reference, which is sound
    // because bar lives until labCommand returns.
    if (!sim::runLab(o, &report, &error, [&bar](long done, long total) { bar.show(done, total); })) {
        std::fprintf(stderr, "lanternfall-sim: lab failed: %s\n", error.c_str());
        return 2;
    }
    if (!writeOutputs(report, json, html)) return 1;
    std::printf("%s", sim::labTable(report).c_str());
    long games = 0;
    // Adds up the games of each persona on each level from the report itself, so the closing line
    // shows what was tallied and not what was requested.
    for (const auto& [n, level] : report.levels)
        for (const auto& t : level.personas) games += t.games;
    std::printf("%ld games in %.1f s on %d job(s)\n", games, report.wallSeconds, report.jobs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Only errors reach the console; the output is the report.
    engine::logSetLevel(engine::LogLevel::Error);
    // Looks at all arguments before any parsing, so --help works after any command and even beside
    // a bad option. It prints to stdout with status 0, unlike usage().
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    // Must come before parseOptions, which does not know lab and would refuse it as an unknown
    // command.
    if (argc >= 2 && std::strcmp(argv[1], "lab") == 0) return labCommand(argc, argv);
    Options o;
    std::string problem;
    if (!parseOptions(argc, argv, &o, &problem)) return usage(problem);
    if (o.command == "run") return runCommand(o);
    if (o.command == "bot") return botCommand(o);
    // Only resolve is left here, because parseOptions accepts just three commands. A command added
    // there needs its own line above, or it would run as resolve.
    return resolveCommand(o);
}
