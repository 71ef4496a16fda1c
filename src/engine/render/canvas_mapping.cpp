/*
 * Computes the scale and origin that centre the canvas in a target.
 */
#include "engine/render/canvas_mapping.h"

#include <algorithm>

namespace korvane {

CanvasMapping MapCanvas(int targetWidth, int targetHeight) {
    const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
    CanvasMapping mapping;
    // For 1280x1024 the smaller ratio is 0.667, leaving bars of 152 pixels above and below. The
    // floor keeps ToCanvas from dividing by zero.
    mapping.scale = std::max(std::min(w / kCanvasWidth, h / kCanvasHeight), 1e-6f);
    const float barX = (w - kCanvasWidth * mapping.scale) * 0.5f;
    const float barY = (h - kCanvasHeight * mapping.scale) * 0.5f;
    mapping.origin = {barX, h - barY};
    return mapping;
}

}  // namespace korvane
