// The program as the build runs it: a recipe with a mistake stops the run with one line naming
// its file and line, and no sound is written, not even those of the good recipes before it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

std::string run(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) output += buf;
    *status = pclose(pipe);
    return output;
}

TEST(SfxgenProgramTest, ABadRecipeIsRefusedWithItsFileAndLine) {
    const std::string dir = lftest::TestEnvironment::makeTempDir("sfxgen");
    fs::create_directories(dir + "in/sounds");
    std::ofstream(dir + "in/sounds/good.sfx") << "voice\n  wave sine\n  decay 0.05\nend\n";
    std::ofstream(dir + "in/sounds/bad.sfx") << "voice\n  wave sine\n  decay 0.05\n  volume loud\nend\n";
    int status = 0;
    std::string out = run(std::string(SFXGEN_PROGRAM) + " --root " + dir + "in --out " + dir + "out " + dir +
                              "in/sounds/good.sfx " + dir + "in/sounds/bad.sfx",
                          &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("sfxgen: " + dir + "in/sounds/bad.sfx:4: \"loud\" is not a number"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir + "out/sounds/good.mp3"));

    out = run(std::string(SFXGEN_PROGRAM) + " --root " + dir + "in --out " + dir + "out " + dir + "in/sounds/good.sfx", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(fs::is_regular_file(dir + "out/sounds/good.mp3"));
    lftest::TestEnvironment::removeDir(dir);
}

} // namespace
