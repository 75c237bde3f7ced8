/*
 * Turns the particle file into a map from name to group data, and builds nodes from that map on
 * request. Loading parses into a local list first and touches the map only after success. Lookup
 * and node creation share one search.
 */
#include "quillCore/ExtendParticleDataManager.h"

#include "engine/FileUtils.h"
#include "engine/base/Log.h"
#include "quillCore/InputStream.h"
#include "quillCore/ParticleGroup.h"
#include "quillCore/SingletonT.h"

namespace qc {

ExtendParticleDataManager* ExtendParticleDataManager::getInstance() {
    return SingletonT<ExtendParticleDataManager>::getInstance();
}

void ExtendParticleDataManager::destroyInstance() { SingletonT<ExtendParticleDataManager>::destroyInstance(); }

bool ExtendParticleDataManager::initWithFile(const std::string& name) {
    return initWithBytes(engine::FileUtils::getInstance()->getDataFromFile(name), name);
}

bool ExtendParticleDataManager::initWithBytes(std::vector<unsigned char> bytes, const std::string& name) {
    if (bytes.empty()) {
        engine::logAt(engine::LogLevel::Error, "LoadFile :%s Failed!", name.c_str());
        return false;
    }
    InputStream in = InputStream::fromBytes(std::move(bytes));
    std::vector<ParticleGroupData> groups;
    std::string error;
    if (!ParticleGroupFormat::read(in, groups, error)) {
        engine::logAt(engine::LogLevel::Error, "ExtendParticleDataManager: %s refused (%s)", name.c_str(),
                      error.c_str());
        return false;
    }
    // A successful reload ends the life of pointers given out earlier by getParticleGroupData().
    _groups.clear();
    for (ParticleGroupData& g : groups) {
        // The name is copied out because moving the group takes its own name along. emplace keeps
        // the first entry, so a later group with a repeated name is dropped.
        std::string key = g.name;
        _groups.emplace(std::move(key), std::move(g));
    }
    return true;
}

const ParticleGroupData* ExtendParticleDataManager::getParticleGroupData(const std::string& name) const {
    auto found = _groups.find(name);
    return found == _groups.end() ? nullptr : &found->second;
}

ParticleGroup* ExtendParticleDataManager::createParticleGroupByName(const std::string& name) const {
    const ParticleGroupData* data = getParticleGroupData(name);
    return data ? ParticleGroup::create(*data) : nullptr;
}

} // namespace qc
