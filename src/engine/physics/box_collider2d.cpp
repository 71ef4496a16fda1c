/*
 * Reads a box's size and writes its fit into a Box2D polygon. NewShape leaves the polygon empty,
 * so Fit must run before the shape is used.
 */
#include "engine/physics/box_collider2d.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/physics_limits.h"

namespace korvane {

void BoxCollider2D::Read(const nlohmann::json& fields, JsonReader& reader) {
    ReadCollider(fields, reader);
    ReadWithin(fields, "size", kMaxShapeExtent, size, reader);
}

std::unique_ptr<b2Shape> BoxCollider2D::NewShape() const { return std::make_unique<b2PolygonShape>(); }

void BoxCollider2D::Fit(b2Shape& shape, const ShapeFit& fit) const {
    // Box2D needs some area; a box scaled to nothing keeps a sliver.
    const float halfWidth = std::max(fit.size.x * 0.5f, b2_linearSlop);
    const float halfHeight = std::max(fit.size.y * 0.5f, b2_linearSlop);
    // SetAsBox takes half sizes: a fitted size of 2 by 1 passes 1 and 0.5.
    static_cast<b2PolygonShape&>(shape).SetAsBox(halfWidth, halfHeight, ToB2(fit.center), fit.angle);
}

}  // namespace korvane
