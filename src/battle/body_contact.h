#pragma once

#include "data/enums.h"

namespace korvane {

class Collider2D;
class Unit;

// The soldier a collider belongs to: colliders tagged "Body" sit on a child of the unit.
// Null for any other collider.
Unit* UnitOfBody(const Collider2D& collider);

// Collider categories of the battle: a soldier's bodies are in the category of its side,
// and a projectile's mask leaves the other side out, so physics never tests
// an arrow against the soldiers of its own side it flies over. Every other collider keeps the
// default category, which both masks hold. Called before the colliders get their shapes.
void SetBodySide(Unit& unit);
void AimAtSide(Collider2D& projectile, Team target);

}  // namespace korvane
