#include "engine/SettingsRows.h"

#include "engine/base/Log.h"

#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace settingsrows {

namespace {

std::string columnText(sqlite3_stmt* st, int column) {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return std::string(t ? t : "", t ? static_cast<size_t>(sqlite3_column_bytes(st, column)) : 0);
}

} // namespace

bool readRows(sqlite3* conn, Rows& out, const std::string& where) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn, "SELECT key, type, value FROM settings", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key = columnText(st, 0);
        Value v;
        v.type = sqlite3_column_int(st, 1);
        if (v.type == TypeString) {
            v.text = columnText(st, 2);
        } else if (v.type == TypeBool || v.type == TypeInt) {
            v.number = sqlite3_column_int64(st, 2);
            if (v.type == TypeBool)
                v.number = v.number != 0;
        } else {
            logAt(LogLevel::Warn, "Settings: %s: key \"%s\" has unknown type %d, ignored", where.c_str(),
                  key.c_str(), v.type);
            continue;
        }
        out[key] = std::move(v);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

namespace {

enum class Probe { Row, End, Bad };

// Whether reading from just past rowid `after` gives a row, the end of the table or an error.
Probe probe(sqlite3_stmt* st, long long after) {
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, after);
    const int rc = sqlite3_step(st);
    return rc == SQLITE_ROW ? Probe::Row : rc == SQLITE_DONE ? Probe::End : Probe::Bad;
}

// The smallest rowid r > bad such that reading the rows after r goes on, given that reading the
// rows after `bad` fails; -1 when nothing after it reads. Steps out by doubling, then halves back.
long long nextReadable(sqlite3_stmt* st, long long bad) {
    long long step = 1;
    Probe p = Probe::Bad;
    while ((p = probe(st, bad + step)) == Probe::Bad) {
        if (step > (1LL << 61))
            return -1;
        step *= 2;
    }
    if (p == Probe::End && step == 1)
        return -1;
    long long lo = bad + step / 2, hi = bad + step; // reading from lo fails (or lo == bad), from hi does not
    while (hi - lo > 1) {
        const long long mid = lo + (hi - lo) / 2;
        (probe(st, mid) == Probe::Bad ? lo : hi) = mid;
    }
    return probe(st, hi) == Probe::Row ? hi : -1;
}

} // namespace

bool readRowsAroundDamage(sqlite3* conn, Rows& out, const std::string& where) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn, "SELECT rowid, key, type, value FROM settings WHERE rowid > ?1 ORDER BY rowid", -1,
                           &st, nullptr) != SQLITE_OK)
        return false;
    bool whole = true;
    long long after = LLONG_MIN;
    for (;;) {
        sqlite3_reset(st);
        sqlite3_bind_int64(st, 1, after);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            after = sqlite3_column_int64(st, 0);
            std::string key = columnText(st, 1);
            Value v;
            v.type = sqlite3_column_int(st, 2);
            if (v.type == TypeString) {
                v.text = columnText(st, 3);
            } else if (v.type == TypeBool || v.type == TypeInt) {
                v.number = sqlite3_column_int64(st, 3);
                if (v.type == TypeBool)
                    v.number = v.number != 0;
            } else {
                continue;
            }
            out[key] = std::move(v);
        }
        if (rc == SQLITE_DONE)
            break;
        whole = false;
        // A read that fails before its first row ever came back starts from the table's start.
        const long long next = nextReadable(st, after == LLONG_MIN ? 0 : after);
        if (next < 0)
            break;
        logAt(LogLevel::Warn, "Settings: %s: rows %lld to %lld unreadable; reading on after them", where.c_str(),
              after == LLONG_MIN ? 1 : after + 1, next);
        after = next;
    }
    sqlite3_finalize(st);
    return whole;
}

std::string uriFromPath(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

std::string quickCheck(sqlite3* conn) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(conn);
    std::string verdict = sqlite3_step(st) == SQLITE_ROW ? columnText(st, 0) : sqlite3_errmsg(conn);
    sqlite3_finalize(st);
    return verdict;
}

bool writeBackup(sqlite3* store, const std::string& backupPath) {
    const std::string temp = backupPath + "-new";
    std::remove(temp.c_str());
    sqlite3* dest = nullptr;
    bool ok = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK;
    // The copy is a temporary until it is renamed into place, so it needs neither a journal nor
    // a sync of its own: a kill before the rename leaves the old backup.
    ok = ok && sqlite3_exec(dest, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_exec(dest, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", store, "main");
        ok = b != nullptr && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
        // The copy carries the store's WAL mode in its header; a backup is read far more rarely
        // than it is written and must open without a WAL index, so it is a plain journal file.
        ok = ok && sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    std::string error = ok ? "" : sqlite3_errmsg(dest);
    sqlite3_close(dest);
    if (ok && std::rename(temp.c_str(), backupPath.c_str()) != 0) {
        ok = false;
        error = "cannot rename the new copy";
    }
    if (!ok) {
        std::remove(temp.c_str());
        logAt(LogLevel::Warn, "Settings: backup to %s failed: %s", backupPath.c_str(), error.c_str());
    }
    return ok;
}

bool readBackup(const std::string& backupPath, Rows& out, long long& takenAt) {
    out.clear();
    takenAt = 0;
    struct stat st;
    if (::stat(backupPath.c_str(), &st) != 0)
        return false;
    takenAt = static_cast<long long>(st.st_mtime);
    sqlite3* conn = nullptr;
    bool ok = sqlite3_open_v2((uriFromPath(backupPath) + "?mode=ro").c_str(), &conn,
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    std::string verdict = ok ? quickCheck(conn) : sqlite3_errmsg(conn);
    ok = ok && verdict == "ok" && readRows(conn, out, backupPath);
    sqlite3_close(conn);
    if (!ok) {
        out.clear();
        logAt(LogLevel::Error, "Settings: backup %s is damaged too (%s); not used", backupPath.c_str(),
              verdict.c_str());
    }
    return ok;
}

} // namespace settingsrows
} // namespace engine
