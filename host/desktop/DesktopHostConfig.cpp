/*
 * Turns a text of numbered settings into a map and answers lookups from it. loadFile() reads the
 * whole file and hands it to parse(), which stores the good lines and counts the refused ones;
 * value() then reads the map. Loading adds to what the map already holds, so a later line, file or
 * set() for the same key wins.
 */
#include "DesktopHostConfig.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "platform/HostText.h"

namespace {
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
} // namespace

bool DesktopHostConfig::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::logAt(engine::LogLevel::Info, "DesktopHost: no configuration at %s, every value unavailable", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The count of refused lines is dropped here: true means only that the file was opened.
    parse(text.str(), path);
    return true;
}

int DesktopHostConfig::parse(const std::string& text, const std::string& sourceName) {
    int refused = 0;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        const size_t eq = t.find('=');
        const std::string keyText = eq == std::string::npos ? "" : trim(t.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trim(t.substr(eq + 1));
        int key = 0;
        // Four digits at most keep the number built below within 9999, so it can't overflow before
        // the range check. Without a "=" the key text is empty and the line is refused; "007"
        // counts as key 7.
        bool keyOk = !keyText.empty() && keyText.size() <= 4;
        for (char c : keyText) {
            if (c < '0' || c > '9') keyOk = false;
            else key = key * 10 + (c - '0');
        }
        if (!keyOk || key < 1 || key > kMaxKey || value.size() > kMaxValueBytes || !HostText::isWellFormedUtf8(value)) {
            engine::logAt(engine::LogLevel::Warn, "DesktopHost: %s line %d refused: expected \"key = value\"",
                          sourceName.c_str(), number);
            ++refused;
            continue;
        }
        _values[key] = value;
    }
    return refused;
}

std::string DesktopHostConfig::value(int key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}
