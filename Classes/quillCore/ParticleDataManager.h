// qc::ParticleDataManager: the particle templates. "Scene/flyer.bin" names the templates the
// scenes use (name -> plist file); the resource list adds plist files to the template cache at
// the cover, one per frame, so that the first effect of a level does not stall on a file read.
//
// "Scene/flyer.bin" (written by tools/datac from content/startup/flyer.particles):
//   ReadJInt16 count (0..1024), then per template: ReadStringUTF8 name (1..64 bytes, unique),
//   ReadStringUTF8 plist file (a safe relative path, qc::isSafePackedPath).
// A bad entry stops the read there (the entries before it stay) with one log line.
//
// Depends on: engine (FileUtils, Plist, logging), qc::InputStream, qc::PackedPath.
#pragma once

#include <map>
#include <string>

#include "engine/Plist.h"

namespace qc {

class ParticleDataManager {
public:
    static constexpr int kMaxTemplates = 1024;
    static constexpr size_t kMaxNameBytes = 64;

    static ParticleDataManager* getInstance();
    static void destroyInstance(); // test hook

    // A missing file logs "LoadFile :%s Failed!". True only when the whole file was read.
    bool initWithFile(const std::string& path);
    // The plist file of a template name; "" when there is none.
    const std::string& getParticleFileByName(const std::string& name) const;
    size_t getTemplateCount() const { return _files.size(); }

    // Reads and keeps a plist's contents. False (and one log line) when it is missing or not a
    // property list; a file already cached is not read again.
    bool addParticleTemplateWithFile(const std::string& plistFile);
    // Null when the file was never cached.
    const engine::PlistValue* getParticleTemplate(const std::string& plistFile) const;

    ParticleDataManager() = default;

private:
    std::map<std::string, std::string> _files;
    std::map<std::string, engine::PlistValue> _templates;
};

} // namespace qc
