#pragma once

#include <vector>

#include "engine/render/sprite.h"

namespace korvane {

// One of up to nine pieces of a sliced sprite: a piece of the texture and where it goes.
struct SlicePart {
    RectF source;
    RectF dest;
};

// Cuts a bordered sprite drawn into dest (target pixels, top-left, y down): corners keep
// their size times borderScale (shrunk together when dest is too small for them), edges
// stretch one way, the centre both. Edges are rounded to whole pixels so pieces meet;
// empty pieces are left out.
std::vector<SlicePart> NineSlice(const Sprite& sprite, const RectF& dest, Vec2 borderScale);

}  // namespace korvane
