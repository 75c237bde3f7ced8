/*
 * Runs FileUtils against real files in a temporary directory and checks how names are found, where
 * the writable path comes from and how files are replaced. Files are written by absolute path and
 * read back by a relative name or by the full path. FileUtils is a single shared instance, so the
 * fixture destroys it before and after each test; search paths and the writable path set in one
 * test then cannot reach the next.
 */
#include "engine/FileUtils.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::destroyInstance(); }
    void TearDown() override { FileUtils::destroyInstance(); }
    lftest::TempDir dir;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    FileUtils* f = FileUtils::getInstance();
    const std::string a = dir.path() + "a", b = dir.path() + "b";
    ASSERT_TRUE(f->createDirectory(a + "/export"));
    ASSERT_TRUE(f->createDirectory(b + "/export/level_1.bin")); // a directory is not a file
    ASSERT_TRUE(f->writeStringToFile("A2", a + "/export/level_2.bin"));
    ASSERT_TRUE(f->writeStringToFile("A1", a + "/export/level_1.bin"));
    // The length is passed so that the zero byte is kept. Reading the file back must return all
    // three bytes, as text and as raw data.
    ASSERT_TRUE(f->writeStringToFile(std::string("B\0\xff", 3), b + "/only_b.bin"));
    // b is searched first and holds a directory called level_1.bin, so the look-up has to pass
    // over it and go on to the file in a.
    f->setSearchPaths({b, a}); // no trailing slash: added

    struct Case {
        const char* name;
        std::string fullPath;
        std::string contents;
    };
    const std::vector<Case> cases = {
        {"export/level_1.bin", a + "/export/level_1.bin", "A1"},
        {"export/level_2.bin", a + "/export/level_2.bin", "A2"},
        {"only_b.bin", b + "/only_b.bin", std::string("B\0\xff", 3)},
        {"missing.bin", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Not found is told by an empty path, and the existence check and both readers must agree
        // with it. An empty name counts as not found.
        EXPECT_EQ(f->fullPathForFilename(c.name), c.fullPath);
        EXPECT_EQ(f->isFileExist(c.name), !c.fullPath.empty());
        EXPECT_EQ(f->getStringFromFile(c.name), c.contents);
        EXPECT_EQ(f->getDataFromFile(c.name),
                  std::vector<unsigned char>(c.contents.begin(), c.contents.end()));
    }
    // Absolute names bypass the search paths.
    EXPECT_EQ(f->getStringFromFile(b + "/only_b.bin").size(), 3u);
    EXPECT_EQ(f->fullPathForFilename(b + "/nope"), "");

    // a is already last in the list; adding it with true must still bring it to the front.
    f->addSearchPath(a, true);
    EXPECT_EQ(f->getSearchPaths().front(), a + "/");
}

TEST_F(FileUtilsTest, WritablePathComesFromTheEnvironmentAndIsCreated) {
    const char* old = std::getenv("LANTERNFALL_HOME");
    // The value is copied because the pointer from getenv may no longer hold once setenv changes
    // the variable.
    std::string saved = old ? old : "";
    const std::string home = dir.path() + "home/nested";
    ::setenv("LANTERNFALL_HOME", home.c_str(), 1);
    FileUtils* f = FileUtils::getInstance();
    EXPECT_EQ(f->getWritablePath(), home + "/");
    // Neither "home" nor "nested" existed before, so asking for the path has created both levels.
    EXPECT_EQ(::access(home.c_str(), W_OK), 0);
    f->setWritablePath(dir.path() + "other");
    EXPECT_EQ(f->getWritablePath(), dir.path() + "other/");
    // A variable that was not set has to be removed again; setting it to an empty text would not
    // be the same state.
    if (old)
        ::setenv("LANTERNFALL_HOME", saved.c_str(), 1);
    else
        ::unsetenv("LANTERNFALL_HOME");
}

TEST_F(FileUtilsTest, WriteReplacesWholeFileAndFailsCleanly) {
    FileUtils* f = FileUtils::getInstance();
    const std::string p = dir.path() + "save.txt";
    ASSERT_TRUE(f->writeStringToFile("a much longer first text", p));
    // The second text is shorter, so any leftover of the first would show at its end.
    ASSERT_TRUE(f->writeStringToFile("short", p));
    EXPECT_EQ(f->getStringFromFile(p), "short");
    // No temporary file may remain beside the target after a successful write.
    EXPECT_EQ(::access((p + ".tmp").c_str(), F_OK), -1);
    // Writing does not create missing folders; it returns false, as it does for an empty path.
    EXPECT_FALSE(f->writeStringToFile("x", dir.path() + "no/such/dir/file"));
    EXPECT_FALSE(f->writeStringToFile("x", ""));
}

} // namespace
