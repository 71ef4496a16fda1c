/*
 * Cuts the sprite and the destination at four matching positions along each axis and pairs the
 * cells between them row by row. Border scale affects only the destination cuts; the source cuts
 * use the sprite's own border sizes.
 */
#include "engine/ui/nine_slice.h"

#include <cmath>

namespace korvane {
namespace {

// Shrinks two borders together when they would overlap in length.
void Fit(float& low, float& high, float length) {
    const float sum = low + high;
    // Borders of 30 and 10 in a length of 20 become 15 and 5, keeping their ratio. The second test
    // keeps a zero sum out of the division.
    if (sum > length && sum > 0.0f) {
        const float factor = length / sum;
        low *= factor;
        high *= factor;
    }
}

}  // namespace

std::vector<SlicePart> NineSlice(const Sprite& sprite, const RectF& dest, Vec2 borderScale) {
    float left = sprite.borderLeft * borderScale.x, right = sprite.borderRight * borderScale.x;
    float top = sprite.borderTop * borderScale.y, bottom = sprite.borderBottom * borderScale.y;
    Fit(left, right, dest.w);
    Fit(top, bottom, dest.h);
    const RectF& s = sprite.rect;
    const float sx[4] = {s.x, s.x + sprite.borderLeft, s.x + s.w - sprite.borderRight, s.x + s.w};
    const float sy[4] = {s.y, s.y + sprite.borderTop, s.y + s.h - sprite.borderBottom, s.y + s.h};
    // Neighbouring cells share one rounded cut, so rounding opens no gap or overlap between them.
    const float dx[4] = {std::round(dest.x), std::round(dest.x + left), std::round(dest.x + dest.w - right),
                         std::round(dest.x + dest.w)};
    const float dy[4] = {std::round(dest.y), std::round(dest.y + top), std::round(dest.y + dest.h - bottom),
                         std::round(dest.y + dest.h)};
    std::vector<SlicePart> parts;
    parts.reserve(9);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const RectF source{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
            const RectF to{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            // A zero border gives a cell without area. Skipping it means a part's index does not
            // tell its row or column.
            if (source.w <= 0.0f || source.h <= 0.0f || to.w <= 0.0f || to.h <= 0.0f) continue;
            parts.push_back({source, to});
        }
    return parts;
}

}  // namespace korvane
