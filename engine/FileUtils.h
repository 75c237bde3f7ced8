// File utilities: search paths for packed (read-only) resources, reading a file whole, and the
// writable path where the settings store and other saved files live.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance(); // test hook

    // Relative names are looked up in the search paths in order; an absolute name is used as is.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Full path of the first match, or "" when the file is in no search path.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // The whole file; empty when it is missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // Directory (with a trailing '/') for files the game writes. Defaults to $LANTERNFALL_HOME or
    // "$HOME/.lanternfall/"; tests point it at a fresh temp directory.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool createDirectory(const std::string& path) const;

private:
    FileUtils();
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

} // namespace engine
