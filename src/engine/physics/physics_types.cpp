/*
 * Registers the physics components with Templates, each under its class name; ContactReceiver,
 * being only an interface, has no entry here.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/templates.h"

namespace korvane {

void RegisterPhysicsTypes() {
    Templates::RegisterType<Rigidbody2D>("Rigidbody2D");
    Templates::RegisterType<BoxCollider2D>("BoxCollider2D");
    Templates::RegisterType<CircleCollider2D>("CircleCollider2D");
}

}  // namespace korvane
