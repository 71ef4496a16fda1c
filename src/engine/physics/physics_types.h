#pragma once

namespace korvane {

// Lets template files name "Rigidbody2D", "BoxCollider2D" and "CircleCollider2D"
// (docs/physics.md).
void RegisterPhysicsTypes();

}  // namespace korvane
