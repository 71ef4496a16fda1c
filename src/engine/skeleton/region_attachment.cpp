/*
 * Places a rectangle centred on the origin into bone space through the attachment's own scale,
 * turn and offset, so its centre lands on (x, y).
 */
#include "engine/skeleton/region_attachment.h"

#include "engine/skeleton/affine.h"

namespace korvane {

std::array<Vec2, 4> RegionAttachment::Corners(float w, float h) const {
    const Affine place = Affine::FromParts({x, y}, rotation, {scaleX, scaleY});
    const float hw = w * 0.5f, hh = h * 0.5f;
    return {place.Apply({-hw, -hh}), place.Apply({-hw, hh}), place.Apply({hw, hh}), place.Apply({hw, -hh})};
}

}  // namespace korvane
