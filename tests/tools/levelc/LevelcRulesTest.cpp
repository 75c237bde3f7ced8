// levelc --check: a level the reader accepts but the game cannot play to a win is refused, with
// one line per breach naming the file, the line of the level text and the rule.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/LevelBuilder.h"
#include "support/TestEnvironment.h"

namespace {

// Runs the built tool through the shell and hands back its exit code, with stdout and stderr
// merged into output. The single quotes keep a space in a path from splitting an argument, so no
// argument may itself contain a single quote. A failed popen or a death by signal gives -1, which
// is neither the 0 nor the 1 the tests expect, so a crash cannot pass for a refusal.
int levelc(const std::vector<std::string>& args, std::string* output) {
    std::string command = std::string("'") + LEVELC_PATH + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    output->clear();
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output->append(buf, n);
    // pclose returns a wait status, not the exit code, hence the WIFEXITED step. The loop above
    // reads to end of file first, so the tool is not cut off while still writing.
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A playable level, one statement per line; a case replaces some of its lines (1-based).
std::vector<std::string> baseLevel() {
    std::vector<std::string> lines = {
        "header 0 0 0",                            // 1
        "moves 20",                                // 2
        "stars 1000 2000 3000",                    // 3
        "goal 1 10",                               // 4
        "colors 1:20 2:20 3:20 4:20 5:20 6:20",    // 5
        "dropball 0",                              // 6
        "board 0 id 0",                            // 7, rows 8 (top) to 16 (bottom)
    };
    for (int r = 0; r < 9; ++r) lines.push_back("0 0 0 0 0 0 0 0 0");
    lines.push_back("entrance 0 8 1 8 2 8 3 8 4 8 5 8 6 8 7 8 8 8"); // 17
    lines.push_back("exit 4 0");                                     // 18
    return lines;
}

constexpr int kRow8Line = 8, kRow4Line = 12, kRow0Line = 16;

struct RuleCase {
    const char* name;
    // An empty text blanks its line but keeps it in the file, so the lines after it keep their
    // numbers. The number must lie in 1 to 18, because write() uses it as an index into the base
    // level.
    std::vector<std::pair<int, std::string>> edits; // line number, new text ("" removes nothing)
    std::vector<std::string> extra;                 // lines appended
    int line;                                       // where the breach is reported
    const char* rule;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class LevelcRules : public ::testing::TestWithParam<RuleCase> {
protected:
    // Paths are formed as dir + name, so this string has to end with a separator.
    std::string dir = lftest::TestEnvironment::makeTempDir("levelc_rules");
    ~LevelcRules() override { lftest::TestEnvironment::removeDir(dir); }

    std::string write(const RuleCase& rc) {
        std::vector<std::string> lines = baseLevel();
        for (const auto& edit : rc.edits) lines[static_cast<size_t>(edit.first - 1)] = edit.second;
        for (const std::string& l : rc.extra) lines.push_back(l);
        const std::string path = dir + "level_7.txt";
        std::ofstream out(path);
        for (const std::string& l : lines) out << l << "\n";
        // The stream closes as it goes out of scope here, so the text is flushed before levelc
        // opens the file.
        return path;
    }
};

TEST_P(LevelcRules, RefusedWithFileLineAndRule) {
    const RuleCase& rc = GetParam();
    const std::string src = write(rc);
    std::string out;
    EXPECT_EQ(levelc({"--check", src}, &out), 1) << out;
    // For noMoves this is the path followed by ":2: [moves]".
    const std::string expected = src + ":" + std::to_string(rc.line) + ": [" + rc.rule + "]";
    EXPECT_NE(out.find(expected), std::string::npos) << "expected \"" << expected << "\" in:\n" << out;

    // The compiler still takes it: tests and tools build such levels on purpose.
    EXPECT_EQ(levelc({src, dir + "level_7.bin"}, &out), 0) << out;
    EXPECT_EQ(levelc({"--check", dir + "level_7.bin"}, &out), 1);
    EXPECT_NE(out.find(std::string("decompiled line ")), std::string::npos) << out;
    EXPECT_NE(out.find(std::string("[") + rc.rule + "]"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelcRules,
    ::testing::Values(
        RuleCase{"blockGoal", {{4, "goal 13 2"}}, {}, 4, "goal-kind"},
        RuleCase{"wallGoal", {{4, "goal 200 1"}}, {}, 4, "goal-kind"},
        RuleCase{"zeroCount", {{4, "goal 1 0"}}, {}, 4, "goal-count"},
        RuleCase{"negativeCount", {{4, "goal 10 -5"}}, {}, 4, "goal-count"},
        RuleCase{"noMoves", {{2, "moves 0"}}, {}, 2, "moves"},
        RuleCase{"negativeMoves", {{2, "moves -3"}}, {}, 2, "moves"},
        RuleCase{"starsOutOfOrder", {{3, "stars 3000 2000 1000"}}, {}, 3, "stars-order"},
        RuleCase{"iceGoalWithoutIce", {{4, "goal 40 3"}}, {}, 4, "goal-material"},
        RuleCase{"moreIceThanLaid", {{4, "goal 40 3"}, {kRow0Line, "0/40 0/40 0 0 0 0 0 0 0"}}, {}, 4, "goal-material"},
        RuleCase{"treasureWithoutExit", {{4, "goal 30 1"}, {kRow8Line, "30 0 0 0 0 0 0 0 0"}, {18, ""}}, {}, 4,
                 "goal-material"},
        RuleCase{"colourOutOfPoolAndBoard", {{5, "colors 2:20 3:20 4:20"}}, {}, 4, "goal-material"},
        RuleCase{"goldWithoutGold", {{4, "goal 130 5"}}, {}, 4, "goal-material"},
        RuleCase{"entranceOnVoid", {{kRow8Line, ". 0 0 0 0 0 0 0 0"}}, {}, 17, "entrance-void"},
        RuleCase{"linkIntoVoid", {{kRow4Line, "0 0 0 0 . 0 0 0 0"}}, {"link 0 1 0 0 4 4"}, 19, "link-void"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

class LevelcCheck : public ::testing::Test {
protected:
    std::string dir = lftest::TestEnvironment::makeTempDir("levelc_check");
    ~LevelcCheck() override { lftest::TestEnvironment::removeDir(dir); }
};

TEST_F(LevelcCheck, PlayableLevelsPass) {
    // Several of these sit just inside the limit of a refused case: two 0/40 cells meet a goal of
    // 2, and equal star scores are still in order. The last one leaves 1 out of the colors line
    // yet passes, since the bottom row holds it.
    const std::vector<std::vector<std::pair<int, std::string>>> playable = {
        {},
        {{4, "goal 40 2"}, {kRow0Line, "0/40 0/40 0 0 0 0 0 0 0"}},
        {{4, "goal 130 30"}, {kRow0Line, "0/130 0 0 0 0 0 0 0 0"}},
        {{4, "goal 52 3"}}, // bombs, made from lines
        {{3, "stars 1000 1000 3000"}},
        {{5, "colors 2:20 3:20 4:20"}, {kRow0Line, "1 1 50 0 0 0 0 0 0"}, {4, "goal 1 3"}},
    };
    for (size_t i = 0; i < playable.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> lines = baseLevel();
        for (const auto& edit : playable[i]) lines[static_cast<size_t>(edit.first - 1)] = edit.second;
        const std::string path = dir + "level_3.txt";
        {
            std::ofstream out(path);
            for (const std::string& l : lines) out << l << "\n";
        }
        std::string out;
        EXPECT_EQ(levelc({"--check", path}, &out), 0) << out;
        // The whole output is compared, so a stray warning on stderr fails the test too.
        EXPECT_EQ(out, "OK\n");
    }
}

TEST_F(LevelcCheck, EveryBreachIsListed) {
    std::vector<std::string> lines = baseLevel();
    lines[1] = "moves 0";
    lines[3] = "goal 13 2";
    lines.insert(lines.begin() + 4, "goal 1 -1");
    const std::string path = dir + "level_4.txt";
    {
        std::ofstream out(path);
        for (const std::string& l : lines) out << l << "\n";
    }
    std::string out;
    EXPECT_EQ(levelc({"--check", path}, &out), 1);
    EXPECT_NE(out.find(path + ":2: [moves]"), std::string::npos) << out;
    EXPECT_NE(out.find(path + ":4: [goal-kind]"), std::string::npos) << out;
    EXPECT_NE(out.find(path + ":5: [goal-count]"), std::string::npos) << out;
}

TEST_F(LevelcCheck, ReaderRefusalNamesTheFile) {
    LevelBuilder broken = LevelBuilder::plain();
    broken.addLink(0, 4, 0, 3, 4, 4); // board 3 does not exist
    ASSERT_TRUE(broken.writeFile(dir + "level_6.bin"));
    std::string out;
    // A breach and a file the reader rejects both exit with 1, so only the message tells them
    // apart.
    EXPECT_EQ(levelc({"--check", dir + "level_6.bin"}, &out), 1);
    EXPECT_NE(out.find(dir + "level_6.bin: the game refuses it"), std::string::npos) << out;
}

} // namespace
