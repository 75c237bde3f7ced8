// SdlRenderer: the engine's Renderer drawing into an SDL window. Every node becomes textured or
// plain triangles (SDL_RenderGeometry) in window pixels, so position, anchor, scale, rotation
// and skew all come from the node's world transform; colour and opacity tint the vertices.
// Consecutive triangles with the same texture go out as one call, and what lies wholly outside
// the window is skipped (the boards not in view, for one).
//
// With SDL's software renderer (what a machine without a GPU gets, Xvfb included) pictures that
// are not skewed and not turned, or turned by whole quarters, are drawn as unscaled copies of a
// picture resampled (and turned) once to their pixel size (SdlScaledPictures), and plain rectangles
// as fills: its blitters are many times faster at that than at triangles. Everything else still
// goes out as triangles. A sprite's texture rect is cut to its picture, so a wrong size never shows
// the neighbours that share its texture page.
//
// Per kind: sprites (files, atlas frames with trimming and 90-degree rotation, flips, animated
// frames as the Animate action sets them); colour layers; labels (TTF with outline and shadow via
// SdlText, character maps glyph by glyph); progress timers (bar: the grown part of the picture;
// radial: a clockwise fan from 12 o'clock); motion streaks (a strip fading with age); particle
// systems (SdlParticles); clip rectangles as SDL clip rectangles. Depends on: SDL2, Director (view), TextureCache, the node classes.
#pragma once

#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "engine/base/Types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
namespace sdl {

class SdlTextures;
class SdlText;
class SdlParticles;
class SdlScaledPictures;

class SdlRenderer : public Renderer {
public:
    // The renderer must outlive this object; the window is `pixelWidth` x `pixelHeight`.
    // `softwareCopies`: draw upright pictures as pre-scaled copies (for SDL's software renderer).
    SdlRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, bool softwareCopies);
    ~SdlRenderer() override;

    // The colour outside everything the scene draws (default black).
    void setClearColor(const Color4B& color) { _clear = color; }

    void beginFrame() override;
    void endFrame() override;
    void drawSprite(const Sprite& sprite, const AffineTransform& nodeToWorld) override;
    void drawLayerColor(const LayerColor& layer, const AffineTransform& nodeToWorld) override;
    void drawLabel(const Label& label, const AffineTransform& nodeToWorld) override;
    void drawProgressTimer(const ProgressTimer& timer, const AffineTransform& nodeToWorld) override;
    void drawMotionStreak(const MotionStreak& streak, const AffineTransform& nodeToWorld) override;
    void drawParticleSystem(const ParticleSystem& system, const AffineTransform& nodeToWorld) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;

    // What the last frame cost: triangles sent and geometry calls made.
    struct Stats {
        size_t triangles = 0;
        size_t calls = 0;   // geometry calls
        size_t copies = 0;  // copies and fills
    };
    const Stats& lastFrameStats() const { return _lastStats; }

private:
    struct Vertex {
        float x, y;  // window pixels
        uint8_t r, g, b, a;
        float u, v;  // texture unit coordinates
    };
    // A picture's geometry in node space and where it sits in its texture.
    struct Picture {
        SDL_Texture* texture = nullptr;
        const SDL_Surface* surface = nullptr;  // the texture's pixels, when kept
        float texW = 1.f, texH = 1.f;  // texture pixels
        Rect rect;                     // in the texture, pixels, top-left origin
        bool rotated = false;
        bool flipX = false, flipY = false;
        Rect box;  // node space
    };

    bool pictureOf(const Sprite& sprite, Picture* out);
    // Cuts a picture's rect (and its box with it) to `picture`, where its pixels lie in the texture.
    static void clipToPicture(const Rect& picture, Picture* pic);
    // The picture's box drawn with the transform: a copy when it can be, else two triangles.
    void drawPicture(const Picture& pic, const AffineTransform& t, const Color4B& color);
    bool copyPicture(const Picture& pic, const AffineTransform& t, const Color4B& color);
    bool fillRect(const AffineTransform& t, const Size& size, const Color4B& color);
    // Texture coordinates of a point given in unit coordinates of the picture (v up).
    void uvOf(const Picture& pic, float u, float v, float* tu, float* tv) const;
    Vertex vertex(const AffineTransform& t, const Vec2& local, const Color4B& color, float u, float v) const;
    void addQuad(SDL_Texture* texture, const Vertex q[4]);
    void addTriangles(SDL_Texture* texture, const Vertex* vertices, size_t count, const int* indices, size_t indexCount);
    bool offScreen(const Vertex* vertices, size_t count) const;
    void flush();
    float pixelsPerUnit(const AffineTransform& nodeToWorld) const;

    SDL_Renderer* _renderer;
    int _pixelWidth, _pixelHeight;
    std::unique_ptr<SdlTextures> _textures;
    std::unique_ptr<SdlText> _text;
    std::unique_ptr<SdlParticles> _particles;
    std::unique_ptr<SdlScaledPictures> _scaled;  // null unless software copies
    Color4B _clear{0, 0, 0, 255};

    // World (design units, y up) to window pixels (y down), taken from the director each frame.
    float _sx = 1.f, _sy = 1.f, _ox = 0.f, _oy = 0.f, _frameH = 0.f;
    unsigned int _frame = 0;

    // Clip rectangles in window pixels, innermost last (each already cut to the ones before).
    struct PixelRect {
        int x, y, w, h;
    };
    std::vector<PixelRect> _clips;
    void applyClip();

    SDL_Texture* _batchTexture = nullptr;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    Stats _stats, _lastStats;
};

} // namespace sdl
} // namespace engine
