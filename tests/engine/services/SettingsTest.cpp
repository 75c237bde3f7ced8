/*
 * Checks that the Settings store returns what was written, both from the open instance and after
 * it has been closed and opened again on the same file. SetUp points FileUtils at a temporary
 * directory before the store is first opened, so settings.db lands there, and reopen() turns a
 * check of live state into a check of what reached the disk. The tests for damaged files and
 * unwritable directories use directories of their own and compare file bytes from before and after
 * the open. The unwritable case runs in a forked child, which reports through its exit code.
 */
#include "engine/Settings.h"

#include "TempDir.h"
#include "engine/FileUtils.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>

using engine::FileUtils;
using engine::Settings;

namespace {

// Reads in binary so that comparisons are byte for byte. A missing file gives an empty string, the
// same as an empty one.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance left by an earlier test would still be using its old directory, so it is
        // closed before the path changes.
        Settings::destroyInstance();
        FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override {
        Settings::destroyInstance();
        FileUtils::destroyInstance();
    }
    // Destroys the instance that earlier pointers refer to, so callers must go on with the
    // returned one.
    Settings* reopen() {
        Settings::destroyInstance();
        return Settings::getInstance();
    }
    // Joined without a separator, so dir.path() has to end in a slash.
    std::string dbPath() const { return dir.path() + "settings.db"; }

    lftest::TempDir dir;
};

// Reads each type with and without an explicit default; the built-in ones are false, 0 and "". The
// last check shows that reading a default does not create the key.
TEST_F(SettingsTest, MissingKeysReadTheirDefaults) {
    Settings* s = Settings::getInstance();
    EXPECT_EQ(s->path(), dbPath());
    EXPECT_FALSE(s->isVolatile());
    EXPECT_TRUE(s->getBoolForKey("IsNewPlayer", true));
    EXPECT_FALSE(s->getBoolForKey("IsNewPlayer"));
    EXPECT_EQ(s->getIntegerForKey("Gold", 5), 5);
    EXPECT_EQ(s->getIntegerForKey("Gold"), 0);
    EXPECT_EQ(s->getStringForKey("BoosterCount", "0,0,"), "0,0,");
    EXPECT_EQ(s->getStringForKey("BoosterCount"), "");
    EXPECT_FALSE(s->hasKey("Gold"));
}

// Each row writes one value; all three getters are checked before and after a reopen, and the
// last write of a key wins whatever type it had before.
TEST_F(SettingsTest, ValuesRoundTripAcrossReopenWithCrossTypeReads) {
    // The expected values include fallbacks: the reads below pass false, -9 and "default", so an
    // asInt of -9 means the stored text did not count as an integer.
    struct Case {
        const char* key;
        std::function<void(Settings*)> write;
        bool asBool;
        int asInt;
        const char* asString;
    };
    // "3,0,12," is not read as 3, and "99999999999" is beyond the int range, so both give -9. The
    // empty string must come back as "" and not as "default", which tells a stored empty value
    // from a missing key. The minimum is written as -2147483647 - 1 because 2147483648 does not
    // fit an int literal.
    const std::vector<Case> cases = {
        {"b1", [](Settings* s) { s->setBoolForKey("b1", true); }, true, 1, "true"},
        {"b0", [](Settings* s) { s->setBoolForKey("b0", false); }, false, 0, "false"},
        {"i", [](Settings* s) { s->setIntegerForKey("i", -123456); }, true, -123456, "-123456"},
        {"imax", [](Settings* s) { s->setIntegerForKey("imax", 2147483647); }, true, 2147483647,
         "2147483647"},
        {"imin", [](Settings* s) { s->setIntegerForKey("imin", -2147483647 - 1); }, true, -2147483647 - 1,
         "-2147483648"},
        {"snum", [](Settings* s) { s->setStringForKey("snum", "42"); }, true, 42, "42"},
        {"slist", [](Settings* s) { s->setStringForKey("slist", "3,0,12,"); }, false, -9, "3,0,12,"},
        {"sempty", [](Settings* s) { s->setStringForKey("sempty", ""); }, false, -9, ""},
        {"sbig", [](Settings* s) { s->setStringForKey("sbig", "99999999999"); }, false, -9, "99999999999"},
        {"over",
         [](Settings* s) {
             // Four writes to one key through three types. A leftover "x" would read as -9 and a
             // leftover true as 1, so only the last write gives 7.
             s->setIntegerForKey("over", 1);
             s->setStringForKey("over", "x");
             s->setBoolForKey("over", true);
             s->setIntegerForKey("over", 7);
         },
         true, 7, "7"},
    };
    Settings* s = Settings::getInstance();
    for (const auto& c : cases)
        c.write(s);
    // Pass 0 reads through the instance that took the writes; pass 1 reads the file after the
    // reopen at the end of pass 0.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass ? " after reopen" : ""));
            EXPECT_TRUE(s->hasKey(c.key));
            EXPECT_EQ(s->getBoolForKey(c.key, false), c.asBool);
            EXPECT_EQ(s->getIntegerForKey(c.key, -9), c.asInt);
            EXPECT_EQ(s->getStringForKey(c.key, "default"), c.asString);
        }
        s = reopen();
        EXPECT_FALSE(s->isVolatile());
    }
    // No open may have mistaken this healthy file for a damaged one.
    EXPECT_FALSE(exists(dbPath() + ".corrupt-1"));
}

TEST_F(SettingsTest, QuotesAndSqlTextAreStoredLiterally) {
    // The strings with an embedded NUL give their lengths, 7 and 9, because the constructor would
    // otherwise stop at the NUL. The percent signs would show up any use of the text as a format
    // string.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"it's", "O'Brien"},
        {"'; DROP TABLE settings; --", "x'); DELETE FROM settings; --"},
        {"\"double\"", "\"quoted\" \\ backslash"},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"%s%n%d", "%x%x%x"},
        {"\xe5\x9c\xb0\xe5\x9b\xbe", "\xe2\x98\x85 unicode"},
    };
    Settings* s = Settings::getInstance();
    for (const auto& [k, v] : pairs)
        s->setStringForKey(k, v);
    // An ordinary row written after the hostile ones; finding it again shows that the table was
    // neither dropped nor emptied.
    s->setIntegerForKey("Gold", 10);
    s = reopen();
    for (const auto& [k, v] : pairs)
        EXPECT_EQ(s->getStringForKey(k, "missing"), v) << k;
    EXPECT_EQ(s->getIntegerForKey("Gold"), 10);
    EXPECT_FALSE(s->hasKey("nul")); // the embedded NUL is part of the key
}

// The default of -1 differs from both stored values, so a row that survived deletion could not
// pass for a missing one. Key b shows that the delete touched only its own key.
TEST_F(SettingsTest, DeletedKeyReadsDefaultAfterReopen) {
    Settings* s = Settings::getInstance();
    s->setIntegerForKey("a", 1);
    s->setIntegerForKey("b", 2);
    s->deleteValueForKey("a");
    EXPECT_FALSE(s->hasKey("a"));
    s = reopen();
    EXPECT_EQ(s->getIntegerForKey("a", -1), -1);
    EXPECT_EQ(s->getIntegerForKey("b", -1), 2);
}

// A damaged file is renamed aside byte for byte, and a working store takes its place.
TEST_F(SettingsTest, DamagedFileIsMovedAsideAndAFreshStoreIsUsed) {
    struct Case {
        const char* name;
        // Called with the writable path already set to the case's directory; it must leave the
        // file damaged and the store closed.
        std::function<void(const std::string& db)> damage;
        bool recovered; // key0 readable in the damaged file
    };
    const std::vector<Case> cases = {
        {"garbage",
         [](const std::string& db) {
             std::ofstream(db, std::ios::binary) << std::string(8192, '\x5a') << "not a database";
         },
         false},
        {"truncated",
         [this](const std::string& db) {
             Settings* s = Settings::getInstance();
             // The values alone come to 200,000 bytes, so the rows spread over many pages and
             // cutting the file in half loses the later ones.
             for (int i = 0; i < 2000; ++i)
                 s->setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
             // Closed before the file is read, so that the copy holds all the rows and none are
             // still in a write-ahead log.
             Settings::destroyInstance();
             std::string whole = readFile(db);
             // Ensures that the kept half is larger than 8192 bytes. A failure here leaves only
             // the lambda, not the test.
             ASSERT_GT(whole.size(), 16384u);
             std::ofstream(db, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir caseDir;
        FileUtils::getInstance()->setWritablePath(caseDir.path());
        const std::string db = caseDir.path() + "settings.db";
        c.damage(db);
        const std::string damaged = readFile(db);

        engine::logStartCapture();
        Settings* s = reopen();
        auto lines = engine::logStopCapture();

        EXPECT_FALSE(s->isVolatile());
        EXPECT_EQ(readFile(db + ".corrupt-1"), damaged);
        bool logged = false;
        for (const auto& l : lines)
            logged = logged || l.find("corrupt-1") != std::string::npos;
        EXPECT_TRUE(logged);
        // What could still be read is carried over; the rest stays in the moved file.
        EXPECT_EQ(s->getStringForKey("key0", "lost"), c.recovered ? std::string(100, 'v') : "lost");
        // Holds in both cases: the garbage never had this key, and in the truncated file it was in
        // the half that was cut off.
        EXPECT_FALSE(s->hasKey("key1999"));
        // The replacement store must take a write and reopen without being set aside in its turn.
        s->setIntegerForKey("Gold", 77);
        s = reopen();
        EXPECT_EQ(s->getIntegerForKey("Gold"), 77);
        EXPECT_FALSE(exists(db + ".corrupt-2"));
        Settings::destroyInstance();
    }
}

// The directory cannot be written: the store runs on memory and leaves the file exactly as it
// was. Root ignores permission bits, so the store is opened in a child that drops to "nobody".
TEST_F(SettingsTest, UnwritableDirectoryRunsOnMemoryWithoutTouchingTheFile) {
    struct Case {
        const char* name;
        bool validStore; // else garbage
        // -1 is the default the child passes, so nothing was read from the garbage; 55 has to be
        // carried from the read-only file into memory.
        int expectedGold;
    };
    const std::vector<Case> cases = {{"garbage file", false, -1}, {"readable store", true, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir caseDir;
        const std::string root = caseDir.path();
        const std::string store = root + "store/";
        const std::string db = store + "settings.db";
        ASSERT_EQ(::mkdir(store.c_str(), 0755), 0);
        if (c.validStore) {
            FileUtils::getInstance()->setWritablePath(store);
            reopen()->setIntegerForKey("Gold", 55);
            Settings::destroyInstance();
        } else {
            std::ofstream(db, std::ios::binary) << std::string(4096, '\x01');
        }
        const std::string before = readFile(db);
        // Sets the modes explicitly so that the unprivileged child can reach and read the file
        // whatever the umask or the temporary directory's own mode.
        ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
        ASSERT_EQ(::chmod(db.c_str(), 0644), 0);
        // Without write permission on the directory no file in it can be created, renamed or
        // removed. When the test does not run as root, the file stays writable for its owner, and
        // this mode alone forces the memory store.
        ASSERT_EQ(::chmod(store.c_str(), 0555), 0);

        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The group is changed first, because after setuid the process no longer has the right
            // to change it. Only the child gives up root, so the parent can still restore the mode
            // at the end.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(10);
            FileUtils::getInstance()->setWritablePath(store);
            Settings::destroyInstance();
            Settings* s = Settings::getInstance();
            // Test assertions made in the child would not reach the parent, so each failed step
            // has its own exit code, from 10 to 13.
            if (!s->isVolatile())
                ::_exit(11);
            if (s->getIntegerForKey("Gold", -1) != c.expectedGold)
                ::_exit(12);
            s->setIntegerForKey("Gold", 9);
            if (s->getIntegerForKey("Gold") != 9)
                ::_exit(13);
            // _exit skips static destructors, so the store is closed explicitly; the parent's byte
            // comparison then covers closing as well.
            Settings::destroyInstance();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The exit code means something only if the child ended normally and not by a signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(readFile(db), before);
        EXPECT_FALSE(exists(db + ".corrupt-1"));
        EXPECT_FALSE(exists(db + "-wal"));
        ::chmod(store.c_str(), 0755);
    }
}

} // namespace
