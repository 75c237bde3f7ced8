// ProgressTimer: shows a part of a sprite, 0 to 100 percent. RADIAL sweeps clockwise around the
// midpoint; BAR grows from the midpoint along the bar change rate ((1, 0) horizontal, (0, 1)
// vertical, (1, 1) both). The timer takes the sprite's content size; anchor (0.5, 0.5).
#pragma once

#include "engine/Sprite.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

public:
    // Public for subclasses built the usual way (construct, init, autorelease); prefer create().
    ProgressTimer();

protected:

private:
    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = 0.f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.f, 1.f};
    bool _reverse = false;
};

} // namespace engine
