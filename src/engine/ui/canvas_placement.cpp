/*
 * Converts between an object's layout space, the canvas and target pixels. ToLocal undoes
 * ToCanvas, and CanvasBounds is built on it; Quad only scales and leaves the turn to the renderer
 * as an angle.
 */
#include "engine/ui/canvas_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas_mapping.h"
#include "engine/screen.h"

namespace korvane {

CanvasPlacement CanvasPlacement::Root() {
    CanvasPlacement root;
    root.safe = {0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    const ScreenInfo& screen = Screen();
    const RectF whole = MapCanvas(screen.width, screen.height).TargetInCanvas(screen.width, screen.height);
    // A screen of the canvas's own shape, give or take rounding, is the canvas.
    root.rect = whole.w - root.safe.w < 0.5f && whole.h - root.safe.h < 0.5f ? root.safe : whole;
    return root;
}

Vec2 CanvasPlacement::ToLocal(Vec2 canvas) const {
    // The turn comes off before the scale, the reverse of ToCanvas. An axis scaled to 0 falls back
    // to the pivot instead of dividing by zero.
    const Vec2 unturned = (canvas - pivotCanvas).Rotated(-rotation);
    return pivotLocal + Vec2{scale.x != 0.0f ? unturned.x / scale.x : 0.0f, scale.y != 0.0f ? unturned.y / scale.y : 0.0f};
}

RectF CanvasPlacement::CanvasBounds() const {
    // After a turn, any corner can be the outermost, so all four are compared.
    const Vec2 corners[4] = {ToCanvas({rect.x, rect.y}), ToCanvas({rect.x + rect.w, rect.y}),
                             ToCanvas({rect.x, rect.y + rect.h}), ToCanvas({rect.x + rect.w, rect.y + rect.h})};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TargetQuad CanvasPlacement::Quad(const RectF& local, const DrawContext& context) const {
    // Scaled about the pivot on the canvas, not yet turned; a negative scale mirrors.
    const Vec2 a = pivotCanvas + (Vec2{local.x, local.y} - pivotLocal).Scaled(scale);
    const Vec2 b = pivotCanvas + (Vec2{local.x + local.w, local.y + local.h} - pivotLocal).Scaled(scale);
    // With scale.x -1 and both pivots at 0, x from 10 to 30 lands at -10 and -30; sorting gives
    // left -30, right -10, and flipX keeps the mirroring.
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    TargetQuad quad;
    const Vec2 topLeft = context.ToTarget({left, top});
    quad.dest = {topLeft.x, topLeft.y, (right - left) * context.scale, (top - bottom) * context.scale};
    quad.pivot = context.ToTarget(pivotCanvas) - topLeft;
    // The placement turns counter-clockwise, the quad clockwise.
    quad.rotation = -rotation;
    quad.flipX = scale.x < 0.0f;
    quad.flipY = scale.y < 0.0f;
    return quad;
}

}  // namespace korvane
