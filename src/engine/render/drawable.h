#pragma once

#include "engine/render/renderer.h"

namespace korvane {

class Assets;

// Where a drawable's coordinates live.
//   World:  units, y up; the camera's centre is the target's centre.
//   Canvas: reference pixels (1920x1080), origin at the canvas's bottom-left, y up; the
//           canvas is letterboxed into the target.
enum class DrawSpace { World, Canvas };

// What a drawable draws with: the back end, the sprites and fonts, and the mapping from its
// space to target pixels.
struct DrawContext {
    Renderer& renderer;
    Assets& assets;
    Vec2 origin;        // target pixel of the space's (0, 0)
    float scale = 1.0f;  // target pixels per unit (world) or per reference pixel (canvas)
    float alpha = 1.0f;  // group opacity to multiply into every colour

    Vec2 ToTarget(Vec2 p) const { return {origin.x + p.x * scale, origin.y - p.y * scale}; }
};

// A component that draws. World drawables are drawn first, sorted by layer, then order,
// then creation; canvas drawables after them, in the order of the object tree (a later
// sibling is on top).
class Drawable {
public:
    virtual DrawSpace Space() const = 0;
    virtual int SortingLayer() const { return 0; }
    virtual int SortingOrder() const { return 0; }
    virtual void Draw(const DrawContext& context) = 0;

protected:
    ~Drawable() = default;
};

}  // namespace korvane
