#pragma once

#include "engine/render/drawable.h"

namespace korvane {

// Where a rectangle drawn by a drawable lands on the target: dest before turning, turned
// by rotation degrees clockwise about pivot (pixels from dest's top-left).
struct TargetQuad {
    RectF dest;
    Vec2 pivot;
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
};

// Where a UI object sits: its layout rectangle in the space it was laid out in (canvas
// units, x, y its bottom-left corner, before scale and rotation), and how that space maps
// onto the canvas (scaled and turned about the object's pivot, as scale tweens need).
// The root reaches over the whole screen, while its safe area is the 1920x1080 canvas;
// a rectangle that reaches past the canvas keeps the canvas part as its safe area.
struct CanvasPlacement {
    RectF rect;
    RectF safe;  // where its children are laid out (see RectTransform)
    Vec2 pivotLocal;   // the pivot point in the layout space
    Vec2 pivotCanvas;  // the pivot point on the canvas
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise

    // The whole screen (Screen()), with the reference canvas centred in it as large as fits
    // as its safe area.
    static CanvasPlacement Root();

    Vec2 ToCanvas(Vec2 local) const { return pivotCanvas + (local - pivotLocal).Scaled(scale).Rotated(rotation); }
    Vec2 ToLocal(Vec2 canvas) const;
    // Hit test of a canvas point against the rectangle, turned and scaled.
    // A rectangle scaled to nothing holds no point.
    bool Contains(Vec2 canvasPoint) const {
        return scale.x != 0.0f && scale.y != 0.0f && rect.Contains(ToLocal(canvasPoint));
    }
    // The axis-aligned canvas rectangle around it.
    RectF CanvasBounds() const;
    Vec2 CanvasCenter() const { return ToCanvas({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}); }
    // A rectangle of the layout space as drawn through context.
    TargetQuad Quad(const RectF& local, const DrawContext& context) const;
    TargetQuad Quad(const DrawContext& context) const { return Quad(rect, context); }
};

}  // namespace korvane
