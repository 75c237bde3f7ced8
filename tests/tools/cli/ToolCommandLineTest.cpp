// Every tool's command line: --help answers with the usage and exit 0; a bad option or value is
// named in the one message (with the value), and a failure never exits 0.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A status of -1 stands for a command that could not be started or did not exit normally, such as
// one ended by a signal. No test expects it, so such a run fails.
struct Ran {
    int status = -1;
    std::string output; // stdout and stderr
};

// popen hands the text to a shell, so arguments are split at spaces and special characters would
// need quoting. Both output streams are merged, and the tests cannot tell which one a message came
// from.
Ran run(const std::string& command) {
    Ran r;
    // Leak reports of a child that exits early are not what is tested here.
    FILE* p = popen(("ASAN_OPTIONS=detect_leaks=0 " + command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, got);
    // pclose returns a wait status, not the exit code; the code is valid only after WIFEXITED says
    // so.
    const int status = pclose(p);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    return r;
}

const std::string kSim = LANTERNFALL_SIM;
// The leading space lets this be appended straight to a command. The std::string is needed because
// two string literals held as pointers cannot be joined with +.
const std::string kData = std::string(" --data ") + LANTERNFALL_RESOURCES;

TEST(ToolCommandLine, HelpAnswersWithTheUsageAndZero) {
    // The build passes in each tool's path, and the tools run as real child processes.
    for (const std::string& tool : {kSim, std::string(LANTERNFALL_SOAK), std::string(LANTERNFALL_LEVELC),
                                   std::string(LANTERNFALL_TABLEC), std::string(LANTERNFALL_FXC),
                                   std::string(LANTERNFALL_ARTGEN), std::string(LANTERNFALL_DEMO),
                                   std::string(LANTERNFALL_FUZZ_LOOP), std::string(LANTERNFALL_SFXGEN)}) {
        SCOPED_TRACE(tool);
        const Ran r = run(tool + " --help");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("usage"), std::string::npos) << r.output;
    }
}

TEST(ToolCommandLine, BadOptionsAreNamedWithTheirValue) {
    // Exit codes for bad usage differ by tool: the simulator, the soak and the art generator give
    // 1, the others here give 2. The quoted value in the message, as in 'abc', shows that the tool
    // names what it was given.
    const struct {
        std::string command;
        int status;
        std::vector<std::string> named; // each must be in the message
    } cases[] = {
        {kSim + " run --level 1 --seed abc" + kData, 1, {"--seed", "'abc'"}},
        {kSim + " bot --level 1 --games 0" + kData, 1, {"--games", "'0'"}},
        {kSim + " bot --level 1 --policy lucky" + kData, 1, {"--policy", "'lucky'"}},
        {kSim + " run --level 1 --swap 1,2,3" + kData, 1, {"--swap", "'1,2,3'"}},
        {kSim + " run --level 1 --fast" + kData, 1, {"unknown option '--fast'"}},
        {kSim + " walk --level 1", 1, {"unknown command 'walk'"}},
        {kSim + " run" + kData, 1, {"needs --level"}},
        {kSim + " run --level", 1, {"--level needs a value"}},
        {std::string(LANTERNFALL_SOAK) + " --games abc", 1, {"--games", "'abc'"}},
        {std::string(LANTERNFALL_TABLEC) + " -o /tmp/lanternfall-empty-table.bin", 2, {"needs at least one SOURCE.tbl"}},
        {std::string(LANTERNFALL_TABLEC) + " --fold x", 2, {"'--fold'"}},
        {std::string(LANTERNFALL_LEVELC) + " --fold x.bin", 2, {"'--fold'"}},
        {std::string(LANTERNFALL_FXC) + " sound -o out.bin in.txt", 2, {"'sound'"}},
        {std::string(LANTERNFALL_ARTGEN) + " --paint x", 1, {"--paint"}},
        {std::string(LANTERNFALL_DEMO) + " --seconds abc", 2, {"--seconds", "'abc'"}},
        {std::string(LANTERNFALL_FUZZ_LOOP) + " --iterations abc", 2, {"--iterations", "'abc'"}},
        {std::string(LANTERNFALL_SFXGEN) + " --root /tmp --out /tmp", 2, {"no RECIPE given"}},
        {kSim + " lab --levels 1..2 --games many", 1, {"--games", "'many'"}},
        {kSim + " lab --games 2", 1, {"needs --levels"}},
    };
    // A file left by an earlier run would make the check after the loop fail, so it is removed
    // first. It need not exist.
    std::remove("/tmp/lanternfall-empty-table.bin");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const Ran r = run(c.command);
        EXPECT_EQ(r.status, c.status) << r.output;
        // Each text is searched for separately, so the wording around it may change freely.
        for (const std::string& n : c.named) EXPECT_NE(r.output.find(n), std::string::npos) << r.output;
    }
    // access returns nonzero when the file is not there, which is the wanted result.
    EXPECT_NE(access("/tmp/lanternfall-empty-table.bin", F_OK), 0) << "no table file may be written";
}

// A level that cannot start is the documented exit 2 with its one line.
TEST(ToolCommandLine, SimulatorRefusesAMissingLevelFileWithTwo) {
    // The level is given as a path here, not as a number. The command line itself is well formed,
    // hence 2 rather than the simulator's 1 for bad usage.
    const Ran r = run(kSim + " run --level /nonexistent/level_3.bin" + kData);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("lanternfall-sim: "), std::string::npos) << r.output;
}

// resolve reads and checks every line before it plays a board: blank lines are passed over, a bad
// line anywhere refuses the whole file with its number and no figures.
TEST(ToolCommandLine, ResolveChecksTheWholeBoardsFileFirst) {
    const std::string good(81, '0');
    std::string varied;
    for (int i = 0; i < 81; ++i) varied += static_cast<char>('0' + (i * 7 + i / 9) % 6);
    const std::string path = "/tmp/lanternfall-boards-" + std::to_string(getpid()) + ".txt";
    auto write = [&](const std::string& text) {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };

    write(varied + "\n\n" + good + "\n");
    Ran r = run(kSim + " resolve --boards " + path + " --json" + kData);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("\"boards\":2,"), std::string::npos) << r.output;

    write(varied + "\n" + good + "\n" + good.substr(1) + "9\n");
    r = run(kSim + " resolve --boards " + path + " --json" + kData);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("line 3: not 81 digits 0-5"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("boardsPerSecond"), std::string::npos) << "no figures for a refused file";
    std::remove(path.c_str());
}

} // namespace
