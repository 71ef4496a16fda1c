#pragma once

namespace korvane {

class Collider2D;
class Unit;

// The soldier a collider belongs to: colliders tagged "Body" sit on a child of the unit.
// Null for any other collider.
Unit* UnitOfBody(const Collider2D& collider);

}  // namespace korvane
