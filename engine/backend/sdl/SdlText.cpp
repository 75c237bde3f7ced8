/*
 * Turns a label's text into a texture by drawing up to three layers, shadow, outline and body,
 * with SDL_ttf and merging them on the CPU into one sheet. A render call first works out the pixel
 * size and the sizes that follow from it, then looks in the image cache, and only on a miss
 * resolves a font path, opens the font and draws. Paths, fonts and images are cached separately,
 * failures included, so a missing font is not searched for on every frame. Only images age out,
 * through collect; fonts and paths stay until destruction.
 */
#include "engine/backend/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/base/Log.h"

namespace engine {
namespace sdl {

namespace {
// The game's own text font in the resources, then the system's (Debian fonts-dejavu-core).
const char* const kGameFont = "fonts/san.ttf";
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr unsigned int kKeepFrames = 180;  // 3 s at 60 fps

// Steps of the rendered pixel size: exact up to 32 px, then even sizes, so a label that pulses
// in scale does not make a new texture on every frame.
int quantizePixels(float px) {
    // For example 32.4 gives 32, 33 gives 34 and 34 stays 34. The clamp keeps tiny scales at 4 px
    // and stops large ones at 300, which bounds the size of the glyphs.
    int p = static_cast<int>(std::lround(px));
    if (p > 32) p = (p + 1) & ~1;
    return std::clamp(p, 4, 300);
}

SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

SDL_Surface* renderLines(TTF_Font* font, const std::string& text, SDL_Color color, int wrap) {
    // The plain call does not break lines at '\n', so text with a newline takes the wrapped call
    // even without a wrap width. A wrap length of 0 there means breaking at newlines only.
    if (wrap > 0 || text.find('\n') != std::string::npos)
        return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(std::max(wrap, 0)));
    return TTF_RenderUTF8_Blended(font, text.c_str(), color);
}

// Straight-alpha "over" into a sheet that starts transparent. SDL's own blit would darken the
// soft glyph edges, because it blends the colour with the transparent black beneath.
void blitOver(SDL_Surface* src, SDL_Surface* dst, int x0, int y0) {
    // The loop reads whole 32-bit pixels with alpha in the top byte, so other formats are
    // converted first. conv may be src itself, which belongs to the caller; only a converted copy
    // is freed at the end.
    SDL_Surface* conv = src->format->format == SDL_PIXELFORMAT_ARGB8888 ? src : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return;
    for (int y = 0; y < conv->h; ++y) {
        int dy = y + y0;
        if (dy < 0 || dy >= dst->h) continue;
        const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) + y * conv->pitch);
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < conv->w; ++x) {
            int dx = x + x0;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 s = in[x], d = out[dx];
            float sa = static_cast<float>(s >> 24) / 255.f, da = static_cast<float>(d >> 24) / 255.f;
            // Leaves the sheet as it is under empty pixels, and also keeps oa above zero for the
            // division below.
            if (sa <= 0.f) continue;
            float oa = sa + da * (1.f - sa);
            Uint32 px = static_cast<Uint32>(oa * 255.f + 0.5f) << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                float sc = static_cast<float>((s >> shift) & 0xFF), dc = static_cast<float>((d >> shift) & 0xFF);
                // Each colour is weighted by its share of the resulting alpha. White at alpha 128
                // over the black shadow at alpha 160 gives alpha 208 and a channel value of 157,
                // which is stored unmultiplied.
                float oc = (sc * sa + dc * da * (1.f - sa)) / oa;
                px |= static_cast<Uint32>(std::clamp(oc, 0.f, 255.f) + 0.5f) << shift;
            }
            out[dx] = px;
        }
    }
    if (conv != src) SDL_FreeSurface(conv);
}
} // namespace

SdlText::SdlText(SDL_Renderer* renderer) : _renderer(renderer) {
    // SDL_ttf counts its users: every init here is matched by the quit in the destructor, so two
    // renderers alive at once (one replacing the other) do not close it under each other.
    _started = TTF_Init() == 0;
    if (!_started) logAt(LogLevel::Error, "text: SDL_ttf does not start: %s", TTF_GetError());
}

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// too. Fonts are closed before TTF_Quit, which may shut the library down; null entries are fonts
// that failed to open.
SdlText::~SdlText() {
    for (auto& entry : _images) {
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        if (entry.second.surface) SDL_FreeSurface(entry.second.surface);
    }
    for (auto& entry : _fonts)
        if (entry.second) TTF_CloseFont(entry.second);
    if (_started) TTF_Quit();
}

// Tries the asked name, then the game's font, then the system's. The result is stored under the
// asked name even when it is empty, so the search and the warning happen once per name.
std::string SdlText::resolveFont(const std::string& fontFile) {
    auto it = _fontPaths.find(fontFile);
    if (it != _fontPaths.end()) return it->second;
    std::string path;
    FileUtils* files = FileUtils::getInstance();
    if (!fontFile.empty()) path = files->fullPathForFilename(fontFile);
    if (path.empty()) path = files->fullPathForFilename(kGameFont);
    if (path.empty()) {
        // The system font is an absolute path outside the resources, so it is probed directly by
        // opening it.
        if (FILE* f = std::fopen(kSystemFont, "rb")) {
            std::fclose(f);
            path = kSystemFont;
        }
    }
    if (path.empty()) logAt(LogLevel::Warn, "text: no font for \"%s\"", fontFile.c_str());
    _fontPaths.emplace(fontFile, path);
    return path;
}

// Keyed by resolved path, so different names that fall back to the same file share one font. The
// outline is part of the key because SDL_ttf keeps it as a setting of the font object: body and
// rim need two separate objects. The font stays owned by _fonts, and a null entry stops a failed
// file from being opened again.
TTF_Font* SdlText::font(const std::string& fontFile, int pixelSize, int outline) {
    std::string path = resolveFont(fontFile);
    if (path.empty()) return nullptr;
    std::string key = path + "|" + std::to_string(pixelSize) + "|" + std::to_string(outline);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        logAt(LogLevel::Warn, "text: font %s does not open: %s", path.c_str(), TTF_GetError());
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    _fonts.emplace(key, f);
    return f;
}

const SdlText::Image* SdlText::render(const Label& label, float pixelsPerUnit, unsigned int frame) {
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones.
    if (!_started || label.getString().empty() || label.getFontSize() <= 0.f || !(pixelsPerUnit > 0.f)) return nullptr;
    const int px = quantizePixels(label.getFontSize() * pixelsPerUnit);
    // Taken from the rounded size, not from pixelsPerUnit, so that outline and wrap width match
    // the glyphs really drawn. Font size 30 at 1.5 asks for 45 px, gets 46, and the scale becomes
    // about 1.533.
    const float scale = static_cast<float>(px) / label.getFontSize();
    const int outline = label.isOutlineEnabled() ? std::max(1, static_cast<int>(std::lround(label.getOutlineSize() * scale))) : 0;
    const int wrap = label.getDimensions().width > 0.f ? static_cast<int>(label.getDimensions().width * scale) : 0;
    const int shadow = label.isShadowEnabled() ? std::max(1, px / 16) : 0;
    const Color4B& fill = label.getTextColor();
    const Color4B& edge = label.getOutlineColor();

    char head[160];
    std::snprintf(head, sizeof head, "%d|%s|%d|%d|%d|%d|%02x%02x%02x%02x|%02x%02x%02x%02x|", static_cast<int>(label.getKind()),
                  label.getFontFile().c_str(), px, outline, shadow, wrap, fill.r, fill.g, fill.b, fill.a, edge.r, edge.g,
                  edge.b, edge.a);
    std::string key = std::string(head) + std::to_string(static_cast<int>(label.getHorizontalAlignment())) + "|" + label.getString();
    auto it = _images.find(key);
    if (it != _images.end()) {
        // A failed image is refreshed as well, so it is not tried again while the label keeps
        // asking for it.
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    Image image;
    image.lastUsed = frame;
    image.pixelsPerUnit = scale;
    // Labels of another kind pass an empty name, which sends resolveFont straight to the game's
    // font.
    const std::string& fontFile = label.getKind() == Label::Kind::TTF ? label.getFontFile() : std::string();
    TTF_Font* face = font(fontFile, px, 0);
    if (face) {
        int align = TTF_WRAPPED_ALIGN_LEFT;
        if (label.getHorizontalAlignment() == TextHAlignment::CENTER) align = TTF_WRAPPED_ALIGN_CENTER;
        if (label.getHorizontalAlignment() == TextHAlignment::RIGHT) align = TTF_WRAPPED_ALIGN_RIGHT;
        // The alignment is a setting of the shared font, so it is set before each use; otherwise
        // the last label's alignment would carry over.
        TTF_SetFontWrappedAlign(face, align);
        SDL_Surface* body = renderLines(face, label.getString(), sdlColor(fill), wrap);
        SDL_Surface* rim = nullptr;
        if (body && outline > 0) {
            if (TTF_Font* thick = font(fontFile, px, outline)) {
                TTF_SetFontWrappedAlign(thick, align);
                // Outlined text is wider by the outline on both sides, so its limit grows by the
                // same amount. With the body's limit, a line that just fits there could break
                // earlier in the rim.
                rim = renderLines(thick, label.getString(), sdlColor(edge), wrap > 0 ? wrap + 2 * outline : 0);
            }
        }
        SDL_Surface* shade = nullptr;
        if (body && shadow > 0) shade = renderLines(face, label.getString(), SDL_Color{0, 0, 0, 160}, wrap);
        if (body) {
            // Leaves room for the outline on both sides and for the shadow's shift to the right
            // and down. A 100 x 40 body with outline 2 and shadow 2 gets a 106 x 46 sheet, if the
            // rim is no larger than 104 x 44; the shadow then covers columns 4 to 103.
            int w = std::max(body->w + 2 * outline, rim ? rim->w : 0) + shadow;
            int h = std::max(body->h + 2 * outline, rim ? rim->h : 0) + shadow;
            SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (sheet) {
                SDL_FillRect(sheet, nullptr, 0);
                // Back to front: shadow, rim, body. The rim starts at the corner because its
                // surface already includes the outline margin, while the body is moved in by that
                // margin to sit in its middle.
                if (shade) blitOver(shade, sheet, outline + shadow, outline + shadow);
                if (rim) blitOver(rim, sheet, 0, 0);
                blitOver(body, sheet, outline, outline);
                image.texture = SDL_CreateTextureFromSurface(_renderer, sheet);
                image.width = w;
                image.height = h;
                if (image.texture) {
                    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
                    // From here the sheet belongs to the image and is freed together with its
                    // texture.
                    image.surface = sheet;
                } else {
                    SDL_FreeSurface(sheet);
                }
            }
        }
        if (shade) SDL_FreeSurface(shade);
        if (rim) SDL_FreeSurface(rim);
        if (body) SDL_FreeSurface(body);
    }
    // Stored even without a texture, to remember the failure. The returned pointer survives later
    // insertions, since unordered_map does not move its elements, but not the collect that drops
    // the entry.
    auto placed = _images.emplace(std::move(key), image).first;
    return placed->second.texture ? &placed->second : nullptr;
}

void SdlText::collect(unsigned int frame) {
    for (auto it = _images.begin(); it != _images.end();) {
        // Unsigned subtraction stays right when the frame counter wraps. An image last used in
        // frame 100 is dropped at frame 281 at the earliest. A frame older than lastUsed would
        // give a huge difference and drop the image at once.
        if (frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.surface) SDL_FreeSurface(it->second.surface);
            it = _images.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace sdl
} // namespace engine
