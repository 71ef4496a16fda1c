#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/physics/physics_math.h"

class b2Body;

namespace korvane {

class Collider2D;
class JsonReader;

// A dynamic Box2D body on its object; the colliders on this object and below it (down to
// another Rigidbody2D) are its fixtures. Physics owns the object's placement: when the
// object's world position or rotation was changed from outside, the body is teleported
// there before the next step, and after each step the object takes the body's. Its mass
// sits at the object's position, so it turns about that point, as the object does.
//
// Template fields: "gravityScale" (default 1), "simulated" (default true), "density"
// (mass per square unit of its colliders, default 1). A placement, velocity, turn rate or
// gravity scale beyond the limits of physics_math.h is refused (logged once): the body stays
// where it was, and the object takes its place after the step.
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);

    // Read when a collider attaches to this body.
    float density = 1.0f;

    // World units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise. The step turns the body as it moves it: cheaper
    // than turning the object, which teleports the body before the step.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Off: the body stays where it is, keeps its velocity for later and touches nothing.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    // Before the step: teleports the body to its object if the object was moved.
    void PushPlacement();
    // The step of a body that touches nothing solid: Box2D's own arithmetic, without its
    // solver (see PhysicsWorld::Step).
    void Advance(float deltaTime, Vec2 gravity);
    // After the step: the object takes the body's placement.
    void PullPlacement();
    void RefreshMass();
    void RefreshEnabled();

    float gravityScale_ = 1.0f;
    bool simulated_ = true;
    Vec2 velocity_;  // until the body exists
    float angularVelocity_ = 0.0f;  // degrees per second, until the body exists
    bool live_ = false;  // between OnEnable and OnDisable
    bool reported_ = false;  // a placement or motion beyond the limits was logged
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // its shapes, in attaching order
    BodyPose pose_;  // the object's placement after the last step
    bool placedFromOutside_ = false;  // the object was moved since the last step
};

}  // namespace korvane
