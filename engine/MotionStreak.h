// MotionStreak: a ribbon that trails behind the node as it moves. Every frame the node's position
// (in its parent's space) is added as a point when it lies at least minSeg from the last point;
// points older than fade seconds are dropped. Backends draw the points as a strip of the given
// stroke width, colour and texture, fading with age.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class MotionStreak : public Node {
public:
    struct Point {
        Vec2 position;
        float age = 0.f;  // seconds since the point was added
    };

    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile);
    virtual bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                              const std::string& textureFile);

    float getFade() const { return _fade; }
    float getMinSeg() const { return _minSeg; }
    float getStroke() const { return _stroke; }
    void setStroke(float stroke) { _stroke = stroke; }
    const std::string& getTextureFile() const { return _textureFile; }
    const std::vector<Point>& getPoints() const { return _points; }
    void reset() { _points.clear(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

public:
    // Public for subclasses built the usual way (construct, init, autorelease); prefer create().
    MotionStreak();

protected:

private:
    float _fade = 0.f;
    float _minSeg = 0.f;
    float _stroke = 0.f;
    std::string _textureFile;
    std::vector<Point> _points;
};

} // namespace engine
