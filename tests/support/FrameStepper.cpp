/*
 * Lets a test drive the engine's director by hand: frames run only through step, and touches and
 * keys go straight to the director's event dispatcher between them. Waiting, tap and drag are
 * built on step, so the frame counter includes their frames. A single touch or key call runs no
 * frame itself.
 */
#include "support/FrameStepper.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace lftest {

namespace {
engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
} // namespace

void FrameStepper::step(int frames) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(_dt);
        ++_frames;
    }
}

void FrameStepper::stepSeconds(double seconds) {
    // Same epsilon as the engine's timing rule, so the count matches when actions end.
    int frames = static_cast<int>(std::ceil(seconds / static_cast<double>(_dt) - 1e-4));
    if (frames > 0) step(frames);
}

bool FrameStepper::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step(1);
    }
    // The last frame has not been looked at yet, so a condition it brought about still counts.
    return done();
}

void FrameStepper::touchBegan(const engine::Vec2& at, int id) { dispatcher()->dispatchTouchBegan(id, at); }
void FrameStepper::touchMoved(const engine::Vec2& at, int id) { dispatcher()->dispatchTouchMoved(id, at); }
void FrameStepper::touchEnded(const engine::Vec2& at, int id) { dispatcher()->dispatchTouchEnded(id, at); }

void FrameStepper::tap(const engine::Vec2& at, int id) {
    touchBegan(at, id);
    touchEnded(at, id);
    step(1);
}

void FrameStepper::drag(const engine::Vec2& from, const engine::Vec2& to, int moves, int id) {
    touchBegan(from, id);
    step(1);
    for (int i = 1; i <= moves; ++i) {
        // With 4 moves t is 0.25, 0.5, 0.75 and 1, so the last move lands on `to`. With 0 moves
        // the loop, and this division, is skipped.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMoved(from + (to - from) * t, id);
        step(1);
    }
    touchEnded(to, id);
    step(1);
}

void FrameStepper::keyReleased(engine::EventKeyboard::KeyCode code) { dispatcher()->dispatchKeyReleased(code); }

} // namespace lftest
