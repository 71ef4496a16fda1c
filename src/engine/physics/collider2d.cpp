/*
 * Ties a collider to its shape, its Box2D body and its contacts while it is enabled. Enabling only
 * queues it; Attach later finds the owner, works out the fit and registers the collider, Follow
 * keeps shape and placement in step with the object, and Detach takes the registrations back. A
 * non-null shape_ marks the attached state, which Detach and Rebind test first. Anything newly
 * registered in Attach needs its counterpart in Detach.
 */
#include "engine/physics/collider2d.h"

#include <cmath>
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/physics/contact_receiver.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/world.h"

namespace korvane {

// Valid only for fixtures made in Attach, which stores the collider's address in the user data.
Collider2D& Collider2D::Of(b2Fixture& fixture) { return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }

void Collider2D::ReadCollider(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "isTrigger", isTrigger);
    std::int16_t readGroup = 0;  // Box2D keeps the group in 16 bits
    // Reading straight into the int would accept 40000, which the cast in Attach would turn into
    // -25536, a group whose members never touch.
    if (reader.Read(fields, "group", readGroup)) group = readGroup;
    ReadWithin(fields, "offset", kMaxPhysicsCoordinate, offset, reader);
}

void Collider2D::OnEnable() {
    live_ = true;
    queued_ = true;
    GetWorld().Physics().pending_.push_back(this);
}

void Collider2D::OnDisable() {
    live_ = false;
    if (queued_) {
        queued_ = false;
        // The queue holds raw pointers, so a disabled collider must leave it before it can be
        // destroyed.
        std::erase(GetWorld().Physics().pending_, this);
    }
    Detach();
}

bool Collider2D::HasReceiver(const GameObject& object) {
    for (const auto& component : object.Components())
        if (dynamic_cast<const ContactReceiver*>(component.get())) return true;
    return false;
}

void Collider2D::Attach() {
    PhysicsWorld& physics = GetWorld().Physics();
    // The owner comes first: FitNow measures from the body's object, which BodyObject takes from
    // rigidbody_.
    rigidbody_ = Object().GetComponentInParent<Rigidbody2D>();
    NoteFollowed();
    fit_ = FitNow();
    if (!rigidbody_) pose_ = BodyPose::Of(Object());
    // The object's own pose matters only without a Rigidbody2D. A refused collider keeps a null
    // shape_, so a later Detach has nothing to undo.
    if (!fit_.Usable() || (!rigidbody_ && !pose_.Usable())) {
        ReportBeyondLimits(Object(), "a collider's shape or placement", reported_);
        rigidbody_ = nullptr;
        return;
    }
    listens_ = HasReceiver(Object()) || (rigidbody_ && HasReceiver(rigidbody_->Object()));
    shape_ = NewShape();
    Fit(*shape_, fit_);
    filter_.groupIndex = static_cast<std::int16_t>(group);
    filter_.categoryBits = category;
    filter_.maskBits = mask;
    serial_ = physics.nextSerial_++;
    moved_ = true;
    if (rigidbody_) {
        body_ = rigidbody_->body_;
        rigidbody_->colliders_.push_back(this);
    } else if (!isTrigger) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = ToB2(pose_.position);
        def.angle = pose_.rotation * kRadiansPerDegree;
        def.fixedRotation = true;
        body_ = physics.CreateBody(def);
    }
    if (!isTrigger) {
        b2FixtureDef def;
        def.shape = shape_.get();
        def.filter = filter_;
        // A Rigidbody2D sums its own mass (Rigidbody2D::RefreshMass); its shapes weigh
        // nothing to Box2D.
        def.density = rigidbody_ ? 0.0f : 1.0f;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        fixture_ = body_->CreateFixture(&def);
        ++physics.solids_;
    }
    if (rigidbody_) rigidbody_->RefreshMass();
    Wake();
    physics.colliders_.push_back(this);
}

void Collider2D::Detach() {
    if (!shape_) return;
    PhysicsWorld& physics = GetWorld().Physics();
    std::erase(physics.colliders_, this);
    physics.contacts_.Remove(*this);
    if (fixture_) {
        --physics.solids_;
        // Only a shared body needs its fixture taken off; a body of the collider's own takes its
        // fixture along when destroyed below.
        if (rigidbody_) body_->DestroyFixture(fixture_);
    }
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
    } else if (body_) {
        physics.world_->DestroyBody(body_);
    }
    shape_.reset();
    // The collider has already left the body's list, so the mass is renewed without it; rigidbody_
    // must stay set until this call is done.
    if (rigidbody_) rigidbody_->RefreshMass();
    fixture_ = nullptr;
    body_ = nullptr;
    rigidbody_ = nullptr;
    listens_ = false;
}

// A collider without a shape is skipped, since Attach looks up the owner itself. One that changed
// owner drops its shape now and queues for a new one only while enabled.
void Collider2D::Rebind() {
    if (!shape_ || Object().GetComponentInParent<Rigidbody2D>() == rigidbody_) return;
    Detach();
    if (!live_) return;
    queued_ = true;
    GetWorld().Physics().pending_.push_back(this);
}

void Collider2D::Follow() {
    // Nothing it follows changed since the last step: body and shape stay as they are.
    if (Object().PlacementVersion() == followed_.version && offset == followed_.offset && Extent() == followed_.extent)
        return;
    // Noted before the checks, so a refused placement or shape is not tried again until something
    // changes.
    NoteFollowed();
    if (!rigidbody_) {
        const BodyPose pose = BodyPose::Of(Object());
        // An unusable pose is logged and the last usable one kept; the shape below is still
        // checked.
        if (pose != pose_ && !pose.Usable()) {
            ReportBeyondLimits(Object(), "a collider's placement", reported_);
        } else if (pose != pose_) {
            pose_ = pose;
            moved_ = true;
            if (body_) body_->SetTransform(ToB2(pose.position), pose.rotation * kRadiansPerDegree);
            Wake();
        }
    }
    const ShapeFit fit = FitNow();
    if (fit == fit_) return;
    if (!fit.Usable()) {
        ReportBeyondLimits(Object(), "a collider's shape", reported_);
        return;
    }
    fit_ = fit;
    Fit(*shape_, fit_);
    moved_ = true;
    if (rigidbody_) rigidbody_->RefreshMass();
    if (fixture_) {
        // CreateFixture cloned the shape, so the fixture's copy has to be refitted along with
        // shape_.
        Fit(*fixture_->GetShape(), fit_);
        // A transform update tells the broad phase the shape's new bounds.
        body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    }
    Wake();
}

void Collider2D::Wake() {
    if (body_) body_->SetAwake(true);
}

b2Transform Collider2D::Placement() const {
    if (body_) return body_->GetTransform();
    // A trigger without a Rigidbody2D has no body, so its last followed pose stands in.
    return {ToB2(pose_.position), b2Rot(pose_.rotation * kRadiansPerDegree)};
}

void Collider2D::NoteFollowed() { followed_ = {Object().PlacementVersion(), offset, Extent()}; }

const GameObject& Collider2D::BodyObject() const { return rigidbody_ ? rigidbody_->Object() : Object(); }

Collider2D::ShapeFit Collider2D::FitNow() const {
    // Walks up to the body's object through local placements rather than subtracting
    // world positions, so a moving body does not see its shapes change by rounding.
    const GameObject& own = Object();
    // Without a Rigidbody2D this is the object itself: neither loop runs, the turn stays 0 and the
    // pose carries the rotation.
    const GameObject* bodyObject = &BodyObject();
    float turn = 0.0f;  // this object's rotation relative to the body's
    for (const GameObject* o = &own; o != bodyObject && o->Parent(); o = o->Parent()) turn += o->transform.localRotation;

    const Vec2 scale = own.WorldScale();
    const Vec2 extent = Extent();
    ShapeFit fit;
    fit.angle = turn * kRadiansPerDegree;
    // A negative scale mirrors the offset but not the size: extent (1, 1) and offset (0.5, 0)
    // under scale (-2, 1) give size (2, 1) and centre (-1, 0).
    fit.size = {std::fabs(extent.x * scale.x), std::fabs(extent.y * scale.y)};
    fit.center = offset.Scaled(scale).Rotated(turn);
    for (const GameObject* o = &own; o != bodyObject && o->Parent(); o = o->Parent()) {
        // Each local position is turned by the rotations above it only. With this object at 30
        // degrees under a parent at 20 under the body, the offset turns by 50, this object's
        // position by 20 and the parent's by 0.
        turn -= o->transform.localRotation;
        fit.center += o->transform.localPosition.Scaled(o->Parent()->WorldScale()).Rotated(turn);
    }
    return fit;
}

}  // namespace korvane
