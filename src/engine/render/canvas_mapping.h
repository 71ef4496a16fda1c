#pragma once

#include "engine/render/renderer.h"

namespace korvane {

// The UI is laid out on a 1920x1080 reference canvas, y up.
inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;

// The canvas placed in a target: as large as fits, centred. It is the safe area where the
// controls stay; what fills the screen (backgrounds, covers) reaches beyond it into the
// rest of the target.
struct CanvasMapping {
    float scale = 1.0f;  // target pixels per canvas unit
    Vec2 origin;         // target pixel of the canvas's bottom-left corner

    Vec2 ToTarget(Vec2 canvasPoint) const { return {origin.x + canvasPoint.x * scale, origin.y - canvasPoint.y * scale}; }
    Vec2 ToCanvas(Vec2 targetPixel) const {
        return {(targetPixel.x - origin.x) / scale, (origin.y - targetPixel.y) / scale};
    }
    // The canvas area in target pixels.
    RectF TargetRect() const { return {origin.x, origin.y - kCanvasHeight * scale, kCanvasWidth * scale, kCanvasHeight * scale}; }
    // The whole target in canvas units (x, y its bottom-left corner): the canvas and the
    // margins beside it or above and below it.
    RectF TargetInCanvas(int targetWidth, int targetHeight) const {
        const Vec2 low = ToCanvas({0.0f, static_cast<float>(targetHeight)});
        return {low.x, low.y, static_cast<float>(targetWidth) / scale, static_cast<float>(targetHeight) / scale};
    }
    // A canvas rectangle (x, y its bottom-left corner) in target pixels.
    RectF ToTarget(const RectF& canvasRect) const {
        return {origin.x + canvasRect.x * scale, origin.y - (canvasRect.y + canvasRect.h) * scale, canvasRect.w * scale,
                canvasRect.h * scale};
    }
};

CanvasMapping MapCanvas(int targetWidth, int targetHeight);

}  // namespace korvane
