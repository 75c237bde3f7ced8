// The key-value settings store: bool, int and string values by key, each read with a default.
// Backed by SQLite at the writable path (one row per key, WAL journal, every write its own
// committed transaction, keys and values always bound parameters). A database that cannot be
// opened or is corrupt is moved aside (logged), a fresh one is used and whatever could still be
// read from the damaged file is carried over; when even that fails the store keeps values in
// memory for the session and never overwrites the unreadable file. Main thread only; reads are
// served from memory. A key read with another getter than it was written with is converted
// (rules in Settings.cpp).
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

} // namespace engine
