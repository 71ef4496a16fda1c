#pragma once

#include <cmath>

#include "engine/vec2.h"

namespace korvane {

// A 2D affine map: (x, y) -> (a x + b y + tx, c x + d y + ty). Columns (a, c) and (b, d) are
// where the x and y axes go.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // Directions ignore the translation.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine operator*(const Affine& inner) const {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse map; identity when this one flattens the plane.
    constexpr Affine Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
    }
    constexpr bool operator==(const Affine&) const = default;

    // Scale, then rotate (degrees, counter-clockwise), then move.
    static Affine FromParts(Vec2 position, float degrees, Vec2 scale) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
    }
};

}  // namespace korvane
