#pragma once

namespace korvane {

class Collider2D;

// Implemented by components that react to triggers. When two colliders begin touching and
// at least one of them is a trigger, every component implementing this on each collider's
// object, and on the object of its Rigidbody2D, hears about the other collider. Calls come
// after the physics step, disabled receivers included; every contact found in the step is
// delivered even if a receiver disables a collider meanwhile (see PhysicsWorld).
class ContactReceiver {
public:
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;

protected:
    ~ContactReceiver() = default;
};

}  // namespace korvane
