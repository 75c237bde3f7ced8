// The app's life cycle: going to the background takes a backup of the settings store, so a store
// damaged while the app was away comes back as it was when it left.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Settings.h"
#include "screens/AppDelegate.h"
#include "support/TestEnvironment.h"

#include <sqlite3.h>

namespace {

int storedInt(const std::string& db, const char* key) {
    sqlite3* conn = nullptr;
    int value = -1;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(conn, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(conn);
    return value;
}

} // namespace

TEST(DesktopLifeCycle, GoingToTheBackgroundBacksUpTheStore) {
    lftest::TestEnvironment env;
    engine::Settings* store = engine::Settings::getInstance();
    store->setIntegerForKey("Gold", 321);
    const std::string backup = store->backupPath();
    EXPECT_EQ(storedInt(backup, "Gold"), -1) << "the start-up backup is older";
    AppDelegate app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(storedInt(backup, "Gold"), 321);
}
