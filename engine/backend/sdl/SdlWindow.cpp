#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {
namespace sdl {

namespace {
// True when the current GL context is drawn by a CPU rasteriser.
bool isEmulatedGl() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return false;
    const unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return false;
    std::string n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("swrast") != std::string::npos;
}
// Whether the machine has a GPU device node at all. Without one every GL context is drawn by a CPU
// rasteriser, so there is nothing to probe for.
bool hasGpuDevice() {
    for (const char* node : {"/dev/dri/renderD128", "/dev/dri/renderD129", "/dev/dri/card0", "/dev/dri/card1", "/dev/nvidiactl"})
        if (access(node, F_OK) == 0) return true;
    return false;
}
} // namespace

SdlWindow::~SdlWindow() { close(); }

SdlWindow::OpenResult SdlWindow::open(const std::string& title, int width, int height, std::string* error) {
    close();
    // X11 without a server: SDL would only fail later with a less helpful message.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool wantsX11 = !driver || std::string(driver) == "x11";
    if (wantsX11 && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (error) *error = "DISPLAY is not set";
        return OpenResult::NO_DISPLAY;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return OpenResult::NO_DISPLAY;
    }
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // Without a GPU (Xvfb, a container) the software renderer is taken at once: making the GL
    // context only to find it emulated costs about 300 ms of the start-up.
    const bool cpuOnly = (!asked || !*asked) && !hasGpuDevice();
    if (cpuOnly) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN);
    if (!_window) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return OpenResult::NO_DISPLAY;
    }
    // Our own frame pacing steps the game at exactly 1/60 s; a vsync wait would only add jitter.
    if (!cpuOnly) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // OpenGL emulated on the CPU (Mesa's llvmpipe, as under Xvfb) costs several times what SDL's
    // own software renderer does for this game's drawing. Unless a driver was asked for, such a
    // window is made again for the software renderer, without a GL context behind it (SDL would
    // otherwise show the software frame through that same emulated GL).
    if (_renderer && (!asked || !*asked) && isEmulatedGl()) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
        SDL_DestroyWindow(_window);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_SHOWN);
        if (!_window) {
            if (error) *error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return OpenResult::FAILED;
        }
    }
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        if (error) *error = SDL_GetError();
        close();
        return OpenResult::FAILED;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && info.name) _driver = info.name;
    SDL_GetRendererOutputSize(_renderer, &_pixelWidth, &_pixelHeight);
    if (_pixelWidth <= 0 || _pixelHeight <= 0) {
        _pixelWidth = width;
        _pixelHeight = height;
    }
    _pixelsPerUnit = width > 0 ? static_cast<float>(_pixelWidth) / static_cast<float>(width) : 1.f;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0) _imageStarted = true;
    return OpenResult::OK;
}

void SdlWindow::close() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    _window = nullptr;
    if (_imageStarted) IMG_Quit();
    _imageStarted = false;
}

void SdlWindow::present() {
    if (_renderer) SDL_RenderPresent(_renderer);
}

bool SdlWindow::saveScreenshot(const std::string& path) const {
    if (!_renderer) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, _pixelWidth, _pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        logAt(LogLevel::Error, "screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) {
        logAt(LogLevel::Error, "screenshot %s: cannot read the window: %s", path.c_str(), SDL_GetError());
    } else {
        // The window has no alpha of its own; some drivers hand back 0 there.
        for (int y = 0; y < shot->h; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
            for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
        }
    }
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        logAt(LogLevel::Error, "screenshot %s: cannot write: %s", path.c_str(), IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace sdl
} // namespace engine
