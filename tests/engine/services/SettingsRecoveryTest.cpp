// The settings store's write groups, its backup and its recovery from real damaged files: a bad
// header, a bad page, a missing file, a damaged backup.
#include "engine/Settings.h"

#include "TempDir.h"
#include "engine/FileUtils.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

using engine::FileUtils;
using engine::Settings;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// A value as another connection sees the file (committed data only); "" when absent.
std::string committedValue(const std::string& db, const std::string& key) {
    sqlite3* conn = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(conn, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(conn);
    return value;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

class SettingsRecovery : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::destroyInstance();
        FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override {
        Settings::destroyInstance();
        FileUtils::destroyInstance();
    }
    // Closes the store and opens it again, returning the log lines of the open.
    std::vector<std::string> reopen() {
        Settings::destroyInstance();
        engine::logStartCapture();
        Settings::getInstance();
        return engine::logStopCapture();
    }
    std::string db() const { return dir.path() + "settings.db"; }

    lftest::TempDir dir;
};

} // namespace

TEST_F(SettingsRecovery, GroupCommitsItsWritesTogetherAtTheOutermostEnd) {
    Settings* s = Settings::getInstance();
    s->setIntegerForKey("Gold", 1);
    {
        engine::SettingsGroup purchase;
        s->setIntegerForKey("Gold", 2);
        {
            engine::SettingsGroup inner;
            s->setStringForKey("BoosterCount", "1,0,0,0,0,0,");
        }
        EXPECT_EQ(s->getIntegerForKey("Gold"), 2); // this process reads its own writes at once
        EXPECT_EQ(committedValue(db(), "Gold"), "1");
        EXPECT_EQ(committedValue(db(), "BoosterCount"), "");
        EXPECT_FALSE(s->backup()) << "a backup in the middle of an action would copy half of it";
    }
    EXPECT_EQ(committedValue(db(), "Gold"), "2");
    EXPECT_EQ(committedValue(db(), "BoosterCount"), "1,0,0,0,0,0,");
    // Outside a group every write commits on its own again.
    s->setIntegerForKey("Gold", 3);
    EXPECT_EQ(committedValue(db(), "Gold"), "3");
}

TEST_F(SettingsRecovery, BackupHoldsTheStoreAsItWasWhenTaken) {
    Settings* s = Settings::getInstance();
    EXPECT_TRUE(exists(s->backupPath())) << "taken at start-up after a good open";
    s->setIntegerForKey("Gold", 40);
    EXPECT_EQ(committedValue(s->backupPath(), "Gold"), "");
    ASSERT_TRUE(s->backup());
    s->setIntegerForKey("Gold", 41);
    EXPECT_EQ(committedValue(s->backupPath(), "Gold"), "40");
    EXPECT_FALSE(exists(s->backupPath() + "-new"));
    EXPECT_FALSE(exists(s->backupPath() + "-wal")) << "the backup is a plain file";
}

// A bad header makes the file unreadable: everything comes back from the backup, and the log
// names the keys that are back at their older value.
TEST_F(SettingsRecovery, BadHeaderIsRestoredFromTheBackup) {
    Settings* s = Settings::getInstance();
    s->setIntegerForKey("Gold", 500);
    s->setStringForKey("LevelStars", "3,3,2,");
    ASSERT_TRUE(s->backup());
    s->setIntegerForKey("Gold", 720);   // after the backup: lost
    s->setIntegerForKey("NLife", 2);    // after the backup: lost
    Settings::destroyInstance();
    std::string bytes = readFile(db());
    ASSERT_GT(bytes.size(), 100u);
    bytes.replace(0, 100, std::string(100, '\x7f'));
    writeFile(db(), bytes);

    const std::string log = joined(reopen());
    s = Settings::getInstance();
    EXPECT_FALSE(s->isVolatile());
    EXPECT_EQ(s->getIntegerForKey("Gold"), 500);
    EXPECT_EQ(s->getStringForKey("LevelStars"), "3,3,2,");
    EXPECT_FALSE(s->hasKey("NLife"));
    EXPECT_EQ(readFile(db() + ".corrupt-1"), bytes) << "the damaged file is kept as it was";
    EXPECT_NE(log.find("restored 2 key(s) from the backup"), std::string::npos) << log;
    EXPECT_NE(log.find("\"Gold\""), std::string::npos) << log;
    EXPECT_NE(log.find("after the backup"), std::string::npos) << log;

    // The restored store is a good store: it takes writes and survives a reopen.
    s->setIntegerForKey("Gold", 501);
    reopen();
    EXPECT_EQ(Settings::getInstance()->getIntegerForKey("Gold"), 501);
    EXPECT_FALSE(exists(db() + ".corrupt-2"));
}

// One bad page. A write replaces its row at the end of the table, so what changed after the backup
// sits after every older row: the reading goes on past a bad table page, and only the rows on
// that page come back from the backup (named in the log); a bad index page loses nothing.
TEST_F(SettingsRecovery, BadPageKeepsWhatIsReadableAndTakesTheRestFromTheBackup) {
    struct Case {
        const char* name;
        char pageType; // first byte of the page to scribble over: 0x0d table leaf, 0x0a index leaf
        bool rowsLost; // rows whose newest value could not be read
    };
    const Case cases[] = {{"table page", '\x0d', true}, {"index page", '\x0a', false}};
    const int kKeys = 2000;
    const std::string old = "old" + std::string(60, 'v');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir caseDir;
        FileUtils::getInstance()->setWritablePath(caseDir.path());
        const std::string file = caseDir.path() + "settings.db";
        reopen();
        Settings* s = Settings::getInstance();
        {
            engine::SettingsGroup fill;
            for (int i = 0; i < kKeys; ++i)
                s->setStringForKey("key" + std::to_string(i), old);
        }
        ASSERT_TRUE(s->backup());
        s->setStringForKey("key7", "new");
        s->setIntegerForKey("Gold", 12); // not in the backup at all
        Settings::destroyInstance();

        std::string bytes = readFile(file);
        const size_t page = 4096;
        ASSERT_EQ(bytes.size() % page, 0u);
        std::vector<size_t> pages;
        for (size_t p = 1; p < bytes.size() / page; ++p)
            if (bytes[p * page] == c.pageType)
                pages.push_back(p);
        ASSERT_GT(pages.size(), 3u);
        const size_t bad = pages[pages.size() / 2];
        bytes.replace(bad * page, page, std::string(page, '\xee'));
        writeFile(file, bytes);

        const std::string log = joined(reopen());
        s = Settings::getInstance();
        EXPECT_FALSE(s->isVolatile());
        for (int i = 0; i < kKeys; ++i)
            ASSERT_TRUE(s->hasKey("key" + std::to_string(i))) << "key" << i;
        EXPECT_EQ(s->getStringForKey("key7"), "new");
        EXPECT_EQ(s->getIntegerForKey("Gold", -1), 12);
        EXPECT_NE(log.find("2 newer key(s) read from"), std::string::npos) << log;
        EXPECT_EQ(log.find("unreadable; reading on after them") != std::string::npos, c.rowsLost) << log;
        EXPECT_EQ(log.find("back at their backup value: \"key") != std::string::npos, c.rowsLost) << log;
        EXPECT_EQ(log.find("and 960 more"), std::string::npos) << "one page, not the rest of the table";
        Settings::destroyInstance();
    }
}

TEST_F(SettingsRecovery, MissingStoreBesideItsBackupIsRestored) {
    Settings* s = Settings::getInstance();
    s->setIntegerForKey("Gold", 77);
    ASSERT_TRUE(s->backup());
    Settings::destroyInstance();
    ASSERT_EQ(::unlink(db().c_str()), 0);
    const std::string log = joined(reopen());
    EXPECT_EQ(Settings::getInstance()->getIntegerForKey("Gold"), 77);
    EXPECT_NE(log.find("missing"), std::string::npos) << log;
}

// A damaged backup is never used, and a damaged store never replaces a good backup.
TEST_F(SettingsRecovery, DamagedBackupIsNotUsed) {
    Settings* s = Settings::getInstance();
    s->setIntegerForKey("Gold", 9);
    ASSERT_TRUE(s->backup());
    const std::string backupPath = s->backupPath();
    Settings::destroyInstance();
    writeFile(backupPath, std::string(8192, '\x11'));
    writeFile(db(), std::string(8192, '\x22'));

    const std::string log = joined(reopen());
    s = Settings::getInstance();
    EXPECT_FALSE(s->isVolatile());
    EXPECT_FALSE(s->hasKey("Gold"));
    EXPECT_NE(log.find("damaged too"), std::string::npos) << log;
    EXPECT_NE(log.find("nothing could be recovered"), std::string::npos) << log;
}
