/*
 * Creates quad particle systems ready for use, either from a property-list file, with null when
 * the file is refused, or from a bare duration, and hands them out autoreleased.
 */
#include "engine/ParticleSystemQuad.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    ParticleSystemQuad* system = new ParticleSystemQuad();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithDuration(float duration) {
    ParticleSystemQuad* system = new ParticleSystemQuad();
    system->initWithDuration(duration);
    system->autorelease();
    return system;
}

} // namespace engine
