// FrameStepper: advances the director frame by frame at a fixed dt (default 1/60 s) and injects
// input between frames, the way a host does. Touch locations are world coordinates.
#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/base/Types.h"

namespace lftest {

class FrameStepper {
public:
    explicit FrameStepper(float dt = 1.f / 60.f) : _dt(dt) {}

    float dt() const { return _dt; }
    // Frames stepped through this stepper.
    unsigned int frames() const { return _frames; }

    void step(int frames = 1);
    // As many frames as it takes for their sum to reach the time (0.2 s at 1/60 = 12 frames).
    void stepSeconds(double seconds);
    // Steps until done() answers true (checked before every frame); false when maxFrames ran out.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 6000);

    void touchBegan(const engine::Vec2& at, int id = 0);
    void touchMoved(const engine::Vec2& at, int id = 0);
    void touchEnded(const engine::Vec2& at, int id = 0);
    // Began and ended at one point, then one frame.
    void tap(const engine::Vec2& at, int id = 0);
    // Began at `from`, `moves` evenly spaced moves ending at `to` with a frame after each, ended.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 4, int id = 0);
    void keyReleased(engine::EventKeyboard::KeyCode code);

private:
    float _dt;
    unsigned int _frames = 0;
};

} // namespace lftest
