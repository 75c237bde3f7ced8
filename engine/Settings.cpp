// The settings store over SQLite. Depends on: SQLite, engine/FileUtils (writable path),
// engine/base/Log.
//
// File "<writable path>/settings.db", one table:
//   settings(key TEXT PRIMARY KEY, type INTEGER, value)
// type 0 = bool (value INTEGER 0/1), 1 = int (value INTEGER), 2 = string (value TEXT).
// Keys and values are always bound parameters; the statements are prepared once and reused.
//
// Reading a key with another getter than the one it was written with:
//   bool   -> int 1/0, string "true"/"false"
//   int    -> bool (value != 0), string in decimal
//   string -> int when the whole text is a decimal 32-bit integer, else the default;
//             bool when the text is "true"/"false" or such an integer (non-zero is true), else the default
// A write replaces the key's value and its type.
//
// Durability: the journal is WAL and every write is its own autocommitted transaction, except
// inside a write group (beginGroup/endGroup), whose writes commit together. With
// synchronous=NORMAL a commit is in the WAL file (the OS holds it) when the write returns, so a
// killed process never loses a committed write; only a power cut may lose the last few, which a
// settings store can afford.
//
// Backup and recovery: "<file>.backup" is a copy taken with the online backup API after every good
// open and on backup() (the host calls it when the app goes to the background). A damaged store
// (bad header, a page that fails the check) is moved aside; the fresh store gets the backup's rows
// and then every row still readable from the damaged file, and one log line says what was lost.
// A store file missing beside a backup is restored from the backup the same way.
//
// Reads are served from an in-memory copy loaded at open. That is sound because one process owns
// the store and every write goes through here. Main thread only: nothing is locked.
#include "engine/Settings.h"

#include "engine/FileUtils.h"
#include "engine/SettingsRows.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include "engine/base/Assert.h"
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace engine {

using settingsrows::Rows;
using settingsrows::TypeBool;
using settingsrows::TypeInt;
using settingsrows::TypeString;
using settingsrows::Value;
using settingsrows::uriFromPath;

namespace {

enum class OpenResult { Ok, Corrupt, Unavailable };

std::unique_ptr<Settings>& instanceSlot() {
    static std::unique_ptr<Settings> slot;
    return slot;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool parseInt(const std::string& s, int& out) {
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || v < INT_MIN || v > INT_MAX)
        return false;
    // strtoll skips leading blanks; a stored " 5" is text, not a number.
    if (s[0] == ' ' || s[0] == '\t' || s[0] == '\n')
        return false;
    out = static_cast<int>(v);
    return true;
}

std::string columnText(sqlite3_stmt* st, int column) {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return std::string(t ? t : "", t ? static_cast<size_t>(sqlite3_column_bytes(st, column)) : 0);
}

bool isCorruptCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace

struct Settings::Impl {
    static constexpr size_t kLossNamesLogged = 20;

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool isVolatile = false;
    int writeFailures = 0;
    int groupDepth = 0;         // nested write groups open; only the outermost commits
    bool inTransaction = false; // the outermost group's BEGIN succeeded
    std::string reason; // why the last open attempt failed, for the one log line about it
    std::unordered_map<std::string, Value> values;

    ~Impl() {
        // A group still open when the store closes was cut short: it commits, as its writes
        // would have one by one.
        if (groupDepth > 0) {
            groupDepth = 1;
            endGroup();
        }
        close();
    }

    void close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        upsert = remove = nullptr;
        if (db)
            sqlite3_close(db);
        db = nullptr;
    }

    // Classifies the connection's last error, closes it and says what the caller should do.
    OpenResult fail(const char* step) {
        int code = sqlite3_extended_errcode(db);
        std::string msg = sqlite3_errmsg(db);
        close();
        values.clear();
        reason = std::string(step) + ": " + msg;
        return isCorruptCode(code) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    OpenResult openReadWrite() {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            return fail("open");
        // SQLite quietly falls back to read-only when the file is not writable; a store that
        // cannot take writes is not used as the store.
        if (sqlite3_db_readonly(db, "main") == 1) {
            close();
            reason = "the file is read-only";
            return OpenResult::Unavailable;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);

        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) != SQLITE_OK)
            return fail("journal");
        int rc = sqlite3_step(st);
        std::string mode = rc == SQLITE_ROW ? columnText(st, 0) : "";
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW)
            return fail("journal");
        if (mode != "wal") {
            close();
            reason = "WAL journal not available (" + mode + ")";
            return OpenResult::Unavailable;
        }
        if (!exec("PRAGMA synchronous=NORMAL"))
            return fail("synchronous");
        if (!exec("CREATE TABLE IF NOT EXISTS settings("
                  "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
            return fail("create table");

        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
            return fail("check");
        rc = sqlite3_step(st);
        std::string verdict = rc == SQLITE_ROW ? columnText(st, 0) : "";
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW)
            return fail("check");
        if (verdict != "ok") {
            close();
            reason = "check: " + verdict;
            return OpenResult::Corrupt;
        }

        const unsigned flags = SQLITE_PREPARE_PERSISTENT;
        if (sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)", -1,
                               flags, &upsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db, "DELETE FROM settings WHERE key = ?1", -1, flags, &remove, nullptr) !=
                SQLITE_OK) {
            // A table named settings with other columns: not our store. It is moved aside, not
            // deleted, so nothing in it is lost.
            int code = sqlite3_extended_errcode(db);
            OpenResult r = fail("prepare");
            return (code & 0xff) == SQLITE_ERROR ? OpenResult::Corrupt : r;
        }
        return load() ? OpenResult::Ok : fail("read");
    }

    // Fills the in-memory copy from the open connection; false on a read error.
    bool load() {
        values.clear();
        Rows rows;
        bool whole = settingsrows::readRows(db, rows, path);
        for (auto& [key, v] : rows)
            values[key] = std::move(v);
        return whole;
    }

    std::string backupPath() const { return path + ".backup"; }

    // What can still be read from the damaged file (now at aside); nothing for a missing store.
    // `whole` says whether the read got to the end.
    Rows readDamaged(const std::string& aside, bool& whole) {
        Rows rows;
        whole = false;
        if (aside.empty())
            return rows;
        sqlite3* old = nullptr;
        if (sqlite3_open_v2((uriFromPath(aside) + "?mode=ro").c_str(), &old,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            // Lets SQLite read a file shorter than its header says (a cut-off copy); harmless
            // here, this connection is read-only and closed right after.
            sqlite3_exec(old, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
            whole = settingsrows::readRowsAroundDamage(old, rows, aside);
        }
        sqlite3_close(old);
        return rows;
    }

    // Fills the fresh store from the last backup and, over it, from whatever the damaged file
    // (aside; "" when the store file was missing) still yields: a row read from the damaged file
    // is at least as new as the backup's. One transaction, so a kill here leaves a store that the
    // next start recovers the same way. Logs what came from where and what is lost.
    void recover(const std::string& aside) {
        Rows backup;
        long long takenAt = 0;
        const bool haveBackup = settingsrows::readBackup(backupPath(), backup, takenAt);
        bool whole = false;
        Rows damaged = readDamaged(aside, whole);
        beginGroup();
        if (backup.empty() && damaged.empty()) {
            if (!aside.empty())
                logAt(LogLevel::Error,
                      "Settings: nothing could be recovered: no usable backup at %s and %s is unreadable",
                      backupPath().c_str(), aside.c_str());
            return;
        }
        for (const auto& [key, v] : backup)
            write(key, v);
        for (const auto& [key, v] : damaged)
            write(key, v);
        endGroup();

        if (!haveBackup) {
            logAt(LogLevel::Info, "Settings: recovered %zu key(s) from %s (no backup to add to them)",
                  damaged.size(), aside.c_str());
            return;
        }
        logLoss(aside, backup, damaged, whole, takenAt);
    }

    // Says what the player lost: every change made after the backup that the damaged file no
    // longer shows. The backup's keys that could not be read back from the damaged file are named:
    // they are back at their value from the time of the backup.
    void logLoss(const std::string& aside, const Rows& backup, const Rows& damaged, bool whole,
                 long long takenAt) {
        char when[40] = "at an unknown time";
        std::time_t t = static_cast<std::time_t>(takenAt);
        std::tm tm{};
        if (takenAt > 0 && gmtime_r(&t, &tm))
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &tm);
        size_t newer = 0;
        for (const auto& [key, v] : damaged) {
            auto it = backup.find(key);
            if (it == backup.end() || it->second != v)
                ++newer;
        }
        std::string reverted;
        size_t revertedCount = 0;
        for (const auto& entry : backup) {
            if (damaged.count(entry.first))
                continue;
            if (++revertedCount <= kLossNamesLogged)
                reverted += (reverted.empty() ? "\"" : ", \"") + entry.first + "\"";
        }
        if (revertedCount > kLossNamesLogged)
            reverted += ", and " + std::to_string(revertedCount - kLossNamesLogged) + " more";
        std::string from = aside.empty() ? std::string("read from nowhere, the store file was missing")
                                         : "read from " + aside + (whole ? "" : " (around its damage)");
        logAt(LogLevel::Error,
              "Settings: restored %zu key(s) from the backup taken %s; %zu newer key(s) %s; every change "
              "made after the backup that is not among them is lost%s%s",
              backup.size(), when, newer, from.c_str(),
              revertedCount ? "; back at their backup value: " : "", reverted.c_str());
    }

    // Last resort for a file that cannot be written: read what it holds without touching it.
    // A plain read-only open sees commits still in the WAL; the immutable open works where the
    // WAL index cannot be created, at the cost of those commits.
    void loadReadOnly() {
        if (!fileExists(path))
            return;
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string name =
                attempt == 0 ? uriFromPath(path) + "?mode=ro" : uriFromPath(path) + "?immutable=1";
            if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                    SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr) == SQLITE_OK &&
                load()) {
                close();
                return;
            }
            close();
            values.clear();
        }
    }

    // Renames the damaged file (and its WAL) to "<path>.corrupt-<n>"; "" when that is impossible.
    std::string moveAside() {
        for (int n = 1; n < 1000; ++n) {
            std::string aside = path + ".corrupt-" + std::to_string(n);
            if (fileExists(aside))
                continue;
            if (std::rename(path.c_str(), aside.c_str()) != 0) {
                reason += std::string(", cannot be moved aside: ") + std::strerror(errno);
                return "";
            }
            std::string wal = path + "-wal";
            if (fileExists(wal) && std::rename(wal.c_str(), (aside + "-wal").c_str()) != 0)
                std::remove(wal.c_str()); // a stray WAL must not be replayed into the fresh file
            std::remove((path + "-shm").c_str());
            return aside;
        }
        reason += ", cannot be moved aside: too many damaged copies";
        return "";
    }

    void open() {
        const bool existed = fileExists(path);
        OpenResult r = openReadWrite();
        if (r == OpenResult::Ok) {
            // A store file gone while its backup is still there was lost, not never made (the
            // player's data is cleared as a whole, backup included).
            if (!existed && fileExists(backupPath())) {
                logAt(LogLevel::Error, "Settings: %s is missing; restoring it from %s", path.c_str(),
                      backupPath().c_str());
                recover("");
            }
            backup();
            return;
        }
        if (r == OpenResult::Corrupt) {
            std::string aside = moveAside();
            if (!aside.empty()) {
                logAt(LogLevel::Error, "Settings: %s is damaged (%s); moved to %s, starting a fresh store",
                      path.c_str(), reason.c_str(), aside.c_str());
                r = openReadWrite();
                if (r == OpenResult::Ok) {
                    recover(aside);
                    backup();
                    return;
                }
            }
        }
        isVolatile = true;
        if (r != OpenResult::Corrupt)
            loadReadOnly();
        logAt(LogLevel::Error,
              "Settings: %s cannot be used (%s); settings are kept in memory for this session", path.c_str(),
              reason.c_str());
    }

    // Only a store that passes its check replaces the backup: a backup of damage would be no
    // backup. Never inside a group, whose writes are not yet the player's state.
    bool backup() {
        if (!db || groupDepth > 0)
            return false;
        const std::string verdict = settingsrows::quickCheck(db);
        if (verdict != "ok") {
            logAt(LogLevel::Error, "Settings: %s fails its check (%s); the backup is left as it was", path.c_str(),
                  verdict.c_str());
            return false;
        }
        return settingsrows::writeBackup(db, backupPath());
    }

    void beginGroup() { ++groupDepth; }

    // The transaction begins at a group's first write, so a group that writes nothing (a refused
    // purchase, a reset already done today) costs nothing.
    void joinGroup() {
        if (groupDepth == 0 || inTransaction || !db)
            return;
        inTransaction = exec("BEGIN IMMEDIATE");
        if (!inTransaction)
            reportWriteFailure();
    }

    void endGroup() {
        ENGINE_ASSERT(groupDepth > 0, "Settings: endGroup without beginGroup");
        if (groupDepth == 0 || --groupDepth > 0 || !inTransaction)
            return;
        inTransaction = false;
        if (!exec("COMMIT")) {
            // The values stay in memory for the session, as after any failed write.
            reportWriteFailure();
            exec("ROLLBACK");
        }
    }

    void write(const std::string& key, const Value& v) {
        values[key] = v;
        if (!upsert)
            return;
        joinGroup();
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, v.type);
        if (v.type == TypeString)
            sqlite3_bind_text(upsert, 3, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
        else
            sqlite3_bind_int64(upsert, 3, v.number);
        int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc != SQLITE_DONE)
            reportWriteFailure();
    }

    void erase(const std::string& key) {
        values.erase(key);
        if (!remove)
            return;
        joinGroup();
        sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(remove);
        sqlite3_reset(remove);
        sqlite3_clear_bindings(remove);
        if (rc != SQLITE_DONE)
            reportWriteFailure();
    }

    // The value stays in memory for the session; only the first few failures are logged so a
    // full disk does not flood the log once a frame.
    void reportWriteFailure() {
        if (++writeFailures <= 3)
            logAt(LogLevel::Error, "Settings: %s: write failed: %s", path.c_str(), sqlite3_errmsg(db));
    }

    const Value* find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
};

Settings* Settings::getInstance() {
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new Settings());
    return slot.get();
}

void Settings::destroyInstance() {
    instanceSlot().reset();
}

Settings::Settings() : _impl(new Impl) {
    _impl->path = FileUtils::getInstance()->getWritablePath() + "settings.db";
    _impl->open();
}

Settings::~Settings() = default;

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* v = _impl->find(key);
    if (!v)
        return defaultValue;
    if (v->type != TypeString)
        return v->number != 0;
    if (v->text == "true")
        return true;
    if (v->text == "false")
        return false;
    int n;
    return parseInt(v->text, n) ? n != 0 : defaultValue;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = _impl->find(key);
    if (!v)
        return defaultValue;
    if (v->type != TypeString)
        return v->number >= INT_MIN && v->number <= INT_MAX ? static_cast<int>(v->number) : defaultValue;
    int n;
    return parseInt(v->text, n) ? n : defaultValue;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* v = _impl->find(key);
    if (!v)
        return defaultValue;
    if (v->type == TypeString)
        return v->text;
    if (v->type == TypeBool)
        return v->number ? "true" : "false";
    return std::to_string(v->number);
}

void Settings::setBoolForKey(const std::string& key, bool value) {
    Value v;
    v.type = TypeBool;
    v.number = value ? 1 : 0;
    _impl->write(key, v);
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    Value v;
    v.type = TypeInt;
    v.number = value;
    _impl->write(key, v);
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    Value v;
    v.type = TypeString;
    v.text = value;
    _impl->write(key, v);
}

bool Settings::hasKey(const std::string& key) {
    return _impl->find(key) != nullptr;
}

void Settings::deleteValueForKey(const std::string& key) {
    _impl->erase(key);
}

void Settings::beginGroup() {
    _impl->beginGroup();
}

void Settings::endGroup() {
    _impl->endGroup();
}

bool Settings::backup() {
    return _impl->backup();
}

std::string Settings::backupPath() const {
    return _impl->backupPath();
}

bool Settings::isVolatile() const {
    return _impl->isVolatile;
}

std::string Settings::path() const {
    return _impl->path;
}

} // namespace engine
