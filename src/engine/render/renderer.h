#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/color.h"
#include "engine/vec2.h"

struct SDL_Surface;

namespace korvane {

// A rectangle in pixels or units: x, y is its top-left corner in target space.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool operator==(const RectF&) const = default;
};

// A rectangle of whole pixels: x, y is its top-left corner.
struct RectI {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// How a texture's pixels meet the ones below: laid over them by their alpha, or added to
// them (lights, flashes: the picture brightens what it covers).
enum class Blend { Over, Add };

// A texture owned by the renderer that made it; 0 is "none".
using TextureId = std::uint32_t;

struct Vertex {
    Vec2 position;  // target pixels
    Color color;
    Vec2 uv;        // 0..1 across the texture
};

// A drawing back end. Coordinates are target pixels, x right, y down. The window and the
// software back ends draw with SDL2's renderer; the null back end draws nothing but still
// hands out textures with their sizes, so layout behaves the same headless.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Makes a texture from a surface (the caller keeps the surface).
    virtual TextureId CreateTexture(SDL_Surface* surface) = 0;
    // An empty texture of a size, its pixels given part by part with UpdateTexture (a large
    // picture decoded a strip at a time); 0 when none can be made.
    virtual TextureId CreateBlankTexture(int width, int height) = 0;
    // Replaces the pixels of an area of the texture with RGBA32 rows `pitch` bytes apart;
    // false when the texture is unknown or the back end refuses.
    virtual bool UpdateTexture(TextureId texture, const RectI& area, const std::uint8_t* pixels, int pitch) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual Vec2 TextureSize(TextureId texture) const = 0;

    // Once it returns, the back end is done with the last frame: textures destroyed from
    // then on are freed at once.
    virtual void BeginFrame(Color clear) = 0;
    // Draws source (texture pixels) into dest, turned by rotation degrees clockwise on
    // screen about pivot (pixels from dest's top-left), flipped and tinted.
    virtual void DrawTexture(TextureId texture, const RectF& source, const RectF& dest, float rotation, Vec2 pivot,
                             bool flipX, bool flipY, Color tint) = 0;
    // Textured triangles (texture 0: plain colour, always laid over); indices name vertices
    // three at a time.
    virtual void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                              Blend blend = Blend::Over) = 0;
    virtual void FillRect(const RectF& rect, Color color) = 0;
    // A polyline through the points.
    virtual void DrawLines(std::span<const Vec2> points, Color color) = 0;
    // Limits drawing to a rectangle; null lifts the limit.
    virtual void SetClip(const RectF* clip) = 0;
    virtual void EndFrame() = 0;

    // Writes the last finished frame as a PNG; false and a reason when this back end keeps
    // no pixels.
    virtual bool SavePng(const std::string& file, std::string& why) = 0;
    // Asks that the next frame stays readable by SavePng once finished (a window's frame is
    // otherwise gone once shown).
    virtual void KeepNextFrame() {}
};

}  // namespace korvane
