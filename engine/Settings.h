// The key-value settings store: bool, int and string values by key, each read with a default.
// Backed by SQLite at the writable path (one row per key, WAL journal, every write its own
// committed transaction unless a write group joins several into one, keys and values always
// bound parameters). After every good open, and whenever backup() is called, a backup copy is
// taken. A database that cannot be opened or is corrupt is moved aside (logged), a fresh one is
// filled from the backup and, over it, with whatever could still be read from the damaged file,
// and the log says what was lost; when even that fails the store keeps values in memory for the
// session and never overwrites the unreadable file. Main thread only; reads are served from
// memory. A key read with another getter than it was written with is converted (rules in
// Settings.cpp).
#pragma once

#include <memory>
#include <string>

namespace engine {

class Settings {
public:
    static Settings* getInstance();
    // Test hook: closes the database and forgets the instance; the next getInstance() reopens
    // at the then-current writable path.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Write groups: every write between beginGroup() and the matching endGroup() is one
    // transaction, so a kill keeps all of them or none. Groups nest; the outermost one commits.
    // Use SettingsGroup rather than calling these by hand.
    void beginGroup();
    void endGroup();

    // Copies the store to its backup file ("<path>.backup") with SQLite's online backup, when the
    // store passes its check and no write group is open. Taken at every good open; the host calls
    // it when the app goes to the background. False when no backup was written.
    bool backup();
    std::string backupPath() const;

    // Kept for callers written against stores that buffer writes; every write here is already
    // durable, so this does nothing.
    void flush() {}

    // True while the store runs on memory only because its file could not be opened.
    bool isVolatile() const;
    // Full path of the database file ("<writable path>/settings.db").
    std::string path() const;

    ~Settings();

private:
    Settings();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// One player action's writes as one transaction: all of them survive a kill, or none does.
class SettingsGroup {
public:
    SettingsGroup() : _store(Settings::getInstance()) { _store->beginGroup(); }
    ~SettingsGroup() { _store->endGroup(); }
    SettingsGroup(const SettingsGroup&) = delete;
    SettingsGroup& operator=(const SettingsGroup&) = delete;

private:
    Settings* _store;
};

} // namespace engine
