/*
 * Reads a circle's radius and writes its fit into a Box2D circle, whose centre and radius stay
 * unset until Fit runs.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/json_reader.h"

namespace korvane {

void CircleCollider2D::Read(const nlohmann::json& fields, JsonReader& reader) {
    ReadCollider(fields, reader);
    reader.ReadWithin(fields, "radius", 0.0f, kMaxShapeExtent, radius);
}

std::unique_ptr<b2Shape> CircleCollider2D::NewShape() const { return std::make_unique<b2CircleShape>(); }

void CircleCollider2D::Fit(b2Shape& shape, const ShapeFit& fit) const {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p = ToB2(fit.center);
    // Radius 0.5 under scale (2, 1) arrives as (1, 0.5) and gives 1.
    circle.m_radius = std::max(fit.size.x, fit.size.y);
}

}  // namespace korvane
