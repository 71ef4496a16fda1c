#pragma once

#include "engine/physics/collider2d.h"

namespace korvane {

// A circle centred on the offset; under an uneven scale its radius follows the larger axis.
//
// Template fields: those of Collider2D, plus "radius" (local units, default 0.5).
class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float circleRadius) : radius(circleRadius) {}

    float radius = 0.5f;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    Vec2 Extent() const override { return {radius, radius}; }
    std::unique_ptr<b2Shape> NewShape() const override;
    void Fit(b2Shape& shape, const ShapeFit& fit) const override;
};

}  // namespace korvane
