/*
 * Records a trail of the node's past positions and hands it to the renderer. Each update ages the
 * points, drops the expired ones and then may add the current position.
 */
#include "engine/MotionStreak.h"

#include "engine/Renderer.h"

namespace engine {

MotionStreak::MotionStreak() = default;

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    MotionStreak* streak = new MotionStreak();
    if (!streak->initWithFade(fade, minSeg, stroke, color, textureFile)) {
        delete streak;
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile) {
    // Negative values become 0. With a fade of 0 each point expires at the next update.
    _fade = fade > 0.f ? fade : 0.f;
    _minSeg = minSeg > 0.f ? minSeg : 0.f;
    _stroke = stroke;
    _textureFile = textureFile;
    setColor(color);
    scheduleUpdate();
    return true;
}

void MotionStreak::update(float dt) {
    size_t keep = 0;
    for (Point& p : _points) {
        p.age += dt;
        // Compacts in place and keeps the order, so the last element stays the newest point.
        if (p.age < _fade) _points[keep++] = p;
    }
    _points.resize(keep);
    const Vec2& here = getPosition();
    // Runs after expiry, so a resting node gets a new point once its trail has emptied.
    if (_points.empty() || _points.back().position.distance(here) >= _minSeg) _points.push_back({here, 0.f});
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    renderer.drawMotionStreak(*this, nodeToWorld);
}

} // namespace engine
