// SdlWindow: the desktop window and its SDL renderer. Opening it starts SDL's video; a machine
// without a display answers NO_DISPLAY so the host can say so and leave. Screenshots read back
// what has been drawn this frame, so take them after the director's draw and before present().
// Depends on: SDL2, SDL2_image (PNG writing).
#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
namespace sdl {

class SdlWindow {
public:
    enum class OpenResult { OK, NO_DISPLAY, FAILED };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A window of the size in pixels, not resizable. `error` gets SDL's reason on failure.
    OpenResult open(const std::string& title, int width, int height, std::string* error);
    void close();
    bool isOpen() const { return _window != nullptr; }

    SDL_Renderer* renderer() const { return _renderer; }
    // The size of what is drawn, in pixels (the window size unless the display scales it).
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    // Window coordinates (as mouse events give them) to drawing pixels.
    float pixelsPerWindowUnit() const { return _pixelsPerUnit; }
    // The SDL render driver in use ("software", "opengl", ...).
    const std::string& driverName() const { return _driver; }

    void present();
    // Writes the current drawing as a PNG; false (and a log line) when reading or writing fails.
    bool saveScreenshot(const std::string& path) const;

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    float _pixelsPerUnit = 1.f;
    std::string _driver;
    bool _imageStarted = false;
};

} // namespace sdl
} // namespace engine
