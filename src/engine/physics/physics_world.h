#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/physics/trigger_contacts.h"

#include "engine/object_ref.h"
#include "engine/vec2.h"

class b2World;
struct b2BodyDef;
struct b2Vec2;

namespace korvane {

class Collider2D;
class Rigidbody2D;

// The physics of a World, stepped once per logic step after the component updates.
//
// A step: colliders enabled since the last step get their shapes; bodies whose objects
// were moved from outside are teleported there, and colliders whose placement or scale
// changed are refitted; the contacts that begin at these placements are found; the bodies
// move (Box2D's world steps, 8 velocity and 3 position iterations, while any solid collider
// is there; otherwise each body moves by Box2D's arithmetic for a body alone, never
// falling asleep); each Rigidbody2D object takes its body's position and rotation; then
// the contacts found are delivered (see ContactReceiver). With no body the step does nothing.
//
// Contact delivery: a contact is reported when two colliders begin touching, at least one
// is a trigger and at least one listens. The contacts of a step are delivered after it,
// ordered by the colliders' attach order (the earlier attached pair first), each to both
// sides. Every contact of the step is delivered, even when a receiver disables a collider
// (its own or the other) while handling an earlier one; a contact is skipped only when
// either collider's object is gone or destroyed. A disabled collider has no shape, so later
// steps report nothing for it; enabled again, it reports what it overlaps at the next step.
class PhysicsWorld : private b2ContactFilter {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Units per second squared; (0, -9.81) by default.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    void Step(float deltaTime);

    // Box2D bodies: one per Rigidbody2D, one per collider with no Rigidbody2D above it.
    int BodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // One side of a contact: the collider, and the object of its Rigidbody2D when that is
    // another object (its receivers hear the contact too).
    struct Side {
        ComponentRef<Collider2D> collider;
        ObjectRef bodyObject;
    };
    struct Contact {
        Side a;
        Side b;
    };

    void AttachPending();
    // Whether a step can change anything: a body that moves, or a collider whose contacts
    // someone hears. Soldiers standing about alone cost no step.
    bool Busy() const;
    void Deliver(const Side& receiving, const Side& other);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    static Side SideOf(Collider2D& collider);

    // A body for a solid collider or a rigidbody. A world left empty is made anew first, so
    // what happened in it before (Box2D numbers its shapes by history and solves contacts
    // in that order) cannot change the next scene: the same seed plays the same battle.
    b2Body* CreateBody(const b2BodyDef& def);
    void MakeWorld(b2Vec2 gravity);

    std::unique_ptr<b2World> world_;
    bool used_ = false;  // bodies were made since the world was last made
    std::vector<Rigidbody2D*> rigidbodies_;  // enabled, in enabling order
    std::vector<Collider2D*> colliders_;     // with a shape, in attaching order
    std::vector<Collider2D*> pending_;       // enabled, waiting for the next step
    int solids_ = 0;                         // colliders with a Box2D fixture
    std::uint32_t nextSerial_ = 0;           // the next attach number
    TriggerContacts contacts_;
    std::vector<TriggerContacts::Pair> begun_;
};

}  // namespace korvane
