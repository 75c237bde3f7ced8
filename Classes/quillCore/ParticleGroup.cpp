/*
 * Turns a group's data into a timeline of actions run on the group's own node. Emitters without a
 * delay start during creation, the others from a delayed call, and a group of finite length gets a
 * last sequence that removes the node. stopSystem cancels that timeline and plans a new removal.
 */
#include "quillCore/ParticleGroup.h"

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ParticleSystemQuad.h"

#include <algorithm>

namespace qc {

namespace {
constexpr int kEmitterTag = 0x454d;
}

ParticleGroup::ParticleGroup() = default;

ParticleGroup* ParticleGroup::create(const ParticleGroupData& data) {
    auto* group = new ParticleGroup();
    if (!group->init() || !group->initWithData(data)) {
        delete group;
        return nullptr;
    }
    group->autorelease();
    return group;
}

bool ParticleGroup::initWithData(const ParticleGroupData& data) {
    if (data.emitters.empty()) return false;
    _groupName = data.name;
    setName("particle_" + data.name);
    _length = data.getLength();
    for (const ParticleEmitterData& e : data.emitters) {
        // Gathered over all emitters, including those still waiting for their delay, because
        // stopSystem needs the longest life for its removal time.
        _maxLifeMs = std::max(_maxLifeMs, e.lifeMs);
        if (e.delayMs == 0) {
            startEmitter(e);
        } else {
            // The call-back captures its own copy, because the caller's data may be gone by the
            // time the delay ends.
            ParticleEmitterData copy = e;
            runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(e.delayMs) / 1000.f),
                                               engine::CallFunc::create([this, copy] { startEmitter(copy); })));
        }
    }
    // A negative length marks an endless emitter, and then no removal is planned. A single emitter
    // with delay 500, duration 1000 and life 2000 ms gives 3.5 seconds.
    if (_length >= 0.f) {
        engine::Action* life = engine::Sequence::create(engine::DelayTime::create(_length), engine::RemoveSelf::create());
        life->setTag(kLifeTag);
        runAction(life);
    }
    return true;
}

void ParticleGroup::startEmitter(const ParticleEmitterData& e) {
    if (_stopped) return;
    const float duration = e.durationMs < 0 ? engine::ParticleSystem::DURATION_INFINITY
                                            : static_cast<float>(e.durationMs) / 1000.f;
    engine::ParticleSystemQuad* emitter = engine::ParticleSystemQuad::createWithDuration(duration);
    emitter->setPosition(static_cast<float>(e.offsetX), static_cast<float>(e.offsetY));
    emitter->setContentSize(engine::Size(static_cast<float>(e.zoneWidth), static_cast<float>(e.zoneHeight)));
    emitter->setName(e.texture);
    addChild(emitter, 0, kEmitterTag);
}

int ParticleGroup::getActiveEmitterCount() const {
    int n = 0;
    for (engine::Node* child : getChildren())
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) n += system->isActive();
    // isActive adds 0 or 1, so an emitter that is a child but no longer active is not counted.
    return n;
}

void ParticleGroup::stopSystem() {
    // A second call must not restart the wait, or repeated stops would keep pushing the removal
    // back.
    if (_stopped) return;
    _stopped = true;
    // Pending emitter starts and the planned removal give way to one removal after the longest
    // particle life.
    stopAllActions();
    for (engine::Node* child : getChildren())
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) system->stopSystem();
    // From here on getLength gives the wait counted from the stop, not from the group's start, and
    // an endless group loses its negative length. Lives of 800 and 2000 ms give 2 seconds.
    _length = static_cast<float>(_maxLifeMs) / 1000.f;
    runAction(engine::Sequence::create(engine::DelayTime::create(_length), engine::RemoveSelf::create()));
}

} // namespace qc
