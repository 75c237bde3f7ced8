// The lab over real content levels: a game's result depends only on its level, persona and game
// number, so the job count changes nothing and the shards of a lab merge into the report one run
// gives. Times are the only figures that differ between runs; they are left out of the compare.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "LabReport.h"
#include "LabRunner.h"
#include "support/TestEnvironment.h"

namespace {

// Works on its own copy, so the caller's report keeps its times. The job count and shard numbers
// are reset too: they tell how the lab was run, not what it found, and would make equal results
// compare as different.
sim::LabReport withoutTimes(sim::LabReport r) {
    r.wallSeconds = 0;
    r.jobs = 0;
    r.shard = r.shards = 1;
    for (auto& [n, level] : r.levels)
        for (auto& t : level.personas) t.micros = 0;
    return r;
}

// The seed is fixed, so two calls that differ only in `jobs` describe the same games.
sim::LabOptions smallLab(int jobs) {
    sim::LabOptions o;
    o.firstLevel = 2;
    o.lastLevel = 4;
    o.games = 4;
    o.jobs = jobs;
    o.seed = 11;
    o.resources = LANTERNFALL_RESOURCES;
    return o;
}

TEST(LabRun, SameReportOnOneOrThreeJobs) {
    sim::LabReport one, three;
    std::string error;
    ASSERT_TRUE(sim::runLab(smallLab(1), &one, &error, nullptr)) << error;
    ASSERT_TRUE(sim::runLab(smallLab(3), &three, &error, nullptr)) << error;
    // Without this and the checks in the loop, two empty reports would compare as equal and the
    // test would pass having played nothing.
    ASSERT_EQ(one.levels.size(), 3u);
    for (const auto& [n, level] : one.levels) {
        EXPECT_GT(level.moves, 0) << n;
        for (const auto& t : level.personas) EXPECT_EQ(t.games, 4) << n;
    }
    EXPECT_EQ(sim::labJson(withoutTimes(one)), sim::labJson(withoutTimes(three)));
}

// A gap in the content is no failure: the run still succeeds, reports the one level it found and
// lists the other two in `missing`.
TEST(LabRun, MissingLevelsAreSkippedAndListed) {
    sim::LabOptions o = smallLab(2);
    o.firstLevel = 10;
    o.lastLevel = 12; // the content has level 10, not 11 or 12
    o.games = 1;
    sim::LabReport r;
    std::string error;
    ASSERT_TRUE(sim::runLab(o, &r, &error, nullptr)) << error;
    EXPECT_EQ(r.levels.size(), 1u);
    EXPECT_EQ(r.levels.count(10), 1u);
    EXPECT_EQ(r.missing, (std::vector<int>{11, 12}));
}

// The simulator with `args` (and the built content, unless it merges reports).
int run(const std::string& args, std::string* out) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A merge reads report files alone and gets no --data option.
    const bool merge = args.rfind("lab merge", 0) == 0;
    const std::string command = std::string("'") + SIM_PATH + "' " + args +
                                (merge ? std::string() : " --data '" + std::string(LANTERNFALL_RESOURCES) + "'") +
                                " 2>/dev/null";
    // The command goes through the shell, which is why paths stand in single quotes. Only standard
    // output reaches `out`, as the error stream is dropped.
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    out->clear();
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
    // The output has been read to its end by now, so the simulator is not cut off while still
    // writing. pclose waits for it and returns a wait status that must be unpacked.
    const int status = pclose(p);
    // A process ended by a signal gives -1, so the tests that expect exit code 1 cannot mistake a
    // crash for a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// EXPECT and not ASSERT, since gtest's ASSERT macros need a function returning void. After a
// failed parse the caller still gets a report, and its later comparisons fail as well.
sim::LabReport readReport(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    sim::LabReport r;
    std::string error;
    EXPECT_TRUE(sim::parseLabJson(text.str(), &r, &error)) << path << ": " << error;
    return r;
}

TEST(LabRun, ShardsMergeIntoTheReportOfOneRun) {
    const std::string dir = lftest::TestEnvironment::makeTempDir("lab_shards");
    std::string out;
    const std::string lab = "lab --levels 2..4 --games 5 --seed 3 --jobs 2";
    ASSERT_EQ(run(lab + " --json '" + dir + "full.json'", &out), 0) << out;
    EXPECT_NE(out.find("persona"), std::string::npos) << "the terminal table\n" << out;
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(run(lab + " --shard " + std::to_string(k) + "/3 --json '" + dir + "part" + std::to_string(k) + ".json'",
                      &out),
                  0);
    // The parts are given as 3, 1, 2 to show that the merge does not depend on the order of its
    // arguments.
    const std::string merge = "lab merge '" + dir + "part3.json' '" + dir + "part1.json' '" + dir + "part2.json' --json '" +
                              dir + "merged.json' --html '" + dir + "merged.html'";
    ASSERT_EQ(run(merge, &out), 0) << out;
    const sim::LabReport full = readReport(dir + "full.json"), merged = readReport(dir + "merged.json");
    ASSERT_EQ(full.levels.size(), 3u);
    // The merged report and the full one come from separate processes with their own times, so
    // both are stripped before their texts are compared.
    EXPECT_EQ(sim::labJson(withoutTimes(merged)), sim::labJson(withoutTimes(full)));
    std::ifstream html(dir + "merged.html");
    EXPECT_TRUE(html.good());

    // A shard missing, or given twice, is refused.
    EXPECT_EQ(run("lab merge '" + dir + "part1.json' '" + dir + "part2.json' --json '" + dir + "bad.json'", &out), 1);
    // All three arguments exist and parse, but part 1 comes twice and part 3 is absent, so
    // counting the files alone would not catch it.
    EXPECT_EQ(run("lab merge '" + dir + "part1.json' '" + dir + "part1.json' '" + dir + "part2.json' --json '" + dir +
                      "bad.json'",
                  &out),
              1);
    lftest::TestEnvironment::removeDir(dir);
}

// In turn: no level range, a range running backwards, shard 4 of 3, no jobs, a range that is no
// number, and a merge without input reports. Each must end with exit code 1.
TEST(LabRun, BadCommandLinesAreRefused) {
    std::string out;
    for (const char* args : {"lab", "lab --levels 5..2", "lab --levels 1..3 --shard 4/3", "lab --levels 1..3 --jobs 0",
                             "lab --levels x", "lab merge --json /dev/null"})
        EXPECT_EQ(run(args, &out), 1) << args;
}

} // namespace
