// File utilities: resource lookup through the search paths, whole-file reads, and the writable
// directory for saved files. Depends on: POSIX file calls, engine/base/Log.
//
// File names reaching here are the game's own resource names (or paths the game builds under its
// writable directory); nothing from outside input is turned into a path.
#include "engine/FileUtils.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> slot;
    return slot;
}

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readWhole(const std::string& path, std::string& out) {
    out.clear();
    if (path.empty())
        return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok)
        out.clear();
    return ok;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new FileUtils());
    return slot.get();
}

void FileUtils::destroyInstance() {
    instanceSlot().reset();
}

// Default search path: the built resource directory named by $LANTERNFALL_RESOURCES (the test
// runner and the launcher set it), else the current directory.
FileUtils::FileUtils() {
    const char* res = std::getenv("LANTERNFALL_RESOURCES");
    _searchPaths.push_back(res && *res ? withTrailingSlash(res) : std::string());
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const auto& p : paths)
        _searchPaths.push_back(withTrailingSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = withTrailingSlash(path);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), p);
    else
        _searchPaths.push_back(p);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty())
        return "";
    if (filename[0] == '/')
        return isRegularFile(filename) ? filename : "";
    for (const auto& dir : _searchPaths) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate))
            return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string data;
    readWhole(fullPathForFilename(filename), data);
    return data;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string data;
    readWhole(fullPathForFilename(filename), data);
    // As bytes of the same type, so that the copy is one block move rather than a loop over chars.
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    return std::vector<unsigned char>(bytes, bytes + data.size());
}

std::string FileUtils::getWritablePath() const {
    std::string path = _writablePath;
    if (path.empty()) {
        const char* home = std::getenv("LANTERNFALL_HOME");
        if (home && *home) {
            path = withTrailingSlash(home);
        } else {
            const char* user = std::getenv("HOME");
            path = std::string(user && *user ? user : ".") + "/.lanternfall/";
        }
    }
    // Created on demand so that every caller may write straight into it.
    createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    _writablePath = withTrailingSlash(path);
}

// Written to a temporary beside the target and renamed over it, so a reader (or a killed
// process) sees either the old file or the new one, never half of each.
bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty())
        return false;
    std::string tmp = fullPath + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        logAt(LogLevel::Warn, "FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(tmp.c_str(), fullPath.c_str()) != 0)
        ok = false;
    if (!ok) {
        logAt(LogLevel::Warn, "FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
    }
    return ok;
}

// Creates every missing component ("mkdir -p"); true when the directory exists afterwards.
bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty())
        return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        size_t next = path.find('/', pos + 1);
        partial = path.substr(0, next);
        pos = next;
        if (partial.empty() || partial == "/")
            continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            break;
    }
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace engine
