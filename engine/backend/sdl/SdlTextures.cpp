/*
 * Loads picture files into ARGB8888 pixels and hands out regions that say where each one lies,
 * both in a texture and in a matching surface. Lookups go through a cache by path; a miss loads
 * the file and tries to pack it into the last shared page, and a picture that is too big or cannot
 * be packed gets its own texture. Nothing is evicted, so a region stays valid as long as this
 * object lives. The soft dot is generated on first use instead of loaded.
 */
#include "engine/backend/sdl/SdlTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/Texture2D.h"
#include "engine/base/Log.h"

namespace engine {
namespace sdl {

namespace {
void prepare(SDL_Texture* tex, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(tex, mode);
    // Pieces are drawn at 0.76 and the window at 2/3 of the design size: without filtering
    // their outlines shimmer.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
}
} // namespace

// Regions only borrow their pointers, and many can share one page, so freeing goes through the
// owning lists and not through _byPath. It must happen before the renderer is destroyed, as that
// would free the textures first.
SdlTextures::~SdlTextures() {
    for (SDL_Texture* t : _own) SDL_DestroyTexture(t);
    for (SDL_Surface* s : _ownSurfaces) SDL_FreeSurface(s);
    for (Page& p : _pages) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.surface) SDL_FreeSurface(p.surface);
    }
    if (_softDot) SDL_DestroyTexture(_softDot);
}

const SdlTextures::Region* SdlTextures::get(const Texture2D* texture) {
    if (!texture || texture->getPath().empty()) return nullptr;
    return getByPath(texture->getPath());
}

// The pointer returned is good only until the next page is added, since _pages may then move.
// Regions copy the texture and surface pointers and not the Page, so they are unaffected.
SdlTextures::Page* SdlTextures::newPage() {
    Page page;
    page.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
    page.surface = SDL_CreateRGBSurfaceWithFormat(0, kPageSide, kPageSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!page.texture || !page.surface) {
        if (page.texture) SDL_DestroyTexture(page.texture);
        if (page.surface) SDL_FreeSurface(page.surface);
        return nullptr;
    }
    prepare(page.texture, SDL_BLENDMODE_BLEND);
    // Cleared so that nothing undefined lies between the pictures.
    SDL_FillRect(page.surface, nullptr, 0);
    SDL_UpdateTexture(page.texture, nullptr, page.surface->pixels, page.surface->pitch);
    _pages.push_back(page);
    return &_pages.back();
}

// Fills the last page in shelves: left to right, then down by the height of the tallest picture on
// the shelf. Earlier pages are not revisited. The image must already be ARGB8888, and out is
// written only on success.
bool SdlTextures::pack(SDL_Surface* image, Region* out) {
    const int w = image->w + 2 * kBorder, h = image->h + 2 * kBorder;
    Page* page = _pages.empty() ? nullptr : &_pages.back();
    // A 512 px wide picture takes 516 with its borders, so three reach 1548 and a fourth would end
    // at 2064, past 2048, and starts a new shelf.
    if (page && page->shelfX + w > kPageSide) {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    if (!page || page->shelfY + h > kPageSide) page = newPage();
    if (!page) return false;

    // The picture with its edge pixels repeated kBorder times around it.
    std::vector<Uint32> px(static_cast<size_t>(w) * h);
    const Uint8* src = static_cast<const Uint8*>(image->pixels);
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the edge rows. For a picture 10 high, h is 14: rows 0 to 2 read source
        // row 0 and rows 11 to 13 read source row 9. Columns work the same way.
        int sy = std::min(std::max(y - kBorder, 0), image->h - 1);
        const Uint32* row = reinterpret_cast<const Uint32*>(src + sy * image->pitch);
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = row[std::min(std::max(x - kBorder, 0), image->w - 1)];
    }
    SDL_Rect at{page->shelfX, page->shelfY, w, h};
    // On failure the shelf has not advanced, so the next picture reuses this spot, and the caller
    // falls back to a separate texture.
    if (SDL_UpdateTexture(page->texture, &at, px.data(), w * 4) != 0) return false;
    // Copied row by row because px is tightly packed while the page's rows are a full page pitch
    // apart.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(page->surface->pixels) + (at.y + y) * page->surface->pitch + at.x * 4,
                    px.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
    out->texture = page->texture;
    out->surface = page->surface;
    out->x = static_cast<float>(page->shelfX + kBorder);
    out->y = static_cast<float>(page->shelfY + kBorder);
    out->width = static_cast<float>(image->w);
    out->height = static_cast<float>(image->h);
    out->texWidth = out->texHeight = static_cast<float>(kPageSide);
    page->shelfX += w;
    // The shelf grows to its tallest picture, so the next shelf starts below all of them.
    page->shelfHeight = std::max(page->shelfHeight, h);
    return true;
}

const SdlTextures::Region* SdlTextures::getByPath(const std::string& fullPath) {
    if (fullPath.empty()) return nullptr;
    auto it = _byPath.find(fullPath);
    // May be null, which marks a path that failed before and is not tried again.
    if (it != _byPath.end()) return it->second.get();

    std::unique_ptr<Region> region;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    SDL_Surface* image = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!image) {
        logAt(LogLevel::Warn, "picture %s: cannot be loaded: %s", fullPath.c_str(), IMG_GetError());
    } else {
        region = std::make_unique<Region>();
        bool placed = false;
        // Both sides must fit: 512 x 512 is packed, 512 x 513 is not.
        if (image->w <= kMaxPacked && image->h <= kMaxPacked) placed = pack(image, region.get());
        if (!placed) {
            SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, image);
            if (tex) {
                prepare(tex, SDL_BLENDMODE_BLEND);
                _own.push_back(tex);
                _ownSurfaces.push_back(image);
                region->texture = tex;
                region->surface = image;
                region->width = region->texWidth = static_cast<float>(image->w);
                region->height = region->texHeight = static_cast<float>(image->h);
                // _ownSurfaces now holds the pixels, so clearing the pointer keeps them from being
                // freed below. A packed picture was copied into its page, and its surface is freed
                // there.
                image = nullptr;
            } else {
                logAt(LogLevel::Warn, "picture %s: no texture: %s", fullPath.c_str(), SDL_GetError());
                region.reset();
            }
        }
        if (image) SDL_FreeSurface(image);
    }
    // Taken before the move empties region. Each Region has its own heap block, so this address
    // holds when the map grows.
    const Region* result = region.get();
    _byPath.emplace(fullPath, std::move(region));
    return result;
}

// Made once and kept; a failed attempt stores nothing, so the next call tries again.
SDL_Texture* SdlTextures::softDot() {
    if (_softDot) return _softDot;
    const int side = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < side; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < side; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / side * 2.f - 1.f;
            float dy = (static_cast<float>(y) + 0.5f) / side * 2.f - 1.f;
            float d = std::sqrt(dx * dx + dy * dy);
            // Falls off as the square of the distance to the rim: halfway out, at d = 0.5, it is
            // 0.25, or alpha 64, and it reaches 0 at the rim and in the corners. The colour stays
            // white even at alpha 0, so filtering changes only the alpha.
            float a = d >= 1.f ? 0.f : (1.f - d) * (1.f - d);
            row[x] = (static_cast<Uint32>(a * 255.f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    }
    _softDot = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    if (_softDot) prepare(_softDot, SDL_BLENDMODE_ADD);
    return _softDot;
}

} // namespace sdl
} // namespace engine
