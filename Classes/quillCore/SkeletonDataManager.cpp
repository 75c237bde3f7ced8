/*
 * Keeps a map of skeletons by name, filled by a load that parses into a local list first and
 * replaces the map's contents only on success. A look-up runs the default load if none was tried
 * before. The pointers it returns stay valid until the next successful load clears the map.
 */
#include "quillCore/SkeletonDataManager.h"

#include "engine/FileUtils.h"
#include "engine/base/Log.h"
#include "quillCore/InputStream.h"
#include "quillCore/SingletonT.h"

namespace qc {

SkeletonDataManager* SkeletonDataManager::getInstance() { return SingletonT<SkeletonDataManager>::getInstance(); }

void SkeletonDataManager::destroyInstance() { SingletonT<SkeletonDataManager>::destroyInstance(); }

bool SkeletonDataManager::initWithFile(const std::string& name) {
    return initWithBytes(engine::FileUtils::getInstance()->getDataFromFile(name), name);
}

bool SkeletonDataManager::initWithBytes(std::vector<unsigned char> bytes, const std::string& name) {
    // Set before the checks, so that a failed load counts too and findSkeleton does not read the
    // file again.
    _tried = true;
    if (bytes.empty()) {
        engine::logAt(engine::LogLevel::Error, "LoadFile :%s Failed!", name.c_str());
        return false;
    }
    InputStream in = InputStream::fromBytes(std::move(bytes));
    std::vector<SkeletonData> skeletons;
    std::string error;
    if (!SkeletonFormat::read(in, skeletons, error)) {
        engine::logAt(engine::LogLevel::Error, "SkeletonDataManager: %s refused (%s)", name.c_str(), error.c_str());
        return false;
    }
    _skeletons.clear();
    for (SkeletonData& s : skeletons) {
        // The key is copied because s, name included, is moved into the map.
        std::string key = s.name;
        _skeletons.emplace(std::move(key), std::move(s));
    }
    return true;
}

const SkeletonData* SkeletonDataManager::findSkeleton(const std::string& name) {
    if (!_tried) initWithFile(kDefaultFile);
    auto found = _skeletons.find(name);
    return found == _skeletons.end() ? nullptr : &found->second;
}

} // namespace qc
