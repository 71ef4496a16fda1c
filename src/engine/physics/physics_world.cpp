/*
 * Runs the physics step over raw pointers to bodies and colliders, then turns the contacts found
 * into calls on receivers. Step calls receivers last, since they may destroy objects or change the
 * lists its loops walk; Deliver therefore works from references it can check again. CreateBody may
 * replace the Box2D world, but only while that world holds no bodies.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_receiver.h"
#include "engine/physics/rigidbody2d.h"

namespace korvane {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool Present(const ComponentRef<Collider2D>& collider) { return collider && !collider->Object().IsDestroyed(); }

}  // namespace

PhysicsWorld::PhysicsWorld() { MakeWorld(b2Vec2(0.0f, -9.81f)); }

void PhysicsWorld::MakeWorld(b2Vec2 gravity) {
    world_ = std::make_unique<b2World>(gravity);
    // The filter is set on the world itself, so each new world needs it again for ShouldCollide to
    // be asked.
    world_->SetContactFilter(this);
    // Nothing in the game is fast or thin enough to tunnel through a step.
    world_->SetContinuousPhysics(false);
    used_ = false;
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) {
    // Replacing the world frees its bodies, hence the count of zero. Gravity is carried over, and
    // used_ spares a world that never held a body.
    if (used_ && world_->GetBodyCount() == 0) MakeWorld(world_->GetGravity());
    used_ = true;
    return world_->CreateBody(&def);
}

// Defined here because unique_ptr needs the complete b2World to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::Gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) { world_->SetGravity(ToB2(gravity)); }

int PhysicsWorld::BodyCount() const { return world_->GetBodyCount(); }

void PhysicsWorld::Step(float deltaTime) {
    // Goes before Busy, which looks only at colliders already attached.
    AttachPending();
    if (!Busy()) return;
    // Bodies move to their objects first, so that colliders on them are placed at the new
    // transforms.
    for (Rigidbody2D* rigidbody : rigidbodies_) rigidbody->PushPlacement();
    for (Collider2D* collider : colliders_) {
        collider->Follow();
        contacts_.Place(*collider);
    }
    // As Box2D does, contacts are found where the shapes stand before the bodies move.
    begun_.clear();
    contacts_.FindBegun(colliders_, begun_);
    if (solids_ > 0) {
        world_->Step(deltaTime, kVelocityIterations, kPositionIterations);
    } else {
        const Vec2 gravity = Gravity();
        for (Rigidbody2D* rigidbody : rigidbodies_) rigidbody->Advance(deltaTime, gravity);
    }
    for (Rigidbody2D* rigidbody : rigidbodies_) rigidbody->PullPlacement();

    // All sides are captured before the first delivery: begun_ holds raw pointers, which a
    // receiver could leave dangling.
    std::vector<Contact> begun;
    begun.reserve(begun_.size());
    for (const auto& [a, b] : begun_) begun.push_back({SideOf(*a), SideOf(*b)});
    for (const Contact& contact : begun) {
        Deliver(contact.a, contact.b);
        Deliver(contact.b, contact.a);
    }
}

bool PhysicsWorld::Busy() const {
    for (const Rigidbody2D* rigidbody : rigidbodies_)
        if (rigidbody->body_ && rigidbody->body_->IsEnabled()) return true;
    // A listening collider without a Rigidbody2D always counts; one with a Rigidbody2D counts only
    // while its body is enabled.
    for (const Collider2D* collider : colliders_)
        if (collider->listens_ && (!collider->rigidbody_ || collider->body_->IsEnabled())) return true;
    return false;
}

void PhysicsWorld::AttachPending() {
    for (Collider2D* collider : pending_) {
        collider->queued_ = false;
        collider->Attach();
    }
    pending_.clear();
}

void PhysicsWorld::Deliver(const Side& receiving, const Side& other) {
    if (!Present(receiving.collider) || !Present(other.collider)) return;
    // The collider's own object hears first. bodyObject is empty when the body sits on that same
    // object, so no receiver is called twice.
    for (const ObjectRef& target : {receiving.collider->Object().Ref(), receiving.bodyObject}) {
        // Index loop: a receiver may add components.
        for (std::size_t i = 0; target && i < target.Get()->Components().size(); ++i) {
            auto* receiver = dynamic_cast<ContactReceiver*>(target.Get()->Components()[i].get());
            if (!receiver) continue;
            // A receiver before this one may have destroyed either side.
            if (!Present(receiving.collider) || !Present(other.collider)) return;
            receiver->OnTriggerEnter2D(*other.collider.Get());
        }
    }
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Box2D's groups and masks decide first; the object check below can only refuse further pairs.
    if (!b2ContactFilter::ShouldCollide(fixtureA, fixtureB)) return false;
    const Collider2D& a = Collider2D::Of(*fixtureA);
    const Collider2D& b = Collider2D::Of(*fixtureB);
    // Colliders that follow one object on bodies of their own are one shape, as if on one body.
    return a.AttachedRigidbody() || b.AttachedRigidbody() || &a.Object() != &b.Object();
}

PhysicsWorld::Side PhysicsWorld::SideOf(Collider2D& collider) {
    const Rigidbody2D* rigidbody = collider.AttachedRigidbody();
    const bool bodyElsewhere = rigidbody && &rigidbody->Object() != &collider.Object();
    return Side{ComponentRef<Collider2D>(collider.Object().Ref(), &collider),
                bodyElsewhere ? rigidbody->Object().Ref() : ObjectRef()};
}

}  // namespace korvane
