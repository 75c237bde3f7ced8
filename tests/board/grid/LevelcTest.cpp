// levelc: every content level survives text -> binary -> text unchanged (comment lines aside),
// and --check answers with the game reader's verdict and exit status.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/LevelBuilder.h"
#include "support/TestEnvironment.h"

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only a '#' in the first column marks a comment line. Every kept line gets a newline back, so the
// result ends with one even if the text did not.
std::string withoutComments(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line))
        if (line.empty() || line[0] != '#') out += line + "\n";
    return out;
}

// Runs levelc with two arguments; answers the exit status and fills stdout.
int levelc(const std::string& a, const std::string& b, std::string* output) {
    // The quotes keep paths with spaces whole, but a path must not contain a single quote itself.
    // Stderr is dropped, so the tests see stdout only.
    const std::string command = std::string("'") + LEVELC_PATH + "' '" + a + "' '" + b + "' 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    output->clear();
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output->append(buf, n);
    const int status = pclose(p);
    // An exit status exists only after a normal exit; a run ended by a signal gives -1 and can't
    // pass for a 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The tests append file names directly to dir. The destructor body runs before the members are
// destroyed, so dir is still valid when the folder is removed.
class Levelc : public ::testing::Test {
protected:
    std::string dir = lftest::TestEnvironment::makeTempDir("levelc");
    ~Levelc() override { lftest::TestEnvironment::removeDir(dir); }
};

TEST_F(Levelc, EveryContentLevelRoundTrips) {
    std::vector<std::string> sources;
    if (DIR* d = opendir(CONTENT_LEVELS_DIR)) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.rfind("level_", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt")
                sources.push_back(name);
        }
        closedir(d);
    }
    // A folder that is missing or holds no levels fails here instead of passing with nothing
    // compared.
    ASSERT_FALSE(sources.empty());
    for (const std::string& name : sources) {
        SCOPED_TRACE(name);
        const std::string src = std::string(CONTENT_LEVELS_DIR) + "/" + name;
        const std::string bin = dir + name + ".bin";
        std::string out;
        ASSERT_EQ(levelc(src, bin, &out), 0);
        ASSERT_EQ(levelc("--decompile", bin, &out), 0);
        EXPECT_EQ(out, withoutComments(readText(src)));
        ASSERT_EQ(levelc("--check", bin, &out), 0);
        EXPECT_EQ(out, "OK\n");
    }
}

TEST_F(Levelc, CheckAnswersWithTheReadersVerdict) {
    LevelBuilder good = LevelBuilder::plain();
    LevelBuilder broken = LevelBuilder::plain();
    // Rows run from 0 to 8. The builder writes the bad entrance without complaint, leaving the
    // refusal to the reader.
    broken.boards[0]->entrance(4, 9);
    ASSERT_TRUE(good.writeFile(dir + "level_5.bin"));
    ASSERT_TRUE(broken.writeFile(dir + "level_6.bin"));
    std::string out;
    EXPECT_EQ(levelc("--check", dir + "level_5.bin", &out), 0);
    EXPECT_EQ(out, "OK\n");
    EXPECT_EQ(levelc("--check", dir + "level_6.bin", &out), 1);
    EXPECT_NE(out.find("outside the board"), std::string::npos) << out;
    EXPECT_EQ(levelc("--check", dir + "missing.bin", &out), 1);
}

TEST(LevelCellTokens, FormatAndParseAgree) {
    // A token is piece/floor/cover, with trailing zeros left out, then the flow. Flow 204 is not
    // written, 201 to 203 become <, > and ^, and another value follows '!', so flow 0 needs "0!0".
    // A leading x sets the first word to 0, and "." stands for five zeros.
    const struct {
        const char* token;
        LevelCell cell;
    } cases[] = {
        {".", LevelCell{0, 0, 0, 0, 0}},          {"0", LevelCell{1, 0, 0, 0, 204}},
        {"3/40", LevelCell{1, 3, 40, 0, 204}},    {"0/0/110<", LevelCell{1, 0, 0, 110, 201}},
        {"-1>", LevelCell{1, -1, 0, 0, 202}},     {"2^", LevelCell{1, 2, 0, 0, 203}},
        {"0!0", LevelCell{1, 0, 0, 0, 0}},        {"x5/0/3!7", LevelCell{0, 5, 0, 3, 7}},
        {"x0", LevelCell{0, 0, 0, 0, 204}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        LevelCell parsed;
        ASSERT_TRUE(LevelBuilder::parseCell(c.token, &parsed));
        EXPECT_TRUE(parsed == c.cell);
        // Each token must also be the one spelling formatCell gives, or the round trip of the
        // content levels would change text.
        EXPECT_EQ(LevelBuilder::formatCell(c.cell), c.token);
    }
    LevelCell ignored;
    for (const char* bad : {"", "x", "a", "1/2/3/4", "1//2", "3<>", "!", "1!x"})
        EXPECT_FALSE(LevelBuilder::parseCell(bad, &ignored)) << bad;
}

} // namespace
