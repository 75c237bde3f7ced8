// ParticleSystem; see ParticleSystem.h.
#include "engine/ParticleSystem.h"

#include "engine/Action.h"  // kTimeEpsilon
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/Renderer.h"
#include "engine/base/Log.h"

namespace engine {

ParticleSystem::ParticleSystem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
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
    PlistValue root;
    std::string why;
    if (!parsePlist(text, &root, &why)) {
        logAt(LogLevel::Warn, "ParticleSystem: %s refused: %s", plistFile.c_str(), why.c_str());
        return false;
    }
    const PlistValue* duration = root.find("duration");
    if (!duration || (duration->type != PlistValue::Type::REAL && duration->type != PlistValue::Type::INTEGER)) {
        logAt(LogLevel::Warn, "ParticleSystem: %s refused: no numeric \"duration\"", plistFile.c_str());
        return false;
    }
    _file = plistFile;
    if (const PlistValue* v = root.find("maxParticles")) _totalParticles = static_cast<int>(v->asNumber());
    if (const PlistValue* v = root.find("particleLifespan")) _life = static_cast<float>(v->asNumber());
    if (const PlistValue* v = root.find("textureFileName")) _textureFile = v->asString();
    if (const PlistValue* v = root.find("emitterType")) _emitterType = static_cast<int>(v->asNumber());
    // Any negative length means "forever", as -1 does.
    float d = static_cast<float>(duration->asNumber());
    return initWithDuration(d < 0.f ? DURATION_INFINITY : d);
}

bool ParticleSystem::initWithDuration(float duration) {
    _duration = duration;
    _elapsed = 0.0;
    _active = true;
    scheduleUpdate();
    return true;
}

void ParticleSystem::stopSystem() { _active = false; }

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0;
}

void ParticleSystem::onEnter() { Node::onEnter(); }

void ParticleSystem::update(float dt) {
    if (!_active || _duration < 0.f) return;
    _elapsed += static_cast<double>(dt);
    if (_elapsed < _duration - kTimeEpsilon) return;
    stopSystem();
    // Removal may free this node: nothing of it is touched afterwards.
    if (_autoRemoveOnFinish) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    renderer.drawParticleSystem(*this, nodeToWorld);
}

} // namespace engine
