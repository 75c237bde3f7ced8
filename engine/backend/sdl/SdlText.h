// SdlText: TTF labels as textures. A label is rendered once per look (font, pixel size, outline,
// shadow, colours, wrap width, text) and kept while it is drawn; an image not drawn for a few
// seconds is dropped at the end of a frame. Text is rendered at the size it takes on screen (font
// size x the label's world scale x the window's pixels per design unit, in steps), so it stays
// sharp when the window is smaller than the design. A font file that does not open falls back to
// the game's text font, then to the system's; when none opens the label draws nothing.
// Depends on: SDL2, SDL2_ttf, FileUtils, Label.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Label;

namespace sdl {

class SdlText {
public:
    struct Image {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // the same pixels, for drawing on the CPU
        int width = 0, height = 0;  // pixels
        float pixelsPerUnit = 1.f;  // texture pixels per label unit
        unsigned int lastUsed = 0;  // frame number
    };

    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // The image of a TTF or system-font label at about `pixelsPerUnit`; null for empty text or
    // when no font opens.
    const Image* render(const Label& label, float pixelsPerUnit, unsigned int frame);
    // Drops images unused since a while before `frame`.
    void collect(unsigned int frame);
    size_t imageCount() const { return _images.size(); }

private:
    TTF_Font* font(const std::string& fontFile, int pixelSize, int outline);
    std::string resolveFont(const std::string& fontFile);

    SDL_Renderer* _renderer;
    bool _started = false;
    std::unordered_map<std::string, TTF_Font*> _fonts;        // null = failed
    std::unordered_map<std::string, std::string> _fontPaths;  // asked name -> path ("" = none)
    std::unordered_map<std::string, Image> _images;
};

} // namespace sdl
} // namespace engine
