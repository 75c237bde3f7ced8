// qc::ParticleGroup: one extended particle group on screen. Each emitter of the group is an
// engine particle system, added at its delay and placed at its offset; the group removes itself
// (with clean-up) once the last particle of its last emitter has died, so a caller places it and
// forgets it. A group with an endless emitter stays until it is removed or stopped.
//
// Depends on: qc::ParticleGroupData, engine Node, ParticleSystemQuad, actions.
#pragma once

#include "engine/Node.h"
#include "quillCore/ParticleGroupData.h"

namespace engine {
class ParticleSystem;
}

namespace qc {

class ParticleGroup : public engine::Node {
public:
    // Null for a group without emitters.
    static ParticleGroup* create(const ParticleGroupData& data);

    const std::string& getGroupName() const { return _groupName; }
    // Seconds from the start to the removal; negative for a group that runs until stopped.
    float getLength() const { return _length; }
    // Stops every emitter now (one not yet started never starts); the group goes once the
    // particles already out have lived their life.
    void stopSystem();
    bool isStopped() const { return _stopped; }
    // Emitters started so far.
    int getActiveEmitterCount() const;

    ParticleGroup();

private:
    static constexpr int kLifeTag = 0x5047;
    bool initWithData(const ParticleGroupData& data);
    void startEmitter(const ParticleEmitterData& e);

    std::string _groupName;
    float _length = 0.f;
    int _maxLifeMs = 0;
    bool _stopped = false;
};

} // namespace qc
