// A particle system file (property list) through the particle system's reader.
#include "FuzzSupport.h"
#include "engine/ParticleSystem.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    engine::AutoreleasePool pool;
    engine::RefPtr<engine::ParticleSystem> system(new engine::ParticleSystem());
    system->release(); // the RefPtr holds the only reference
    if (system->initWithText(fuzz::textOf(data, size), "fuzz/particles.plist")) {
        (void)system->getTotalParticles();
        system->update(1.f / 60.f);
    }
    return 0;
}
