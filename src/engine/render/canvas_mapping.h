#pragma once

#include "engine/render/renderer.h"

namespace korvane {

// The UI is laid out on a 1920x1080 reference canvas, y up.
inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;

// The canvas letterboxed into a target: as large as fits, centred.
struct CanvasMapping {
    float scale = 1.0f;  // target pixels per canvas unit
    Vec2 origin;         // target pixel of the canvas's bottom-left corner

    Vec2 ToTarget(Vec2 canvasPoint) const { return {origin.x + canvasPoint.x * scale, origin.y - canvasPoint.y * scale}; }
    Vec2 ToCanvas(Vec2 targetPixel) const {
        return {(targetPixel.x - origin.x) / scale, (origin.y - targetPixel.y) / scale};
    }
    // The canvas area in target pixels.
    RectF TargetRect() const { return {origin.x, origin.y - kCanvasHeight * scale, kCanvasWidth * scale, kCanvasHeight * scale}; }
    // A canvas rectangle (x, y its bottom-left corner) in target pixels.
    RectF ToTarget(const RectF& canvasRect) const {
        return {origin.x + canvasRect.x * scale, origin.y - (canvasRect.y + canvasRect.h) * scale, canvasRect.w * scale,
                canvasRect.h * scale};
    }
};

CanvasMapping MapCanvas(int targetWidth, int targetHeight);

}  // namespace korvane
