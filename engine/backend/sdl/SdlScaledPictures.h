// SdlScaledPictures: pictures resampled once to the exact pixel size they are drawn at, for the
// software renderer. SDL's software renderer blends an unscaled copy with its fast blitters but
// is slow at scaled or triangle drawing; pieces and cells are drawn at one size frame after frame,
// so a copy made once serves them all. A copy is an area average of bilinear taps over the source
// footprint, in premultiplied alpha so that transparent edges do not darken. Copies not drawn for
// two seconds are dropped at the end of a frame.
// Depends on: SDL2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
namespace sdl {

class SdlScaledPictures {
public:
    struct Source {
        const SDL_Surface* surface = nullptr;
        int x = 0, y = 0, width = 0, height = 0;  // the picture's box in the surface (as stored)
        bool rotated = false;                     // stored a quarter turn clockwise
        bool flipX = false, flipY = false;        // as drawn
    };

    explicit SdlScaledPictures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlScaledPictures();
    SdlScaledPictures(const SdlScaledPictures&) = delete;
    SdlScaledPictures& operator=(const SdlScaledPictures&) = delete;

    // The picture at width x height pixels; null when it cannot be made.
    SDL_Texture* get(const Source& source, int width, int height, unsigned int frame);
    void collect(unsigned int frame);
    size_t size() const { return _copies.size(); }

private:
    struct Key {
        const SDL_Surface* surface;
        int x, y, w, h, dw, dh, flags;
        bool operator==(const Key& o) const {
            return surface == o.surface && x == o.x && y == o.y && w == o.w && h == o.h && dw == o.dw && dh == o.dh &&
                   flags == o.flags;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        unsigned int lastUsed = 0;
    };
    SDL_Texture* make(const Source& source, int width, int height);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Copy, KeyHash> _copies;
};

} // namespace sdl
} // namespace engine
