// ResourceManager: the lists of files the cover loads before the play button shows, from the
// resource list "resourceConfig.json": a JSON object whose keys "plist", "music", "png", "jpg"
// and "skeleton" may each hold an array of file names, appended to that kind's list. A missing
// key or a value that is not an array is skipped; inside an array, an entry that is not a string,
// or names a file outside the resources (qc::isSafePackedPath), is skipped with a log line. A file
// that is not a JSON object adds nothing. Each list holds at most kMaxFilesPerKind names; the rest
// are dropped with a log line.
// Depends on: rapidjson, engine (FileUtils, logging), qc::FileEncryptManager, qc::PackedPath.
#pragma once

#include <string>
#include <vector>

class ResourceManager {
public:
    // The kinds in loading order.
    enum Kind { Plist = 0, Music, Png, Jpg, Skeleton, KindCount };
    static constexpr size_t kMaxFilesPerKind = 4096;

    static ResourceManager* getInstance();
    static void destroyInstance(); // test hook

    // Appends the file's lists. False when the file is missing or not a JSON object.
    bool loadResourceConfig(const std::string& path);
    // The same for text already read (`name` for the log lines).
    bool loadResourceConfigFromText(const std::string& text, const std::string& name);

    static const char* kindKey(Kind kind);
    const std::vector<std::string>& getFiles(Kind kind) const { return _files[kind]; }
    size_t getTotalFileCount() const;
    void clear();

    ResourceManager() = default;

private:
    std::vector<std::string> _files[KindCount];
};
