#pragma once

namespace korvane {

// A component whose object's rectangle takes touches when IsRaycastTarget says so.
class RaycastTarget {
public:
    virtual bool IsRaycastTarget() const = 0;

protected:
    ~RaycastTarget() = default;
};

}  // namespace korvane
