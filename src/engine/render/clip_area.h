#pragma once

#include "engine/render/renderer.h"

namespace korvane {

// A component that limits drawing and touching of the objects below its own to a canvas
// rectangle (a scrolling list's viewport).
class ClipArea {
public:
    // The rectangle in canvas units, x, y its bottom-left corner; false for no limit.
    virtual bool ClipRect(RectF& canvasRect) const = 0;

protected:
    ~ClipArea() = default;
};

}  // namespace korvane
