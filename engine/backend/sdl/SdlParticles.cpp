/*
 * Simulates the particles that the renderer draws. step finds or makes the system's emitter, ages
 * and moves its particles, emits those that are due and returns the list; lookOf supplies the
 * settings, parsed once and cached by file name. collect then drops emitters whose last step was
 * in another frame, so both must be given the same frame number. The returned list belongs to the
 * emitter and holds until the next step of that system or its removal.
 */
#include "engine/backend/sdl/SdlParticles.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"

namespace engine {
namespace sdl {

namespace {
constexpr float kPi = 3.14159265f;
constexpr size_t kMaxLive = 400;  // per emitter, whatever its file says

// An absent key or a number that is not finite leaves *out as it was, so the defaults in Look
// stand.
void readNumber(const PlistValue& root, const char* key, float* out) {
    if (const PlistValue* v = root.find(key)) {
        // Clamped into float's range: a file's 1e300 must not be converted as it is.
        double n = v->asNumber(static_cast<double>(*out));
        if (std::isfinite(n)) *out = v->asFloat(*out);
    }
}

// The clamp keeps channels within 0..1, as the renderer multiplies them by 255 and casts the
// result to a byte.
void readColor(const PlistValue& root, const char* prefix, float rgba[4]) {
    static const char* const kParts[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        readNumber(root, (std::string(prefix) + kParts[i]).c_str(), &rgba[i]);
        rgba[i] = std::clamp(rgba[i], 0.f, 1.f);
    }
}
} // namespace

// The seed is fixed, so each run draws from the same sequence.
SdlParticles::SdlParticles() : _rand{0x330E, 0xABCD, 0x1234} {}

float SdlParticles::uniform() { return static_cast<float>(nrand48(_rand) % 1000000) / 1000000.f; }
// With v 80, a uniform value of 0.25 gives -40 and one of 0.5 gives 0.
float SdlParticles::spread(float v) { return (uniform() * 2.f - 1.f) * v; }

const SdlParticles::Look& SdlParticles::lookOf(const ParticleSystem& system) {
    const std::string& file = system.getFile();
    auto it = _looks.find(file);
    if (it != _looks.end()) return it->second;
    Look look;
    if (!file.empty()) {
        std::string text = FileUtils::getInstance()->getStringFromFile(file);
        PlistValue root;
        std::string error;
        if (!text.empty() && parsePlist(text, &root, &error) && root.type == PlistValue::Type::DICT) {
            readColor(root, "startColor", look.startRGBA);
            readColor(root, "finishColor", look.endRGBA);
            readNumber(root, "startParticleSize", &look.startSize);
            readNumber(root, "startParticleSizeVariance", &look.startSizeVar);
            readNumber(root, "finishParticleSize", &look.endSize);
            readNumber(root, "speed", &look.speed);
            readNumber(root, "speedVariance", &look.speedVar);
            readNumber(root, "angle", &look.angle);
            readNumber(root, "angleVariance", &look.angleVar);
            readNumber(root, "gravityx", &look.gravityX);
            readNumber(root, "gravityy", &look.gravityY);
            readNumber(root, "particleLifespan", &look.life);
            readNumber(root, "particleLifespanVariance", &look.lifeVar);
            readNumber(root, "sourcePositionVariancex", &look.sourceVarX);
            readNumber(root, "sourcePositionVariancey", &look.sourceVarY);
            if (const PlistValue* t = root.find("textureFileName")) look.textureFile = t->asString();
        }
    }
    // The particle count is not read from the file: it comes from the system, or stays at the
    // default of 40. A positive lifespan on the system replaces the file's.
    if (system.getTotalParticles() > 0) look.maxParticles = system.getTotalParticles();
    if (system.getLife() > 0.f) look.life = system.getLife();
    look.maxParticles = std::clamp(look.maxParticles, 1, static_cast<int>(kMaxLive));
    // The lower bound also limits the emission rate, which divides by life: at most 400 / 0.05 =
    // 8000 a second.
    look.life = std::clamp(look.life, 0.05f, 10.f);
    look.startSize = std::clamp(look.startSize, 0.f, 400.f);
    // startSize has to be clamped before this line, because a negative end size copies it.
    look.endSize = look.endSize < 0.f ? look.startSize : std::min(look.endSize, 400.f);  // -1: keeps its size
    return _looks.emplace(file, look).first->second;
}

const std::vector<SdlParticles::Particle>& SdlParticles::step(const ParticleSystem& system,
                                                              const AffineTransform& nodeToWorld, float dt,
                                                              unsigned int frame) {
    Emitter& e = _emitters[&system];
    // The same address may come back for a new system; a restart or another file starts afresh.
    if (e.file != system.getFile() || system.getElapsed() < e.lastElapsed) e = Emitter{};
    e.file = system.getFile();
    e.lastElapsed = system.getElapsed();
    e.lastSeen = frame;
    // The negated test catches NaN as well as zero and negative steps. A stall of more than half a
    // second counts as a single 60th, so particles do not leap.
    if (!(dt > 0.f) || dt > 0.5f) dt = 1.f / 60.f;

    const Look& look = lookOf(system);
    // The square root of the determinant is the scale of lengths: a node doubled both ways has
    // determinant 4 and scale 2. Mirroring only changes the sign, which fabs removes.
    const float worldScale = std::sqrt(std::fabs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c));

    // Survivors are moved down over the dead in place. keep never passes the element being read,
    // so nothing is overwritten before it is handled, and the drawing order stays the same.
    size_t keep = 0;
    for (Particle& p : e.particles) {
        p.age += dt;
        if (p.age >= p.life) continue;
        p.velocity.x += look.gravityX * worldScale * dt;
        p.velocity.y += look.gravityY * worldScale * dt;
        p.position += p.velocity * dt;
        e.particles[keep++] = p;
    }
    e.particles.resize(keep);

    if (system.isActive()) {
        // The defaults give 40 / 0.7, about 57 a second, or 0.95 of a particle per 60th. The
        // fraction waits in pending, so the rate comes out right at any frame rate.
        e.pending += static_cast<float>(look.maxParticles) / look.life * dt;
        Vec2 origin = nodeToWorld.apply(Vec2::ZERO);
        while (e.pending >= 1.f && e.particles.size() < static_cast<size_t>(look.maxParticles)) {
            e.pending -= 1.f;
            Particle p;
            p.position = origin + Vec2(spread(look.sourceVarX), spread(look.sourceVarY)) * worldScale;
            float angle = (look.angle + spread(look.angleVar)) * kPi / 180.f;
            float speed = std::max(0.f, look.speed + spread(look.speedVar)) * worldScale;
            p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
            // The variance could push a life to zero or below; the floor keeps the renderer's age
            // / life division valid.
            p.life = std::max(0.05f, look.life + spread(look.lifeVar));
            p.startSize = std::max(1.f, look.startSize + spread(look.startSizeVar)) * worldScale;
            p.endSize = look.endSize * worldScale;
            std::copy(look.startRGBA, look.startRGBA + 4, p.startRGBA);
            std::copy(look.endRGBA, look.endRGBA + 4, p.endRGBA);
            e.particles.push_back(p);
        }
        // While the emitter is full, pending would go on growing; the cap prevents a burst once
        // places come free.
        if (e.pending > 1.f) e.pending = 1.f;
    }
    return e.particles;
}

// The system pointers are used only as keys and never followed, so a destroyed system leaves just
// an entry that is removed here.
void SdlParticles::collect(unsigned int frame) {
    for (auto it = _emitters.begin(); it != _emitters.end();) {
        if (it->second.lastSeen != frame)
            it = _emitters.erase(it);
        else
            ++it;
    }
}

} // namespace sdl
} // namespace engine
