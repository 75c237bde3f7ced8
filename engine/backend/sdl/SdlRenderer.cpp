/*
 * Draws the engine's nodes through SDL's 2D renderer. beginFrame takes over the director's view,
 * the draw methods turn local corners into pixel vertices, and addTriangles gathers these until
 * the texture changes and flush sends them. Whatever paints outside the batch or changes the clip
 * must flush first, or the painting order breaks. When _scaled exists, pictures square to the
 * screen are drawn as copies already scaled to their size, with triangles as the fallback.
 * endFrame sends what is left and lets the caches tidy up by frame number.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/backend/sdl/SdlParticles.h"
#include "engine/backend/sdl/SdlScaledPictures.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/SdlTextures.h"

namespace engine {
namespace sdl {

namespace {
constexpr float kPi = 3.14159265f;

// Adding 127 rounds to the nearest value instead of down: 255 * 255 stays 255, and 128 * 128 gives
// 64.
uint8_t mul8(uint8_t a, uint8_t b) { return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255); }

Color4B tint(const Node& node) {
    const Color3B& c = node.getColor();
    return Color4B(c.r, c.g, c.b, node.getOpacity());
}

Color4B mix(const Color4B& a, const Color4B& b) { return Color4B(mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b), mul8(a.a, b.a)); }

// The grown part of a bar along one axis, in unit coordinates: `rate` 0 keeps it whole, 1 lets it
// grow from the midpoint to the full length as the percentage goes from 0 to 100.
void barSpan(float midpoint, float rate, float alpha, float* lo, float* hi) {
    // At a quarter full with rate 1 the length is 0.25: midpoint 0 gives 0..0.25, midpoint 0.5
    // gives 0.375..0.625, and midpoint 1 gives 0.75..1.
    float length = 1.f - std::clamp(rate, 0.f, 1.f) * (1.f - alpha);
    *lo = std::clamp(midpoint, 0.f, 1.f) * (1.f - length);
    *hi = *lo + length;
}
} // namespace

// flush casts the vertex array straight to SDL_Vertex, so the position must fill bytes 0 to 7, the
// colour 8 to 11 and the texture coordinates 12 to 19.
static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 && offsetof(SDL_Vertex, tex_coord) == 12,
              "the renderer's vertex must have SDL_Vertex's layout");

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, bool softwareCopies)
    : _renderer(renderer),
      _pixelWidth(pixelWidth),
      _pixelHeight(pixelHeight),
      _textures(new SdlTextures(renderer)),
      _text(new SdlText(renderer)),
      _particles(new SdlParticles()),
      _scaled(softwareCopies ? new SdlScaledPictures(renderer) : nullptr) {
    // Room for 1024 quads of four vertices and six indices before either array has to grow.
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

SdlRenderer::~SdlRenderer() = default;

// Must run before any drawing of the frame: vertex uses the scale, offset and height read here,
// and the caches are given the new frame number.
void SdlRenderer::beginFrame() {
    ++_frame;
    _stats = Stats{};
    const Director* d = Director::getInstance();
    _sx = d->getScaleX();
    _sy = d->getScaleY();
    Rect vp = d->getViewportRect();
    _ox = vp.origin.x;
    _oy = vp.origin.y;
    _frameH = d->getFrameSize().height;
    SDL_SetRenderDrawColor(_renderer, _clear.r, _clear.g, _clear.b, _clear.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::endFrame() {
    // Triangles still waiting belong under the present clip, so they go out before the clip stack
    // is reset. This last call is also counted before the statistics are copied.
    flush();
    if (!_clips.empty()) {
        // An unbalanced push must not clip the next frame.
        _clips.clear();
        applyClip();
    }
    _text->collect(_frame);
    _particles->collect(_frame);
    if (_scaled) _scaled->collect(_frame);
    _lastStats = _stats;
}

// Tells how many pixels one local unit covers, taken from the area scale: a node scaled by 2 in a
// view scaled by 1.5 gives 3.
float SdlRenderer::pixelsPerUnit(const AffineTransform& t) const {
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)) * _sy;
}

SdlRenderer::Vertex SdlRenderer::vertex(const AffineTransform& t, const Vec2& local, const Color4B& color, float u,
                                        float v) const {
    Vec2 w = t.apply(local);
    Vertex out;
    out.x = w.x * _sx + _ox;
    // World y runs up and window y down: in a frame 720 high with scale 1 and no offset, world y
    // 100 lands at 620.
    out.y = _frameH - (w.y * _sy + _oy);
    out.r = color.r;
    out.g = color.g;
    out.b = color.b;
    out.a = color.a;
    out.u = u;
    out.v = v;
    return out;
}

// Compares the bounding box of the whole mesh with the window, so a slanted shape may be kept
// though it misses the window, but a visible one is not dropped. It reads v[0], so n must be at
// least 1.
bool SdlRenderer::offScreen(const Vertex* v, size_t n) const {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    return x1 < 0.f || y1 < 0.f || x0 > static_cast<float>(_pixelWidth) || y0 > static_cast<float>(_pixelHeight);
}

void SdlRenderer::addTriangles(SDL_Texture* texture, const Vertex* vertices, size_t count, const int* indices,
                               size_t indexCount) {
    // The count test has to stand before offScreen, which reads the first vertex.
    if (count == 0 || indexCount == 0 || offScreen(vertices, count)) return;
    // A batch has one texture, and it is cut before it would pass 60000 vertices. A single mesh
    // larger than that still goes out whole, in a batch of its own.
    if (texture != _batchTexture || _vertices.size() + count > 60000) flush();
    // Set after the flush, which resets it to null.
    _batchTexture = texture;
    // Indices arrive relative to their own mesh: with 8 vertices already waiting, a quad's 0, 1, 2
    // become 8, 9, 10.
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + count);
    for (size_t i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
    _stats.triangles += indexCount / 3;
}

// The corners must follow one another around the edge, since the two triangles share the diagonal
// from 0 to 2.
void SdlRenderer::addQuad(SDL_Texture* texture, const Vertex q[4]) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    addTriangles(texture, q, 4, kQuad, 6);
}

// May be called at any time: with nothing waiting, SDL is not called. A null texture makes SDL
// fill with the vertex colours alone.
void SdlRenderer::flush() {
    if (!_indices.empty()) {
        SDL_RenderGeometry(_renderer, _batchTexture, reinterpret_cast<const SDL_Vertex*>(_vertices.data()),
                           static_cast<int>(_vertices.size()), _indices.data(), static_cast<int>(_indices.size()));
        ++_stats.calls;
    }
    _vertices.clear();
    _indices.clear();
    _batchTexture = nullptr;
}

// --- clipping ---

void SdlRenderer::pushClipRect(const Rect& r) {
    // What is already waiting was meant for the old clip and must be sent before it changes.
    flush();
    const float left = r.origin.x * _sx + _ox, right = r.getMaxX() * _sx + _ox;
    const float top = _frameH - (r.getMaxY() * _sy + _oy), bottom = _frameH - (r.origin.y * _sy + _oy);
    // Rounded outwards, so a pixel the box only partly covers stays visible: 10.3 to 20.2 becomes
    // 10 to 21.
    int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(right));
    int y0 = static_cast<int>(std::floor(top)), y1 = static_cast<int>(std::ceil(bottom));
    // Each entry is cut to the one below it, so a nested clip can only shrink and the top of the
    // stack alone is enough for applyClip.
    if (!_clips.empty()) {
        const PixelRect& o = _clips.back();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    _clips.push_back(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (_clips.empty()) return;
    // The waiting triangles still belong to the clip about to be removed.
    flush();
    _clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const PixelRect& c = _clips.back();
    // SDL takes an empty rectangle as "no clipping"; a box clipped away entirely keeps one pixel
    // outside the window instead.
    SDL_Rect r{c.x, c.y, c.w, c.h};
    if (c.w <= 0 || c.h <= 0) r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

// --- sprites ---

// Small pictures share texture pages, so a texture rect larger than its picture (a size the engine
// could not read from the file and left at its default) would show the neighbours on the page.
// The rect is cut to the picture and the box by the same amount: the part that exists is drawn
// where it belongs, pixel for unit, and nothing else.
void SdlRenderer::clipToPicture(const Rect& picture, Picture* pic) {
    Rect& r = pic->rect;
    const float left = picture.origin.x, top = picture.origin.y;
    const float right = picture.getMaxX(), bottom = picture.getMaxY();
    const float x0 = std::max(r.origin.x, left), x1 = std::min(r.getMaxX(), right);
    const float y0 = std::max(r.origin.y, top), y1 = std::min(r.getMaxY(), bottom);
    // When no edge moved, the rect lies within its picture and both rect and box stay exactly as
    // they were.
    if (x0 == r.origin.x && x1 == r.getMaxX() && y0 == r.origin.y && y1 == r.getMaxY()) return;
    if (x1 <= x0 || y1 <= y0) {
        // A zero size makes pictureOf answer false, so nothing is drawn.
        r.size = Size(0.f, 0.f);
        return;
    }
    // The box is y-up, the texture y-down: what is cut off the rect's bottom raises the box's.
    Rect& b = pic->box;
    // Computed before r is overwritten, as it needs the old edges. A 100 by 100 rect over a 40 by
    // 30 picture cuts 70 off the bottom, so a box at (0, 0) becomes one at (0, 70) sized 40 by 30.
    b = Rect(b.origin.x + (x0 - r.origin.x), b.origin.y + (r.getMaxY() - y1), x1 - x0, y1 - y0);
    r = Rect(x0, y0, x1 - x0, y1 - y0);
}

// Collects what drawPicture needs: the texture, the rect on it and the box in the node's own
// space. False means there is nothing to draw, either because the texture has no region or because
// the rect is empty.
bool SdlRenderer::pictureOf(const Sprite& sprite, Picture* out) {
    const SdlTextures::Region* region = _textures->get(sprite.getTexture());
    if (!region) return false;
    out->texture = region->texture;
    out->surface = region->surface;
    out->texW = region->texWidth;
    out->texH = region->texHeight;
    out->rect = sprite.getTextureRect();
    // The sprite's rect counts from its own picture; the region's corner moves it to where that
    // picture lies on the page.
    out->rect.origin.x += region->x;
    out->rect.origin.y += region->y;
    out->flipX = sprite.isFlippedX();
    out->flipY = sprite.isFlippedY();
    const SpriteFrame* frame = sprite.getSpriteFrame();
    const Size& r = out->rect.size;
    if (frame) {
        out->rotated = frame->isRotated();
        // With an original width of 100, a trimmed width of 60 and an offset of 5, the box starts
        // at 20 + 5 = 25.
        const Size& orig = frame->getOriginalSize();
        // A trimmed frame sits off the centre of its original box by the frame's offset.
        out->box = Rect((orig.width - r.width) * 0.5f + frame->getOffset().x,
                        (orig.height - r.height) * 0.5f + frame->getOffset().y, r.width, r.height);
    } else {
        out->rotated = false;
        out->box = Rect(0.f, 0.f, r.width, r.height);
        clipToPicture(Rect(region->x, region->y, region->width, region->height), out);
    }
    return out->rect.size.width > 0.f && out->rect.size.height > 0.f;
}

// Takes a position within the box, with v running up, and gives texture coordinates. The flips
// come first, so they mirror the upright picture, however it is stored.
void SdlRenderer::uvOf(const Picture& pic, float u, float v, float* tu, float* tv) const {
    if (pic.flipX) u = 1.f - u;
    if (pic.flipY) v = 1.f - v;
    const Rect& r = pic.rect;
    // rect.size is the upright size even for a turned picture. One of 30 by 20 stored at (100, 50)
    // fills 20 by 30 there: its top-left corner (0, 1) reads (120, 50) and its bottom-left (0, 0)
    // reads (100, 50).
    if (pic.rotated) {
        // Stored turned a quarter clockwise: the picture's top-left is the atlas box's top-right.
        *tu = (r.origin.x + v * r.size.height) / pic.texW;
        *tv = (r.origin.y + u * r.size.width) / pic.texH;
    } else {
        *tu = (r.origin.x + u * r.size.width) / pic.texW;
        *tv = (r.origin.y + (1.f - v) * r.size.height) / pic.texH;
    }
}

void SdlRenderer::drawSprite(const Sprite& sprite, const AffineTransform& t) {
    if (sprite.getOpacity() == 0) return;
    Picture pic;
    if (!pictureOf(sprite, &pic)) return;
    drawPicture(pic, t, tint(sprite));
}

void SdlRenderer::drawPicture(const Picture& pic, const AffineTransform& t, const Color4B& c) {
    if (c.a == 0 || pic.box.size.width <= 0.f || pic.box.size.height <= 0.f) return;
    // True also covers pictures too small or too far out to be seen. On false nothing has been
    // drawn, and the triangles below take over.
    if (_scaled && copyPicture(pic, t, c)) return;
    static const float kCorner[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    // Four corners and the centre; addQuad reads the first four and the fan uses all five.
    Vertex q[5];
    for (int i = 0; i < 5; ++i) {
        float u = kCorner[i][0], v = kCorner[i][1];
        float tu, tv;
        uvOf(pic, u, v, &tu, &tv);
        q[i] = vertex(t, Vec2(pic.box.origin.x + u * pic.box.size.width, pic.box.origin.y + v * pic.box.size.height), c, tu, tv);
    }
    // SDL's software renderer takes two triangles that cover a screen-aligned rectangle for a
    // plain stretched copy and loses a quarter turn of the texture; four triangles around the
    // centre are drawn as triangles.
    if (std::fabs(t.a) <= 1e-5f && std::fabs(t.d) <= 1e-5f) {
        static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        addTriangles(pic.texture, q, 5, kFan, 12);
        return;
    }
    addQuad(pic.texture, q);
}

bool SdlRenderer::copyPicture(const Picture& pic, const AffineTransform& t, const Color4B& c) {
    // Upright pictures, where a mirroring scale is a flip (and a half turn two flips), and pictures
    // turned a quarter either way (the board's rim strips): SDL's software renderer draws such a
    // turned quad with its texture transposed and leaves seams between neighbours, while a copy
    // turned once on the CPU lands on whole pixels like the upright ones.
    constexpr float kEps = 1e-5f;
    const bool upright = std::fabs(t.b) <= kEps && std::fabs(t.c) <= kEps;
    const bool quarter = std::fabs(t.a) <= kEps && std::fabs(t.d) <= kEps && !pic.rotated;
    // Without a surface there is nothing to scale on the CPU, and other angles cannot be expressed
    // as a rectangle copy.
    if (!pic.surface || (!upright && !quarter)) return false;
    Vertex a = vertex(t, pic.box.origin, c, 0, 0);
    Vertex b = vertex(t, Vec2(pic.box.getMaxX(), pic.box.getMaxY()), c, 0, 0);
    // The edges are rounded, not the size. Neighbours that share an edge at 10.5 both place it at
    // 11, so no gap or overlap appears between them.
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x))), x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y))), y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    if (x1 <= x0 || y1 <= y0) return true;  // less than a pixel: nothing to see
    if (x1 < 0 || y1 < 0 || x0 > _pixelWidth || y0 > _pixelHeight) return true;

    SdlScaledPictures::Source src;
    src.surface = pic.surface;
    src.x = static_cast<int>(std::lround(pic.rect.origin.x));
    src.y = static_cast<int>(std::lround(pic.rect.origin.y));
    // The source size is the one in storage, where a turned picture has width and height
    // exchanged.
    src.width = static_cast<int>(std::lround(pic.rotated ? pic.rect.size.height : pic.rect.size.width));
    src.height = static_cast<int>(std::lround(pic.rotated ? pic.rect.size.width : pic.rect.size.height));
    if (upright) {
        src.rotated = pic.rotated;
        // A mirrored sprite under a mirroring scale is the right way round again, hence the "not
        // equal": two flips cancel out.
        src.flipX = pic.flipX != (t.a < 0.f);
        src.flipY = pic.flipY != (t.d < 0.f);
    } else {
        // On screen, across is the picture's height and down its width: read as a picture stored a
        // quarter turn clockwise, with the flips that make up the turn's sense and the sprite's own
        // flips (which swap axes with it).
        src.rotated = true;
        // For an unflipped picture, b 1 with c -1 sets neither flip, and b -1 with c 1 sets both,
        // which is half a turn further. With b and c of the same sign the turn is also mirrored,
        // and exactly one flip is set.
        src.flipX = (t.c > 0.f) != pic.flipY;
        src.flipY = (t.b < 0.f) != pic.flipX;
    }
    SDL_Texture* tex = _scaled->get(src, x1 - x0, y1 - y0, _frame);
    if (!tex) return false;
    // The copy goes to SDL at once, so triangles drawn earlier must be sent first or they would
    // cover it.
    flush();
    // Colour and alpha stay on the texture between copies, so they are set each time; otherwise
    // the last user's tint would show.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopy(_renderer, tex, nullptr, &dst);
    ++_stats.copies;
    return true;
}

bool SdlRenderer::fillRect(const AffineTransform& t, const Size& size, const Color4B& c) {
    // Any turn is left to the caller's quad, since SDL fills only rectangles square to the screen.
    if (std::fabs(t.b) > 1e-5f || std::fabs(t.c) > 1e-5f) return false;
    Vertex a = vertex(t, Vec2::ZERO, c, 0, 0);
    Vertex b = vertex(t, Vec2(size.width, size.height), c, 0, 0);
    // The minimum and the absolute differences keep the size positive when y is turned over or the
    // node is mirrored.
    SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // The fill bypasses the batch too, so the waiting triangles go first.
    flush();
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(_renderer, &r);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);  // plain triangles blend
    ++_stats.copies;
    return true;
}

// --- colour layers ---

void SdlRenderer::drawLayerColor(const LayerColor& layer, const AffineTransform& t) {
    if (layer.getOpacity() == 0) return;
    const Size& s = layer.getContentSize();
    Color4B c = tint(layer);
    if (_scaled && fillRect(t, s, c)) return;
    Vertex q[4] = {vertex(t, Vec2(0, 0), c, 0, 0), vertex(t, Vec2(s.width, 0), c, 0, 0),
                   vertex(t, Vec2(s.width, s.height), c, 0, 0), vertex(t, Vec2(0, s.height), c, 0, 0)};
    // Without a texture, the colour at the corners is all that is drawn.
    addQuad(nullptr, q);
}

// --- labels ---

void SdlRenderer::drawLabel(const Label& label, const AffineTransform& t) {
    if (label.getOpacity() == 0 || label.getString().empty()) return;
    const Size& box = label.getContentSize();
    const Vec2& anchor = label.getAnchorPoint();
    Color4B c = tint(label);

    if (label.getKind() == Label::Kind::CHAR_MAP) {
        const SdlTextures::Region* region = _textures->get(TextureCache::getInstance()->addImage(label.getFontFile()));
        if (!region) return;
        const float iw = static_cast<float>(label.getItemWidth()), ih = static_cast<float>(label.getItemHeight());
        // Only whole glyphs count: a picture 100 wide with glyphs of 16 has 6 to a row. The test
        // on iw guards the division.
        const int perRow = iw > 0.f ? static_cast<int>(region->width / iw) : 0;
        if (perRow <= 0 || ih <= 0.f) return;
        Picture glyph;
        glyph.texture = region->texture;
        glyph.surface = region->surface;
        glyph.texW = region->texWidth;
        glyph.texH = region->texHeight;
        const std::string& text = label.getString();
        size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
        // The box is y-up, so the first line starts highest: three lines of height 20 begin at 40
        // and each newline takes off 20, down to 0.
        float x = 0.f, y = (static_cast<float>(lines) - 1.f) * ih;
        // Read as unsigned, so bytes above 127 do not turn into negative indices.
        for (unsigned char ch : text) {
            if (ch == '\n') {
                x = 0.f;
                y -= ih;
                continue;
            }
            // With start character 48 and five glyphs to a row, '7' (55) has index 7: column 2,
            // row 1.
            int index = static_cast<int>(ch) - label.getStartChar();
            if (index >= 0) {
                // Glyphs run left to right and wrap onto the next row of the picture.
                float gx = static_cast<float>(index % perRow) * iw, gy = static_cast<float>(index / perRow) * ih;
                // A row beyond the picture's end is left out, because on a shared page it would
                // show a neighbour.
                if (gy + ih <= region->height) {
                    glyph.rect = Rect(region->x + gx, region->y + gy, iw, ih);
                    glyph.box = Rect(x, y, iw, ih);
                    drawPicture(glyph, t, c);
                }
            }
            // A character without a glyph still takes up its width, so those after it keep their
            // places.
            x += iw;
        }
        return;
    }

    // The text is made for the pixel density at which it will appear, so the density comes from
    // the label's full transform.
    const SdlText::Image* image = _text->render(label, pixelsPerUnit(t), _frame);
    if (!image) return;
    // Pixels go back to local units: 120 pixels at 2 per unit are 60 units. In an estimated box of
    // 100 with anchor 0.5, the text then starts at 20 and its centre stays at 50.
    const float w = static_cast<float>(image->width) / image->pixelsPerUnit;
    const float h = static_cast<float>(image->height) / image->pixelsPerUnit;
    // The headless size is an estimate; the real text keeps the label's anchor where it was meant
    // to be, or lines up inside the label's dimensions when it has them.
    float x = anchor.x * (box.width - w), y = anchor.y * (box.height - h);
    if (label.getDimensions().width > 0.f) {
        if (label.getHorizontalAlignment() == TextHAlignment::LEFT) x = 0.f;
        if (label.getHorizontalAlignment() == TextHAlignment::CENTER) x = (box.width - w) * 0.5f;
        if (label.getHorizontalAlignment() == TextHAlignment::RIGHT) x = box.width - w;
    }
    // y runs up, so TOP takes the largest offset and BOTTOM takes 0.
    if (label.getDimensions().height > 0.f) {
        if (label.getVerticalAlignment() == TextVAlignment::TOP) y = box.height - h;
        if (label.getVerticalAlignment() == TextVAlignment::CENTER) y = (box.height - h) * 0.5f;
        if (label.getVerticalAlignment() == TextVAlignment::BOTTOM) y = 0.f;
    }
    Picture pic;
    pic.texture = image->texture;
    pic.surface = image->surface;
    pic.texW = static_cast<float>(image->width);
    pic.texH = static_cast<float>(image->height);
    pic.rect = Rect(0.f, 0.f, pic.texW, pic.texH);
    pic.box = Rect(x, y, w, h);
    drawPicture(pic, t, c);
}

// --- progress timers ---

void SdlRenderer::drawProgressTimer(const ProgressTimer& timer, const AffineTransform& t) {
    const Sprite* sprite = timer.getSprite();
    if (!sprite || timer.getOpacity() == 0 || timer.getPercentage() <= 0.f) return;
    Picture pic;
    if (!pictureOf(*sprite, &pic)) return;
    // The timer's and the sprite's colours and opacities multiply, so fading either one fades the
    // bar.
    Color4B c = mix(tint(timer), tint(*sprite));
    const float alpha = std::clamp(timer.getPercentage() / 100.f, 0.f, 1.f);
    // Position and texture coordinates come from the same u and v, so a growing timer uncovers its
    // picture and does not stretch it.
    auto at = [&](float u, float v) {
        float tu, tv;
        uvOf(pic, u, v, &tu, &tv);
        return vertex(t, Vec2(pic.box.origin.x + u * pic.box.size.width, pic.box.origin.y + v * pic.box.size.height), c, tu, tv);
    };
    const Vec2& mid = timer.getMidpoint();

    if (timer.getType() == ProgressTimer::Type::BAR) {
        float u0, u1, v0, v1;
        barSpan(mid.x, timer.getBarChangeRate().x, alpha, &u0, &u1);
        barSpan(mid.y, timer.getBarChangeRate().y, alpha, &v0, &v1);
        // Turned or mirrored pictures go through the quad below, where uvOf works out each corner.
        // The others become a smaller picture, which can also take the copy path.
        if (!pic.rotated && !pic.flipX && !pic.flipY) {
            // The grown part is itself an upright picture: the same sub-rectangle of texture and box.
            Picture part = pic;
            // v runs up but texture rows run down, so the part's top row comes from v1: the lowest
            // quarter of a 40-high rect starts at row 30 and is 10 rows high.
            part.rect = Rect(pic.rect.origin.x + u0 * pic.rect.size.width, pic.rect.origin.y + (1.f - v1) * pic.rect.size.height,
                             (u1 - u0) * pic.rect.size.width, (v1 - v0) * pic.rect.size.height);
            part.box = Rect(pic.box.origin.x + u0 * pic.box.size.width, pic.box.origin.y + v0 * pic.box.size.height,
                            (u1 - u0) * pic.box.size.width, (v1 - v0) * pic.box.size.height);
            drawPicture(part, t, c);
            return;
        }
        Vertex q[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
        addQuad(pic.texture, q);
        return;
    }

    // Radial: clockwise from straight up around the midpoint (anticlockwise when reversed). The
    // fan follows the picture's edge, with its corners as extra points so no corner is cut.
    const float mx = std::clamp(mid.x, 0.f, 1.f), my = std::clamp(mid.y, 0.f, 1.f);
    // The angle covered so far in radians; 25 percent is a quarter turn.
    const float sweep = alpha * 2.f * kPi;
    const float side = timer.isReverseDirection() ? -1.f : 1.f;
    std::vector<float> angles;
    // Points every 7.5 degrees, plus the exact end angle pushed further down.
    for (float a = 0.f; a < sweep; a += kPi / 24.f) angles.push_back(a);
    const float corners[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (const auto& k : corners) {
        // The arguments are x then y, so the angle counts from straight up: from the centre, the
        // top-right corner is at 45 degrees. The top-left comes out as -45 and is moved to 315, to
        // fit the range of the sweep.
        float a = std::atan2(side * (k[0] - mx), k[1] - my);
        if (a < 0.f) a += 2.f * kPi;
        if (a < sweep) angles.push_back(a);
    }
    angles.push_back(sweep);
    // The corners were added after the regular steps; in any other order the triangles would fold
    // over one another.
    std::sort(angles.begin(), angles.end());

    std::vector<Vertex> fan;
    std::vector<int> idx;
    fan.push_back(at(mx, my));
    for (float a : angles) {
        float dx = side * std::sin(a), dy = std::cos(a);
        // Finds the distance from the midpoint to the nearest edge in this direction. Straight up
        // from the centre, dx is 0 and is skipped, dy gives 0.5, and the point is (0.5, 1). The
        // small thresholds avoid dividing by almost nothing.
        float reach = 1e9f;
        if (dx > 1e-6f) reach = std::min(reach, (1.f - mx) / dx);
        if (dx < -1e-6f) reach = std::min(reach, -mx / dx);
        if (dy > 1e-6f) reach = std::min(reach, (1.f - my) / dy);
        if (dy < -1e-6f) reach = std::min(reach, -my / dy);
        if (reach > 1e8f) reach = 0.f;
        fan.push_back(at(std::clamp(mx + dx * reach, 0.f, 1.f), std::clamp(my + dy * reach, 0.f, 1.f)));
    }
    // Each triangle joins the midpoint, vertex 0, to two neighbouring points on the edge, so n
    // edge points make n - 1 triangles.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    addTriangles(pic.texture, fan.data(), fan.size(), idx.data(), idx.size());
}

// --- motion streaks ---

void SdlRenderer::drawMotionStreak(const MotionStreak& streak, const AffineTransform& t) {
    const auto& points = streak.getPoints();
    // Two points are the least that make a segment, and u divides by the count less one. The fade
    // must be positive because ages are divided by it.
    if (points.size() < 2 || streak.getOpacity() == 0 || !(streak.getFade() > 0.f)) return;
    // The points are in the parent's space.
    AffineTransform parentToWorld = t * streak.getNodeToParentTransform().inverse();
    // With no texture file, or one that gives no region, the null stays and the streak is a plain
    // coloured ribbon.
    SDL_Texture* tex = nullptr;
    float u0 = 0.f, u1 = 1.f, v0 = 0.f, v1 = 1.f;
    if (!streak.getTextureFile().empty()) {
        if (const SdlTextures::Region* r = _textures->get(TextureCache::getInstance()->addImage(streak.getTextureFile()))) {
            tex = r->texture;
            // The picture may be only part of a page, so its pixel edges become fractions of the
            // page size. u runs along the streak and v across it.
            u0 = r->x / r->texWidth;
            u1 = (r->x + r->width) / r->texWidth;
            v0 = r->y / r->texHeight;
            v1 = (r->y + r->height) / r->texHeight;
        }
    }
    Color4B base = tint(streak);
    const float half = streak.getStroke() * 0.5f;

    std::vector<Vertex> strip;
    std::vector<int> idx;
    strip.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        // The direction at a point is taken from its neighbours on both sides, which smooths the
        // bends; the two end points use themselves for the missing side.
        Vec2 prev = points[i > 0 ? i - 1 : i].position, next = points[i + 1 < points.size() ? i + 1 : i].position;
        Vec2 dir = next - prev;
        float len = dir.length();
        // Points that nearly coincide give no direction, and dividing by len would blow up, so the
        // ribbon is widened vertically there.
        Vec2 normal = len > 1e-4f ? Vec2(-dir.y / len, dir.x / len) : Vec2(0.f, 1.f);
        // A point aged 0.25 with a fade of 0.5 has half its life left and is drawn at half the
        // streak's opacity.
        float life = std::clamp(1.f - points[i].age / streak.getFade(), 0.f, 1.f);
        Color4B c = base;
        c.a = static_cast<uint8_t>(static_cast<float>(base.a) * life);
        float u = u0 + (u1 - u0) * static_cast<float>(i) / static_cast<float>(points.size() - 1);
        strip.push_back(vertex(parentToWorld, points[i].position + normal * half, c, u, v0));
        strip.push_back(vertex(parentToWorld, points[i].position - normal * half, c, u, v1));
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1 the triangles are 0, 1, 2 and 1, 3,
            // 2, which join it to the point before.
            int b = static_cast<int>(2 * i);
            int quad[6] = {b - 2, b - 1, b, b - 1, b + 1, b};
            idx.insert(idx.end(), quad, quad + 6);
        }
    }
    addTriangles(tex, strip.data(), strip.size(), idx.data(), idx.size());
}

// --- particles ---

void SdlRenderer::drawParticleSystem(const ParticleSystem& system, const AffineTransform& t) {
    float dt = Director::getInstance()->getDeltaTime();
    // This call also moves the simulation on, so a second draw in the same frame would advance it
    // twice.
    const auto& particles = _particles->step(system, t, dt, _frame);
    if (particles.empty()) return;
    const SdlParticles::Look& look = _particles->lookOf(system);
    // Particle pictures are drawn additive, like glowing sparks; only the spot can be, as the
    // shared pages blend normally.
    SDL_Texture* tex = _textures->softDot();
    float u0 = 0.f, u1 = 1.f, v0 = 0.f, v1 = 1.f;
    if (!look.textureFile.empty()) {
        if (const SdlTextures::Region* r = _textures->get(TextureCache::getInstance()->addImage(look.textureFile))) {
            tex = r->texture;
            u0 = r->x / r->texWidth;
            u1 = (r->x + r->width) / r->texWidth;
            v0 = r->y / r->texHeight;
            v1 = (r->y + r->height) / r->texHeight;
        }
    }
    const float opacity = static_cast<float>(system.getOpacity()) / 255.f;
    // The particles are in world space already. The node's transform went into step, and applying
    // it again here would move them twice.
    const AffineTransform identity;

    std::vector<Vertex> quads;
    std::vector<int> idx;
    quads.reserve(particles.size() * 4);
    idx.reserve(particles.size() * 6);
    for (const SdlParticles::Particle& p : particles) {
        // The share of life used up blends both size and colour: halfway through, a particle going
        // from 28 to 6 is 17 wide.
        float k = std::clamp(p.age / p.life, 0.f, 1.f);
        float size = p.startSize + (p.endSize - p.startSize) * k;
        float rgba[4];
        for (int i = 0; i < 4; ++i) rgba[i] = p.startRGBA[i] + (p.endRGBA[i] - p.startRGBA[i]) * k;
        // The casts rely on channels within 0..1, which readColor ensures for those read from a
        // file. The system's opacity scales alpha alone.
        Color4B c(static_cast<uint8_t>(rgba[0] * 255.f), static_cast<uint8_t>(rgba[1] * 255.f),
                  static_cast<uint8_t>(rgba[2] * 255.f), static_cast<uint8_t>(rgba[3] * opacity * 255.f));
        float h = size * 0.5f;
        int b = static_cast<int>(quads.size());
        // The lower corners take v1, the picture's bottom row, because texture rows run down while
        // the world's y runs up.
        quads.push_back(vertex(identity, p.position + Vec2(-h, -h), c, u0, v1));
        quads.push_back(vertex(identity, p.position + Vec2(h, -h), c, u1, v1));
        quads.push_back(vertex(identity, p.position + Vec2(h, h), c, u1, v0));
        quads.push_back(vertex(identity, p.position + Vec2(-h, h), c, u0, v0));
        int quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        idx.insert(idx.end(), quad, quad + 6);
    }
    // All quads share one texture, so the whole system goes into the batch as one mesh and is kept
    // or dropped by its common bounding box.
    addTriangles(tex, quads.data(), quads.size(), idx.data(), idx.size());
}

} // namespace sdl
} // namespace engine
