// SdlTextures: the pixel data behind the engine's textures. The engine's texture cache knows a
// picture's name, resolved path and size; this loads each resolved path once, on first draw. A
// picture that cannot be loaded is remembered as missing (one log line) and draws nothing.
//
// Small pictures (up to 512 pixels a side) are packed into shared 2048 x 2048 pages, so that
// neighbours drawn from different files (the two cell backgrounds of the checkerboard, the rim
// pieces) still go out in one geometry call; each keeps a border of its own edge pixels so that
// filtering never picks up a neighbour. Bigger pictures get a texture of their own. The pixels
// also stay in memory (`surface`, same layout as the texture) for renderers that draw on the CPU.
// Depends on: SDL2, SDL2_image, Texture2D.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture2D;

namespace sdl {

class SdlTextures {
public:
    explicit SdlTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    // Where a picture's pixels are: a texture and the picture's rectangle in it.
    struct Region {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;     // the texture's pixels (ARGB8888)
        float x = 0.f, y = 0.f;             // the picture's top-left in the texture, pixels
        float width = 0.f, height = 0.f;    // the picture's size, pixels
        float texWidth = 1.f, texHeight = 1.f;
    };

    // Null when the texture has no file or the file does not load.
    const Region* get(const Texture2D* texture);
    const Region* getByPath(const std::string& fullPath);
    // A soft round spot, white with the alpha falling off to the rim; particles use it.
    SDL_Texture* softDot();

    size_t pageCount() const { return _pages.size(); }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the shelf being filled
    };
    static constexpr int kPageSide = 2048;
    static constexpr int kMaxPacked = 512;
    static constexpr int kBorder = 2;

    bool pack(SDL_Surface* image, Region* out);
    Page* newPage();

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, std::unique_ptr<Region>> _byPath;  // null = failed
    std::vector<SDL_Texture*> _own;  // textures of big pictures
    std::vector<SDL_Surface*> _ownSurfaces;
    std::vector<Page> _pages;
    SDL_Texture* _softDot = nullptr;
};

} // namespace sdl
} // namespace engine
