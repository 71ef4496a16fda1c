#pragma once

#include "engine/vec2.h"

namespace korvane {

// A component whose object's rectangle takes touches when IsRaycastTarget says so.
class RaycastTarget {
public:
    virtual bool IsRaycastTarget() const = 0;
    // Whether a touch at a canvas point inside the rectangle is taken; a target with a hole
    // lets touches through there.
    virtual bool TakesPoint(Vec2 /*canvasPoint*/) const { return true; }

protected:
    ~RaycastTarget() = default;
};

}  // namespace korvane
