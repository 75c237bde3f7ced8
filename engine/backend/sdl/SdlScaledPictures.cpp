/*
 * Resamples a picture from a surface once to an exact pixel size, turned and flipped as asked, and
 * keeps the result as a texture for later frames. A lookup in get either finds a kept copy and
 * stamps it with the frame, or has make build one, and collect drops those that go unused. Both
 * need the same rising frame counter. The cache owns the textures, so a returned pointer holds
 * only until collect or the destructor destroys it.
 */
#include "engine/backend/sdl/SdlScaledPictures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {
namespace sdl {

namespace {
constexpr unsigned int kKeepFrames = 120;
constexpr size_t kMaxCopies = 4000;
constexpr int kMaxSide = 4096;

// Colour sums are weighted by alpha; dividing them by the alpha sum gives plain 0..255 colour
// back.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// Bilinear tap at texel coordinates (texel centres at +0.5), clamped to the picture's box.
Premul tap(const SDL_Surface* s, float fx, float fy, int x0, int y0, int x1, int y1) {
    // After the half-texel shift, floor gives the left texel and the fraction its neighbour's
    // weight: 3.0 becomes 2.5, half of texel 2 and half of texel 3.
    fx -= 0.5f;
    fy -= 0.5f;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float ax = fx - static_cast<float>(ix), ay = fy - static_cast<float>(iy);
    Premul out;
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the column, bit 1 the row. Clamping repeats the edge texel instead of
        // blending in whatever lies beside the picture.
        int px = std::clamp(ix + (k & 1), x0, x1), py = std::clamp(iy + (k >> 1), y0, y1);
        float w = ((k & 1) ? ax : 1.f - ax) * ((k >> 1) ? ay : 1.f - ay);
        // Needs 32-bit pixels with alpha in the top byte; pitch counts bytes, px counts pixels.
        Uint32 c = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + py * s->pitch)[px];
        float a = static_cast<float>(c >> 24) * w;
        out.a += a;
        out.r += static_cast<float>((c >> 16) & 0xFF) * a;
        out.g += static_cast<float>((c >> 8) & 0xFF) * a;
        out.b += static_cast<float>(c & 0xFF) * a;
    }
    return out;
}
} // namespace

size_t SdlScaledPictures::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.surface);
    for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, k.flags}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

SdlScaledPictures::~SdlScaledPictures() {
    for (auto& e : _copies)
        if (e.second.texture) SDL_DestroyTexture(e.second.texture);
}

SDL_Texture* SdlScaledPictures::get(const Source& src, int width, int height, unsigned int frame) {
    if (!src.surface || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || src.width <= 0 ||
        src.height <= 0)
        return nullptr;
    // The surface counts by address, not by its pixels. Flags combine as bits: rotated with flipY
    // gives 5.
    Key key{src.surface, src.x, src.y, src.width, src.height, width, height,
            (src.rotated ? 1 : 0) | (src.flipX ? 2 : 0) | (src.flipY ? 4 : 0)};
    auto it = _copies.find(key);
    if (it != _copies.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    // Checked after the lookup, so a full cache still serves the copies it has.
    if (_copies.size() >= kMaxCopies) return nullptr;  // the caller draws it the slow way
    Copy copy;
    copy.texture = make(src, width, height);
    copy.lastUsed = frame;
    // A null from a failed make is stored too, so it isn't retried each frame while it stays in
    // the map.
    _copies.emplace(key, copy);
    return copy.texture;
}

SDL_Texture* SdlScaledPictures::make(const Source& src, int width, int height) {
    const SDL_Surface* s = src.surface;
    // The picture's size as shown (a rotated one is stored with its sides swapped).
    const float pw = static_cast<float>(src.rotated ? src.height : src.width);
    const float ph = static_cast<float>(src.rotated ? src.width : src.height);
    // Shrinking takes more taps per output pixel so that no texels are skipped: 300 to 100 pixels
    // gives 3 x 3. Enlarging gives 1, and 4 is the cap.
    const int taps = std::clamp(static_cast<int>(std::ceil(std::max(pw / width, ph / height))), 1, 4);
    const int x0 = std::max(src.x, 0), y0 = std::max(src.y, 0);
    // Inclusive last texels: x 10 with width 5 ends at 14.
    const int x1 = std::min(src.x + src.width, s->w) - 1, y1 = std::min(src.y + src.height, s->h) - 1;
    if (x1 < x0 || y1 < y0) return nullptr;

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const float norm = 1.f / static_cast<float>(taps * taps);
    for (int j = 0; j < height; ++j) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + j * out->pitch);
        for (int i = 0; i < width; ++i) {
            Premul sum;
            for (int ty = 0; ty < taps; ++ty) {
                for (int tx = 0; tx < taps; ++tx) {
                    // Unit coordinates of the picture as shown: u right, w down.
                    float u = (static_cast<float>(i) + (static_cast<float>(tx) + 0.5f) / taps) / width;
                    float w = (static_cast<float>(j) + (static_cast<float>(ty) + 0.5f) / taps) / height;
                    // Flips act on the picture as shown, so they come before the mapping to stored
                    // coordinates.
                    if (src.flipX) u = 1.f - u;
                    if (src.flipY) w = 1.f - w;
                    float fx, fy;
                    if (src.rotated) {
                        // A quarter turn clockwise: the shown top-left is the stored top-right.
                        fx = static_cast<float>(src.x) + (1.f - w) * static_cast<float>(src.width);
                        fy = static_cast<float>(src.y) + u * static_cast<float>(src.height);
                    } else {
                        fx = static_cast<float>(src.x) + u * static_cast<float>(src.width);
                        fy = static_cast<float>(src.y) + w * static_cast<float>(src.height);
                    }
                    Premul t = tap(s, fx, fy, x0, y0, x1, y1);
                    sum.r += t.r;
                    sum.g += t.g;
                    sum.b += t.b;
                    sum.a += t.a;
                }
            }
            float a = sum.a * norm;
            Uint32 px = 0;
            // Alpha that would round to zero leaves the pixel clear, which also avoids dividing by
            // zero.
            if (a > 0.5f) {
                // Divides by the raw sum, as norm would cancel out. One opaque red tap among four
                // gives alpha 64 and still full red 255.
                float inv = 1.f / sum.a;
                auto ch = [&](float v) { return static_cast<Uint32>(std::clamp(v * inv, 0.f, 255.f) + 0.5f); };
                px = (static_cast<Uint32>(std::min(a, 255.f) + 0.5f) << 24) | (ch(sum.r) << 16) | (ch(sum.g) << 8) | ch(sum.b);
            }
            row[i] = px;
        }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, out);
    SDL_FreeSurface(out);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

void SdlScaledPictures::collect(unsigned int frame) {
    for (auto it = _copies.begin(); it != _copies.end();) {
        // Unsigned subtraction survives counter wraparound. A copy last used in frame 10 stays
        // through 130 and goes at 131.
        if (frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace sdl
} // namespace engine
