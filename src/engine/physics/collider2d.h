#pragma once

#include <cstdint>
#include <memory>

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>
#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/physics/physics_math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace korvane {

class JsonReader;
class Rigidbody2D;

// A shape on its object, scaled by the object's world scale (a negative scale mirrors the
// offset). It belongs to the Rigidbody2D on its object or nearest parent, found when the
// collider is enabled. With none, it follows the object: a solid one on a kinematic body of
// its own (an obstacle that nothing pushes), a trigger on no body at all. Colliders of one
// object without a Rigidbody2D never touch each other.
//
// Triggers never reach Box2D's world: PhysicsWorld finds their contacts itself
// (TriggerContacts). Solid colliders are Box2D fixtures as well.
//
// A collider listens when a ContactReceiver sits on its object or its body's (looked up
// when it gets its shape). Only contacts with a listening side are looked for, so a crowd
// of silent triggers (soldiers' bodies) costs nothing but following their objects.
//
// Enabled, it gets its shape at the next physics step; disabled, it loses it at once.
// isTrigger and the size fields are read when the shape is made; offset and the
// object's placement are followed every step.
//
// Template fields: "isTrigger" (default false), "offset" ([x, y] local units), "group".
class Collider2D : public Component {
public:
    // A trigger reports contacts and pushes nothing.
    bool isTrigger = false;
    Vec2 offset;
    // Colliders sharing a negative group never touch each other (a crowd of soldiers'
    // bodies); 0 touches everything. Read when the fixture is made.
    int group = 0;
    // Bits: two colliders outside a shared group touch only when each one's mask holds a
    // bit of the other's category. Read when the fixture is made.
    std::uint16_t category = 0x0001;
    std::uint16_t mask = 0xFFFF;

    // Null while the collider has no shape or follows its object without a Rigidbody2D.
    Rigidbody2D* AttachedRigidbody() const { return rigidbody_; }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other)
        : Component(other),
          isTrigger(other.isTrigger),
          offset(other.offset),
          group(other.group),
          category(other.category),
          mask(other.mask) {}

    // The shape's placement in its body's frame: centre, turn in radians, scaled extent.
    struct ShapeFit {
        Vec2 center;
        float angle = 0.0f;
        Vec2 size;
        bool operator==(const ShapeFit&) const = default;
        bool Usable() const {
            return WithinPhysics(center, kMaxPhysicsCoordinate) && WithinPhysics(size, kMaxShapeExtent) &&
                   std::isfinite(angle);
        }
    };
    // Box: width and height; circle: the radius both ways.
    virtual Vec2 Extent() const = 0;
    virtual std::unique_ptr<b2Shape> NewShape() const = 0;
    // Writes the fit into a shape made by NewShape.
    virtual void Fit(b2Shape& shape, const ShapeFit& fit) const = 0;

    void ReadCollider(const nlohmann::json& fields, JsonReader& reader);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class TriggerContacts;

    static Collider2D& Of(b2Fixture& fixture);

    void Attach();
    void Detach();
    // Attaches again if the owner changed (a Rigidbody2D woke above it or went away).
    void Rebind();
    // Before the step: moves its own body to the object, refits a changed shape.
    void Follow();
    void NoteFollowed();
    // After a move or a refit: wakes the Box2D body it is on, if any.
    void Wake();
    const GameObject& BodyObject() const;
    ShapeFit FitNow() const;
    // Where its shape stands in the world: its body's placement.
    b2Transform Placement() const;

    static bool HasReceiver(const GameObject& object);

    bool live_ = false;    // between OnEnable and OnDisable
    bool listens_ = false; // a ContactReceiver sits on its object or its body's, when attached
    bool queued_ = false;  // waiting for its shape
    bool reported_ = false;  // a shape or placement beyond the limits was logged
    bool moved_ = false;  // its shape or placement changed since TriggerContacts placed it
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;  // its Rigidbody2D's, a solid one's own, or none
    b2Fixture* fixture_ = nullptr;  // solid colliders only
    std::unique_ptr<b2Shape> shape_;  // in its body's frame; null while detached
    b2Filter filter_;  // group, category and mask, as read when the shape was made
    BodyPose pose_;  // of its object, as last followed (without a Rigidbody2D)
    ShapeFit fit_;
    // What the body and the shape were last fitted to.
    struct Followed {
        std::uint32_t version = 0;  // of the object's placement
        Vec2 offset;
        Vec2 extent;
    } followed_;
    // Set by TriggerContacts: whether it is placed, the shape's place in its tree (silent
    // colliders only), the transform it was placed with and its bounds there; the attach
    // number orders contacts (earlier attached first).
    bool standing_ = false;
    int proxy_ = -1;
    b2Transform placed_;
    b2AABB bounds_;
    std::uint32_t serial_ = 0;
};

}  // namespace korvane
