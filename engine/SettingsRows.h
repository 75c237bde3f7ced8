// The rows of the settings store as a file holds them, and the store's backup copy. Internal to
// the settings store (engine/Settings.cpp); nothing else includes it.
// Depends on: SQLite, engine/base/Log.
//
// The backup is "<store>.backup", a complete database taken with SQLite's online backup API from
// a store that has just passed its check. It is written to "<store>.backup-new" and renamed over
// the old one, so a kill during a backup leaves the previous backup whole.
#pragma once

#include <sqlite3.h>

#include <map>
#include <string>

namespace engine {
namespace settingsrows {

enum ValueType { TypeBool = 0, TypeInt = 1, TypeString = 2 };

struct Value {
    int type = TypeInt;
    long long number = 0; // bool and int
    std::string text;     // string

    bool operator==(const Value& o) const {
        return type == o.type && (type == TypeString ? text == o.text : number == o.number);
    }
    bool operator!=(const Value& o) const { return !(*this == o); }
};

// Ordered so that what a recovery logs reads the same on every run.
using Rows = std::map<std::string, Value>;

// Every row of conn's table into out, up to the first read error; false when it stopped early.
// Rows read before a damaged page are whole: SQLite checks each cell it hands out. `where` names
// the file in log lines.
bool readRows(sqlite3* conn, Rows& out, const std::string& where);

// Reads a damaged file's table in rowid order and steps over what cannot be read: after a read
// error it looks for the first rowid past the damage that reads again (a bad leaf page costs only
// the rows on it). False when anything was skipped or the read stopped early.
bool readRowsAroundDamage(sqlite3* conn, Rows& out, const std::string& where);

// Percent-escapes what a file: URI would misread in a path.
std::string uriFromPath(const std::string& path);

// "ok" or what PRAGMA quick_check found.
std::string quickCheck(sqlite3* conn);

// Copies the open store into the backup file; false (logged) when that failed, and then the
// previous backup is still in place.
bool writeBackup(sqlite3* store, const std::string& backupPath);

// The rows of a backup file that passes its check; false (out empty) when there is none or it is
// damaged. `takenAt` gets the file's modification time (seconds since the epoch).
bool readBackup(const std::string& backupPath, Rows& out, long long& takenAt);

} // namespace settingsrows
} // namespace engine
