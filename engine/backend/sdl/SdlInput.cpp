/*
 * Drains SDL's event queue and appends the engine's events in the order they arrived. _pressed and
 * _minimized carry over between calls: moves and ends are reported only within a press that began,
 * and background and foreground take turns. The window is held by reference, so it must outlive
 * this object.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/Director.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace engine {
namespace sdl {

// SDL reports the mouse in window units, which can be coarser than pixels: at 2 pixels per unit,
// (100, 50) becomes (200, 100) before convertToGL sees it.
Vec2 SdlInput::toWorld(int x, int y) const {
    float s = _window.pixelsPerWindowUnit();
    return Director::getInstance()->convertToGL(Vec2(static_cast<float>(x) * s, static_cast<float>(y) * s));
}

void SdlInput::poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT:
            ev.kind = InputEvent::Kind::QUIT;
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A second press while one is held is dropped, so a TOUCH_BEGAN is always closed by an
            // end or a cancel before the next one.
            if (e.button.button != SDL_BUTTON_LEFT || _pressed) break;
            _pressed = true;
            ev.kind = InputEvent::Kind::TOUCH_BEGAN;
            ev.location = toWorld(e.button.x, e.button.y);
            out.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            if (!_pressed) break;
            ev.kind = InputEvent::Kind::TOUCH_MOVED;
            ev.location = toWorld(e.motion.x, e.motion.y);
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !_pressed) break;
            _pressed = false;
            ev.kind = InputEvent::Kind::TOUCH_ENDED;
            ev.location = toWorld(e.button.x, e.button.y);
            out.push_back(ev);
            break;
        case SDL_MOUSEWHEEL: {
            ev.kind = InputEvent::Kind::WHEEL;
            int x = 0, y = 0;
            // The pointer is asked for its current position, which is the one at the time of the
            // poll.
            SDL_GetMouseState(&x, &y);
            ev.location = toWorld(x, y);
            // A flipped wheel reports its amount with the sign turned; negating it gives both
            // settings the same sense. A purely sideways scroll has y 0 and is not passed on.
            ev.wheel = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            if (ev.wheel != 0.f) out.push_back(ev);
            break;
        }
        case SDL_KEYUP: {
            SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                ev.kind = InputEvent::Kind::BACK_KEY;
                out.push_back(ev);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !_minimized) {
                _minimized = true;
                // A finger cannot stay down while the app is away.
                if (_pressed) {
                    // Clearing the flag makes a later button release count for nothing, so the
                    // touch is not closed twice. The cancel is pushed before BACKGROUND, so the
                    // touch is over when that event is read.
                    _pressed = false;
                    InputEvent cancel;
                    cancel.kind = InputEvent::Kind::TOUCH_CANCELLED;
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    cancel.location = toWorld(x, y);
                    out.push_back(cancel);
                }
                ev.kind = InputEvent::Kind::BACKGROUND;
                out.push_back(ev);
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       _minimized) {
                // Restoring may bring both RESTORED and SHOWN; the first clears the flag and the
                // second then fails the test, so one FOREGROUND goes out.
                _minimized = false;
                ev.kind = InputEvent::Kind::FOREGROUND;
                out.push_back(ev);
            }
            break;
        default:
            break;
        }
    }
}

} // namespace sdl
} // namespace engine
