#pragma once

#include <memory>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/object_ref.h"
#include "engine/vec2.h"

class b2World;
struct b2BodyDef;
struct b2Vec2;

namespace korvane {

class Collider2D;
class Rigidbody2D;

// The Box2D world of a World, stepped once per logic step after the component updates.
//
// A step: colliders enabled since the last step get their fixtures; bodies whose objects
// were moved from outside are teleported there, and colliders whose placement or scale
// changed are refitted; Box2D steps (8 velocity, 3 position iterations); each Rigidbody2D
// object takes its body's position and rotation; then the contacts that began are
// delivered (see ContactReceiver). With no body the step does nothing.
//
// Contact delivery: a contact is reported when two colliders begin touching and at least
// one is a trigger. Contacts are queued during the Box2D step and delivered after it, in
// the order Box2D found them, each to both sides. Every contact of the step is delivered,
// even when a receiver disables a collider (its own or the other) while handling an
// earlier one; a contact is skipped only when either collider's object is gone or
// destroyed. A disabled collider has no fixture, so later steps report nothing for it;
// enabled again, it reports what it overlaps at the next step.
class PhysicsWorld : private b2ContactListener, private b2ContactFilter {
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
    void BeginContact(b2Contact* contact) override;

    // A body for a collider or a rigidbody. A world left empty is made anew first, so
    // what happened in it before (Box2D numbers its shapes by history and finds contacts
    // in that order) cannot change the next scene: the same seed plays the same battle.
    b2Body* CreateBody(const b2BodyDef& def);
    void MakeWorld(b2Vec2 gravity);

    std::unique_ptr<b2World> world_;
    bool used_ = false;  // bodies were made since the world was last made
    std::vector<Rigidbody2D*> rigidbodies_;  // enabled, in enabling order
    std::vector<Collider2D*> colliders_;     // with a fixture, in attaching order
    std::vector<Collider2D*> pending_;       // enabled, waiting for the next step
    std::vector<Contact> begun_;
};

}  // namespace korvane
