// InputDispatch: delivers an InputEvent to the engine the way a host must: touches through the
// director's event dispatcher, the back key as a key press and release (game code listens for the
// release), the background and foreground events to the application's handlers. Quit is the
// caller's to act on. Depends on: Director, EventDispatcher, Application.
#pragma once

#include "engine/backend/sdl/InputEvent.h"

namespace engine {
namespace sdl {

void dispatchInput(const InputEvent& event);

} // namespace sdl
} // namespace engine
