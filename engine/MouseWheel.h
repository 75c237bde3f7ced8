// The mouse wheel, as the desktop has it: a custom event named kMouseWheelEvent whose user data
// is a MouseWheel. Scrolling controls listen for it and take it when the pointer is over them.
#pragma once

#include "engine/base/Types.h"

namespace engine {

constexpr const char* kMouseWheelEvent = "engine_mouse_wheel";

struct MouseWheel {
    Vec2 location;       // world coordinates of the pointer
    float notches = 0.f; // positive away from the player (scroll up)
};

} // namespace engine
