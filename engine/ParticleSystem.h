// ParticleSystem: an emitter described by a property-list file. Headless nothing is simulated: the
// system reads "duration" (seconds; -1 = emits forever) and, optionally, "maxParticles",
// "particleLifespan", "textureFileName" and "emitterType" for backends. It is active from its
// start; once its duration has elapsed it stops, and with auto-removal on it then removes itself
// from its parent (with clean-up). Time counts only while the node is running.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1.f;
    static constexpr int kMaxTotalParticles = 1 << 20; // what a file's "maxParticles" is clamped to

    enum class PositionType { FREE, RELATIVE, GROUPED };

    // Null (and a log line) when the file is missing or is not a property list with a duration.
    static ParticleSystem* create(const std::string& plistFile);
    virtual bool initWithFile(const std::string& plistFile);
    // The same from the file's text already read (plistFile names it in messages and for drawing).
    bool initWithText(const std::string& text, const std::string& plistFile);
    // An emitter of the given length without a file.
    virtual bool initWithDuration(float duration);

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    float getElapsed() const { return _elapsed; }
    bool isActive() const { return _active; }
    void stopSystem();
    void resetSystem();
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }

    const std::string& getFile() const { return _file; }
    const std::string& getTextureFile() const { return _textureFile; }
    int getTotalParticles() const { return _totalParticles; }
    float getLife() const { return _life; }
    int getEmitterType() const { return _emitterType; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

public:
    // Public for subclasses built the usual way (construct, init, autorelease); prefer create().
    ParticleSystem();

protected:

private:
    // Headless frame skipping (Scheduler's QuietUpdate): the update only counts time until the
    // frame in which the system ends.
    int quietFrames(float dt, int limit) const;
    void skipQuietFrames(float dt, int frames);

    std::string _file;
    std::string _textureFile;
    float _duration = DURATION_INFINITY;
    double _elapsed = 0.0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    PositionType _positionType = PositionType::FREE;
    int _totalParticles = 0;
    float _life = 0.f;
    int _emitterType = 0;
};

} // namespace engine
