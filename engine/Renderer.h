// The renderer interface the director draws through. Once a frame: beginFrame, a visit of the
// running scene (each visible node handed to its kind's hook with its world transform, in drawing
// order: children with z < 0, the node, then the rest), endFrame. Hooks get the node itself, so a
// backend reads everything it needs from the node's public state (picture and rectangle of a
// sprite, colour and size of a colour layer, text and font of a label, percentage of a progress
// timer, points of a streak, emitter file of a particle system). Opacity and colour are the
// node's own (not cascaded). Clipping boxes bracket their children with pushClipRect/popClipRect.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Types.h"

namespace engine {

class Node;
class Sprite;
class LayerColor;
class Label;
class ProgressTimer;
class MotionStreak;
class ParticleSystem;

class Renderer {
public:
    virtual ~Renderer() = default;
    // False when the renderer draws nothing; the director then skips the visit altogether.
    virtual bool wantsVisit() const { return true; }
    virtual void beginFrame() {}
    virtual void endFrame() {}

    virtual void drawNode(const Node& node, const AffineTransform& nodeToWorld) { (void)node; (void)nodeToWorld; }
    virtual void drawSprite(const Sprite& sprite, const AffineTransform& nodeToWorld) { (void)sprite; (void)nodeToWorld; }
    virtual void drawLayerColor(const LayerColor& layer, const AffineTransform& nodeToWorld) { (void)layer; (void)nodeToWorld; }
    virtual void drawLabel(const Label& label, const AffineTransform& nodeToWorld) { (void)label; (void)nodeToWorld; }
    virtual void drawProgressTimer(const ProgressTimer& timer, const AffineTransform& nodeToWorld) { (void)timer; (void)nodeToWorld; }
    virtual void drawMotionStreak(const MotionStreak& streak, const AffineTransform& nodeToWorld) { (void)streak; (void)nodeToWorld; }
    virtual void drawParticleSystem(const ParticleSystem& system, const AffineTransform& nodeToWorld) { (void)system; (void)nodeToWorld; }
    // Clipping: what is drawn between a push and its pop shows only inside the rectangle (world
    // units, axis-aligned). Pushes nest; a nested rectangle is cut to the ones around it.
    virtual void pushClipRect(const Rect& worldRect) { (void)worldRect; }
    virtual void popClipRect() {}
};

// Headless: draws nothing, and asks for no visit.
class NullRenderer : public Renderer {
public:
    bool wantsVisit() const override { return false; }
};

} // namespace engine
