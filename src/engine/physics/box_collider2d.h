#pragma once

#include "engine/physics/collider2d.h"

namespace korvane {

// A rectangle centred on the offset, turned with its object.
//
// Template fields: those of Collider2D, plus "size" ([w, h] local units, default [1, 1]).
class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 boxSize) : size(boxSize) {}

    Vec2 size{1.0f, 1.0f};

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    Vec2 Extent() const override { return size; }
    std::unique_ptr<b2Shape> NewShape() const override;
    void Fit(b2Shape& shape, const ShapeFit& fit) const override;
};

}  // namespace korvane
