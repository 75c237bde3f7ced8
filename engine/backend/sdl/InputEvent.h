// InputEvent: one thing the player did, in the engine's terms: a touch in world coordinates (design
// units, origin bottom-left), the back key, the window leaving or coming back to the foreground,
// a turn of the mouse wheel, or a request to quit. The SDL pump makes them from window events; a replay reads them from a
// file; InputDispatch hands them to the engine. No SDL type appears here, so headless programs
// can use it too.
#pragma once

#include "engine/base/Types.h"

namespace engine {
namespace sdl {

struct InputEvent {
    enum class Kind { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, TOUCH_CANCELLED, BACK_KEY, BACKGROUND, FOREGROUND, QUIT, WHEEL };

    Kind kind = Kind::QUIT;
    int touchId = 0;  // touches only
    Vec2 location;    // touches and the wheel, world coordinates (the wheel: where the pointer is)
    float wheel = 0.f;  // wheel only: notches, positive away from the player (scrolls up)
};

// The word for a kind as replay files write it ("began", "moved", "ended", "cancelled", "back",
// "background", "foreground", "quit", "wheel"), and back; false for an unknown word.
const char* inputKindName(InputEvent::Kind kind);
bool inputKindFromName(const char* name, InputEvent::Kind* kind);
inline bool isTouch(InputEvent::Kind kind) { return kind <= InputEvent::Kind::TOUCH_CANCELLED; }

} // namespace sdl
} // namespace engine
