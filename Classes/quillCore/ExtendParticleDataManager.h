// qc::ExtendParticleDataManager: the extended particle groups by name, loaded once at start-up
// from "ParticleEx/particle.bin", and the factory of their nodes.
// Depends on: qc::ParticleGroupData (format and reader), qc::ParticleGroup, engine FileUtils, Log.
#pragma once

#include "quillCore/ParticleGroupData.h"

#include <map>
#include <string>
#include <vector>

namespace qc {

class ParticleGroup;

class ExtendParticleDataManager {
public:
    static ExtendParticleDataManager* getInstance();
    static void destroyInstance(); // test hook

    // Replaces the groups with the file's. A missing file logs "LoadFile :%s Failed!"; a
    // malformed one is refused whole with one line naming the file and the reason; either way
    // the groups loaded before stay and the answer is false.
    bool initWithFile(const std::string& name);
    bool initWithBytes(std::vector<unsigned char> bytes, const std::string& name);

    // A new, auto-released group node, playing from its creation; null when no group has the
    // name.
    ParticleGroup* createParticleGroupByName(const std::string& name) const;
    const ParticleGroupData* getParticleGroupData(const std::string& name) const;
    size_t getGroupCount() const { return _groups.size(); }

private:
    std::map<std::string, ParticleGroupData> _groups;
};

} // namespace qc
