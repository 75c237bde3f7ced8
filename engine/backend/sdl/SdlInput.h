// SdlInput: the input pump. Turns the window's pending SDL events into InputEvents: the left mouse
// button as touch 0 (press = began, motion while held = moved, release = ended), Escape, Backspace
// and the Android back key (on release) as the back key, minimising and restoring the window as
// background and foreground, closing the window as quit. Window pixels become world coordinates
// through the director's view (Director::convertToGL). Depends on: SDL2, Director, SdlWindow.
#pragma once

#include <vector>

#include "engine/backend/sdl/InputEvent.h"

namespace engine {
namespace sdl {

class SdlWindow;

class SdlInput {
public:
    explicit SdlInput(const SdlWindow& window) : _window(window) {}
    // Appends what happened since the last call.
    void poll(std::vector<InputEvent>& out);

private:
    Vec2 toWorld(int x, int y) const;

    const SdlWindow& _window;
    bool _pressed = false;
    bool _minimized = false;
};

} // namespace sdl
} // namespace engine
