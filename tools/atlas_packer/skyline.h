#pragma once

#include <optional>
#include <vector>

namespace atlas {

struct Size {
    int w = 0;
    int h = 0;
};

struct Spot {
    int x = 0;
    int y = 0;
};

// Bottom-left skyline packing of boxes into a strip of the given width. Boxes go in the
// order given; returns one spot per box, or nothing when one is wider than the strip or
// the pile grows past maxHeight.
std::optional<std::vector<Spot>> PackSkyline(const std::vector<Size>& boxes, int width, int maxHeight);

// The height a packing reaches.
int PackedHeight(const std::vector<Size>& boxes, const std::vector<Spot>& spots);

}  // namespace atlas
