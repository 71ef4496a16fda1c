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

Collider2D& Collider2D::Of(b2Fixture& fixture) { return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }

void Collider2D::ReadCollider(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "isTrigger", isTrigger);
    std::int16_t readGroup = 0;  // Box2D keeps the group in 16 bits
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
    rigidbody_ = Object().GetComponentInParent<Rigidbody2D>();
    NoteFollowed();
    fit_ = FitNow();
    if (!rigidbody_) pose_ = BodyPose::Of(Object());
    if (!fit_.Usable() || (!rigidbody_ && !pose_.Usable())) {
        ReportBeyondLimits(Object(), "a collider's shape or placement", reported_);
        rigidbody_ = nullptr;
        return;
    }
    listens_ = HasReceiver(Object()) || (rigidbody_ && HasReceiver(rigidbody_->Object()));
    if (rigidbody_) {
        body_ = rigidbody_->body_;
    } else {
        b2BodyDef def;
        // Box2D makes contacts only where one body is dynamic; nothing pushes a kinematic one.
        def.type = isTrigger ? b2_dynamicBody : b2_kinematicBody;
        def.position = ToB2(pose_.position);
        def.angle = pose_.rotation * kRadiansPerDegree;
        def.gravityScale = 0.0f;
        def.fixedRotation = true;
        // A trigger nobody hears sleeps for good, out of the solver's way (see Wake).
        dormant_ = isTrigger && !listens_;
        def.awake = !dormant_;
        body_ = physics.CreateBody(def);
    }
    const std::unique_ptr<b2Shape> shape = NewShape();
    Fit(*shape, fit_);
    b2FixtureDef def;
    def.shape = shape.get();
    def.isSensor = isTrigger;
    def.filter.groupIndex = static_cast<std::int16_t>(group);
    def.filter.categoryBits = category;
    def.filter.maskBits = mask;
    // A Rigidbody2D sums its own mass (Rigidbody2D::RefreshMass); its shapes weigh nothing
    // to Box2D.
    def.density = rigidbody_ ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixture_ = body_->CreateFixture(&def);
    if (rigidbody_) rigidbody_->RefreshMass();
    // Sleeping bodies make no contacts with each other.
    if (!dormant_) body_->SetAwake(true);
    physics.colliders_.push_back(this);
}

void Collider2D::Detach() {
    if (!fixture_) return;
    PhysicsWorld& physics = GetWorld().Physics();
    std::erase(physics.colliders_, this);
    if (rigidbody_) {
        body_->DestroyFixture(fixture_);
        rigidbody_->RefreshMass();
    } else {
        physics.world_->DestroyBody(body_);
    }
    fixture_ = nullptr;
    body_ = nullptr;
    rigidbody_ = nullptr;
    listens_ = false;
    dormant_ = false;
}

void Collider2D::Rebind() {
    if (!fixture_ || Object().GetComponentInParent<Rigidbody2D>() == rigidbody_) return;
    Detach();
    if (!live_) return;
    queued_ = true;
    GetWorld().Physics().pending_.push_back(this);
}

void Collider2D::Follow() {
    // Nothing it follows changed since the last step: body and shape stay as they are.
    if (Object().PlacementVersion() == followed_.version && offset == followed_.offset && Extent() == followed_.extent)
        return;
    NoteFollowed();
    if (!rigidbody_) {
        const BodyPose pose = BodyPose::Of(Object());
        if (pose != pose_ && !pose.Usable()) {
            ReportBeyondLimits(Object(), "a collider's placement", reported_);
        } else if (pose != pose_) {
            pose_ = pose;
            body_->SetTransform(ToB2(pose.position), pose.rotation * kRadiansPerDegree);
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
    Fit(*fixture_->GetShape(), fit_);
    if (rigidbody_) rigidbody_->RefreshMass();
    // A transform update tells the broad phase the shape's new bounds.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    Wake();
}

void Collider2D::Wake() {
    if (!dormant_) return body_->SetAwake(true);
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        b2Fixture* other = edge->contact->GetFixtureA();
        if (other->GetBody() == body_) other = edge->contact->GetFixtureB();
        if (!Of(*other).dormant_) edge->other->SetAwake(true);
    }
}

void Collider2D::NoteFollowed() { followed_ = {Object().PlacementVersion(), offset, Extent()}; }

const GameObject& Collider2D::BodyObject() const { return rigidbody_ ? rigidbody_->Object() : Object(); }

Collider2D::ShapeFit Collider2D::FitNow() const {
    // Walks up to the body's object through local placements rather than subtracting
    // world positions, so a moving body does not see its shapes change by rounding.
    const GameObject& own = Object();
    const GameObject* bodyObject = &BodyObject();
    float turn = 0.0f;  // this object's rotation relative to the body's
    for (const GameObject* o = &own; o != bodyObject && o->Parent(); o = o->Parent()) turn += o->transform.localRotation;

    const Vec2 scale = own.WorldScale();
    const Vec2 extent = Extent();
    ShapeFit fit;
    fit.angle = turn * kRadiansPerDegree;
    fit.size = {std::fabs(extent.x * scale.x), std::fabs(extent.y * scale.y)};
    fit.center = offset.Scaled(scale).Rotated(turn);
    for (const GameObject* o = &own; o != bodyObject && o->Parent(); o = o->Parent()) {
        turn -= o->transform.localRotation;
        fit.center += o->transform.localPosition.Scaled(o->Parent()->WorldScale()).Rotated(turn);
    }
    return fit;
}

}  // namespace korvane
