#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace korvane {

// A picture cut from an atlas texture.
struct Sprite {
    std::string name;   // "ui/button-green"
    TextureId texture = 0;
    RectF rect;         // pixels in the texture
    // Nine-slice borders in pixels: left, top, right, bottom; all 0 for a plain picture.
    float borderLeft = 0.0f, borderTop = 0.0f, borderRight = 0.0f, borderBottom = 0.0f;
    Vec2 pivot{0.5f, 0.5f};          // 0..1 from the picture's bottom-left
    float pixelsPerUnit = 100.0f;    // for world sprites

    bool Sliced() const { return borderLeft + borderTop + borderRight + borderBottom > 0.0f; }
};

}  // namespace korvane
