// ParticleSystemQuad: the particle system drawn as textured quads; the kind games create.
#pragma once

#include "engine/ParticleSystem.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithDuration(float duration);

public:
    ParticleSystemQuad() = default;

protected:
};

} // namespace engine
