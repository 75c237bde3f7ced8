// DesktopHostConfig: the configuration values the desktop host answers "getConfig" with, read
// from a small settings file: one "key = value" per line, the key being the number the game asks
// for (1 application id, 2 server address, 3 interface version, 6 language, 7 region, 9 game
// version, 11 user id); "#" starts a comment line; blank lines are skipped. A line that does not
// parse is refused with a log line naming it; the rest of the file still counts. A missing file
// leaves every value unavailable ("").
#pragma once

#include <map>
#include <string>

class DesktopHostConfig {
public:
    static constexpr int kMaxKey = 1000;
    static constexpr size_t kMaxValueBytes = 4096;

    bool loadFile(const std::string& path);
    // Parses text; answers the number of lines refused.
    int parse(const std::string& text, const std::string& sourceName = "config");

    // "" for a key the file does not name.
    std::string value(int key) const;
    void set(int key, const std::string& value) { _values[key] = value; }
    size_t size() const { return _values.size(); }

private:
    std::map<int, std::string> _values;
};
