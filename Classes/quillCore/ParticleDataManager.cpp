/*
 * Keeps two maps: initWithFile fills one from template name to plist path, and
 * addParticleTemplateWithFile fills the other from plist path to parsed contents. To get from a
 * name to its contents, a caller passes the path from getParticleFileByName to
 * getParticleTemplate, once that path has been cached. Loading a name list again clears the first
 * map only, so parsed plists stay.
 */
#include "quillCore/ParticleDataManager.h"

#include "engine/FileUtils.h"
#include "engine/base/Log.h"
#include "quillCore/InputStream.h"
#include "quillCore/PackedPath.h"
#include "quillCore/SingletonT.h"

namespace qc {

ParticleDataManager* ParticleDataManager::getInstance() { return SingletonT<ParticleDataManager>::getInstance(); }

void ParticleDataManager::destroyInstance() { SingletonT<ParticleDataManager>::destroyInstance(); }

bool ParticleDataManager::initWithFile(const std::string& path) {
    _files.clear();
    InputStream in(path);
    if (in.invalid()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return false;
    }
    const int count = in.ReadJInt16();
    // A short read yields 0, which would pass for an empty list, so the error flag is tested as
    // well as the range.
    if (in.hasError() || count < 0 || count > kMaxTemplates) {
        engine::log("ParticleDataManager: %s refused: template count %d outside 0..%d", path.c_str(), count,
                    kMaxTemplates);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        std::string name = in.ReadStringUTF8();
        std::string file = in.ReadStringUTF8();
        // One test covers both strings, since the stream's error flag stays set after a failed
        // read.
        if (in.hasError()) {
            engine::log("ParticleDataManager: %s truncated at template %d of %d", path.c_str(), i, count);
            return false;
        }
        if (name.empty() || name.size() > kMaxNameBytes || _files.count(name) || !isSafePackedPath(file)) {
            engine::log("ParticleDataManager: %s refused at template %d: bad or repeated name, or unsafe file",
                        path.c_str(), i);
            return false;
        }
        _files[name] = std::move(file);
    }
    if (!in.atEnd()) {
        engine::log("ParticleDataManager: %s has %zu bytes after its last template; ignored", path.c_str(),
                    in.remaining());
        return false;
    }
    return true;
}

const std::string& ParticleDataManager::getParticleFileByName(const std::string& name) const {
    // Static, so the reference returned for an unknown name outlives the call. A reference to a
    // found entry lasts until initWithFile clears the map.
    static const std::string kNone;
    auto it = _files.find(name);
    return it == _files.end() ? kNone : it->second;
}

bool ParticleDataManager::addParticleTemplateWithFile(const std::string& plistFile) {
    if (_templates.count(plistFile)) return true;
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(plistFile);
    // An empty file is treated like a missing one. Failures are not remembered, so a later call
    // tries the file again.
    if (text.empty()) {
        engine::log("LoadFile :%s Failed!", plistFile.c_str());
        return false;
    }
    engine::PlistValue value;
    std::string error;
    if (!engine::parsePlist(text, &value, &error)) {
        engine::log("ParticleDataManager: %s is not a property list: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    // Stored only after the parse succeeded, so a bad plist leaves no half-filled entry behind.
    _templates[plistFile] = std::move(value);
    return true;
}

const engine::PlistValue* ParticleDataManager::getParticleTemplate(const std::string& plistFile) const {
    auto it = _templates.find(plistFile);
    // Adding more plists does not move existing std::map entries, so the pointer stays good while
    // the cache grows.
    return it == _templates.end() ? nullptr : &it->second;
}

} // namespace qc
