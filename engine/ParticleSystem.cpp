// ParticleSystem; see ParticleSystem.h.
#include "engine/ParticleSystem.h"

#include <climits>

#include "engine/Action.h"  // kTimeEpsilon
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/Plist.h"
#include "engine/Renderer.h"
#include "engine/base/Log.h"

namespace engine {

// Emitter that simulates no particles: it reads its settings from a property list and then only
// counts time. The init methods chain from file to text to duration, and the last one schedules
// update() and gives the scheduler a pair of callbacks for skipping frames. Both paths advance the
// same _elapsed, and both stand still while the system is inactive or its duration is negative.
ParticleSystem::ParticleSystem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        // A refused file fails before scheduleUpdate() is reached, so the scheduler has no entry
        // for the object deleted here.
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string text = FileUtils::getInstance()->getStringFromFile(plistFile);
    if (text.empty()) {
        logAt(LogLevel::Warn, "ParticleSystem: %s refused: missing or empty file", plistFile.c_str());
        return false;
    }
    return initWithText(text, plistFile);
}

bool ParticleSystem::initWithText(const std::string& text, const std::string& plistFile) {
    PlistValue root;
    std::string why;
    if (!parsePlist(text, &root, &why)) {
        logAt(LogLevel::Warn, "ParticleSystem: %s refused: %s", plistFile.c_str(), why.c_str());
        return false;
    }
    const PlistValue* duration = root.find("duration");
    // The type is checked because asFloat() would also accept a boolean or a numeric string.
    // Members are set only after this check, and optional keys that are absent leave theirs as
    // they were.
    if (!duration || (duration->type != PlistValue::Type::REAL && duration->type != PlistValue::Type::INTEGER)) {
        logAt(LogLevel::Warn, "ParticleSystem: %s refused: no numeric \"duration\"", plistFile.c_str());
        return false;
    }
    _file = plistFile;
    // Numbers are clamped on the way in: a file may say 1e300 or nan. The drawing side keeps its
    // own cap on live particles, so the count only has to be a sane int.
    if (const PlistValue* v = root.find("maxParticles")) _totalParticles = v->asInt(0, kMaxTotalParticles, 0);
    if (const PlistValue* v = root.find("particleLifespan")) _life = v->asFloat(0.f);
    if (const PlistValue* v = root.find("textureFileName")) _textureFile = v->asString();
    if (const PlistValue* v = root.find("emitterType")) _emitterType = v->asInt(INT_MIN, INT_MAX, 0);
    // Any negative length means "forever", as -1 does; NaN is no length at all, so forever too.
    float d = duration->asFloat(-1.f);
    // A file's -5 is stored as -1, while 0 stays a real length that ends at the first update.
    return initWithDuration(d < 0.f ? DURATION_INFINITY : d);
}

bool ParticleSystem::initWithDuration(float duration) {
    _duration = duration;
    _elapsed = 0.0;
    _active = true;
    scheduleUpdate();
    QuietUpdate quiet;
    quiet.quietFrames = [this](float dt, int limit) { return quietFrames(dt, limit); };
    quiet.skip = [this](float dt, int frames) { skipQuietFrames(dt, frames); };
    Director::getInstance()->getScheduler()->setQuietUpdate(this, quiet);
    return true;
}

int ParticleSystem::quietFrames(float dt, int limit) const {
    // update() would do nothing in this state, so the whole limit may be skipped.
    if (!_active || _duration < 0.f) return limit;
    return framesBefore(_elapsed, _duration, dt, limit);
}

void ParticleSystem::skipQuietFrames(float dt, int frames) {
    if (!_active || _duration < 0.f) return;
    // Adding dt once per frame, not frames * dt, rounds the sum exactly as the same number of
    // update() calls would.
    for (int i = 0; i < frames; ++i) _elapsed += static_cast<double>(dt);
}

// Keeps _elapsed. After a stop by hand update() returns early, so auto-removal does not follow.
void ParticleSystem::stopSystem() { _active = false; }

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0;
}

void ParticleSystem::onEnter() { Node::onEnter(); }

void ParticleSystem::update(float dt) {
    if (!_active || _duration < 0.f) return;
    _elapsed += static_cast<double>(dt);
    // The tolerance lets a sum that rounding left just short of the duration still end in this
    // frame.
    if (_elapsed < _duration - kTimeEpsilon) return;
    stopSystem();
    // Removal may free this node: nothing of it is touched afterwards.
    if (_autoRemoveOnFinish) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    renderer.drawParticleSystem(*this, nodeToWorld);
}

} // namespace engine
