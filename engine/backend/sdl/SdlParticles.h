// SdlParticles: what a particle system looks like in the window. The engine only keeps an
// emitter's timing (duration, elapsed, active); this simulates its particles for drawing: while
// the system is active it emits at maxParticles / lifespan per second from the node's position,
// each particle flies off at the emitter's speed and angle (with their variances), falls with its
// gravity, and shrinks and fades from its start to its finish colour over its life. The look comes
// from the emitter's property list (the usual keys: startColorRed..., speed, angle, gravityx, ...)
// with lively defaults for what it leaves out. Particles live in world space, so a moving emitter
// leaves a trail.
//
// Randomness is private (nrand48 with its own state): drawing must never shift the game's
// lrand48 sequence, or a window and a headless run of the same replay would differ.
// Depends on: ParticleSystem, Plist, FileUtils, Director (frame dt).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Types.h"

namespace engine {

class ParticleSystem;

namespace sdl {

class SdlParticles {
public:
    struct Particle {
        Vec2 position;  // world
        Vec2 velocity;  // world units per second
        float age = 0.f, life = 1.f;
        float startSize = 0.f, endSize = 0.f;  // world units
        float startRGBA[4] = {1, 1, 1, 1};
        float endRGBA[4] = {1, 1, 1, 0};
    };

    struct Look {
        float startRGBA[4] = {1.f, 0.85f, 0.35f, 1.f};
        float endRGBA[4] = {1.f, 0.35f, 0.1f, 0.f};
        float startSize = 28.f, startSizeVar = 10.f, endSize = 6.f;
        float speed = 220.f, speedVar = 80.f;
        float angle = 90.f, angleVar = 180.f;  // degrees, counter-clockwise from +x
        float gravityX = 0.f, gravityY = -300.f;
        float life = 0.7f, lifeVar = 0.25f;
        float sourceVarX = 8.f, sourceVarY = 8.f;
        int maxParticles = 40;
        std::string textureFile;  // "" = the soft spot
    };

    SdlParticles();

    // Advances the system's particles by dt (emitting while it is active) and answers them.
    const std::vector<Particle>& step(const ParticleSystem& system, const AffineTransform& nodeToWorld, float dt,
                                      unsigned int frame);
    const Look& lookOf(const ParticleSystem& system);
    // Forgets the systems that were not drawn in `frame`.
    void collect(unsigned int frame);

private:
    struct Emitter {
        std::vector<Particle> particles;
        float pending = 0.f;  // fraction of a particle owed to the next frame
        double lastElapsed = 0.0;
        std::string file;
        unsigned int lastSeen = 0;
    };
    float uniform();      // [0, 1)
    float spread(float);  // [-v, v)

    unsigned short _rand[3];
    std::unordered_map<const ParticleSystem*, Emitter> _emitters;
    std::unordered_map<std::string, Look> _looks;
};

} // namespace sdl
} // namespace engine
