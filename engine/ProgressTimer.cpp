/*
 * Keeps a sprite, a percentage and a midpoint within their ranges and does no geometry itself:
 * draw() hands the whole timer to the renderer.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        // Direct deletion is right here because autorelease() has not been called yet.
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    // Unlike initWithSprite(), a null sprite is accepted and gives zero size.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

// The argument order matters for NaN: max(0, NaN) returns its first argument, so NaN becomes 0.
void ProgressTimer::setPercentage(float percentage) { _percentage = std::min(100.f, std::max(0.f, percentage)); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = Vec2(std::min(1.f, std::max(0.f, midpoint.x)), std::min(1.f, std::max(0.f, midpoint.y)));
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    renderer.drawProgressTimer(*this, nodeToWorld);
}

} // namespace engine
