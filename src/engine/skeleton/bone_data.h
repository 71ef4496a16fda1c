#pragma once

#include <string>

namespace korvane {

// A bone of the setup pose: placement relative to its parent (degrees counter-clockwise,
// units). Parents come before their children, so index order is update order.
struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index, -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;  // along the bone's x axis; for tools and effects, not drawn
};

}  // namespace korvane
