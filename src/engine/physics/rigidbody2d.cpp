#include "engine/physics/rigidbody2d.h"

#include <vector>

#include <box2d/box2d.h>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"

namespace korvane {

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentOf<Rigidbody2D>(other),
      density(other.density),
      gravityScale_(other.gravityScale_),
      simulated_(other.simulated_) {}

Vec2 Rigidbody2D::Velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!WithinPhysics(velocity, kMaxSpeed)) return ReportBeyondLimits(Object(), "a velocity", reported_);
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() / kRadiansPerDegree : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!WithinPhysics(degreesPerSecond, kMaxTurnRate)) return ReportBeyondLimits(Object(), "a turn rate", reported_);
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!WithinPhysics(scale, kMaxGravityScale)) return ReportBeyondLimits(Object(), "a gravity scale", reported_);
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    RefreshEnabled();
}

void Rigidbody2D::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.ReadWithin(fields, "gravityScale", -kMaxGravityScale, kMaxGravityScale, gravityScale_);
    reader.Read(fields, "simulated", simulated_);
    reader.ReadWithin(fields, "density", 0.0f, kMaxDensity, density);
}

void Rigidbody2D::Awake() {
    PhysicsWorld& physics = GetWorld().Physics();
    pose_ = BodyPose::Of(Object());
    b2BodyDef def;
    def.type = b2_dynamicBody;
    if (pose_.Usable()) {
        def.position = ToB2(pose_.position);
        def.angle = pose_.rotation * kRadiansPerDegree;
    } else {
        ReportBeyondLimits(Object(), "a body's placement", reported_);
    }
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kRadiansPerDegree;
    def.gravityScale = gravityScale_;
    def.enabled = false;  // until OnEnable
    body_ = physics.CreateBody(def);
    RefreshMass();

    // Colliders below that already follow their objects on bodies of their own join this one.
    std::vector<Collider2D*> colliders;
    Object().GetComponentsInChildren(colliders, true);
    for (Collider2D* collider : colliders) collider->Rebind();
}

void Rigidbody2D::OnEnable() {
    live_ = true;
    RefreshEnabled();
    GetWorld().Physics().rigidbodies_.push_back(this);
}

void Rigidbody2D::OnDisable() {
    live_ = false;
    RefreshEnabled();
    // Switched off, it stands wherever it is: the steps pass it by until it is on again.
    std::erase(GetWorld().Physics().rigidbodies_, this);
}

void Rigidbody2D::OnDestroy() {
    // Rebinding takes each collider off the list.
    for (const std::vector<Collider2D*> colliders = colliders_; Collider2D* collider : colliders) collider->Rebind();
    PhysicsWorld& physics = GetWorld().Physics();
    std::erase(physics.rigidbodies_, this);
    physics.world_->DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::PushPlacement() {
    const BodyPose pose = BodyPose::Of(Object());
    if (pose == pose_) return;
    placedFromOutside_ = true;
    if (!pose.Usable()) return ReportBeyondLimits(Object(), "a body's placement", reported_);
    pose_ = pose;
    body_->SetTransform(ToB2(pose.position), pose.rotation * kRadiansPerDegree);
    body_->SetAwake(true);
}

void Rigidbody2D::Advance(float deltaTime, Vec2 gravity) {
    if (!body_->IsEnabled() || !body_->IsAwake()) return;
    // b2Island::Solve for a body alone, to the same float operations (no force, torque or
    // damping is ever set, and the mass centre is the body's origin, see RefreshMass): the
    // same flights whether or not Box2D's world steps.
    const float h = deltaTime;
    const float mass = body_->GetMass();
    b2Vec2 v = body_->GetLinearVelocity();
    float w = body_->GetAngularVelocity();
    v += h * (1.0f / mass) * (body_->GetGravityScale() * mass * ToB2(gravity));
    const b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
    body_->SetTransform(body_->GetWorldCenter() + h * v, body_->GetAngle() + h * w);
    body_->SetLinearVelocity(v);
    body_->SetAngularVelocity(w);
}

void Rigidbody2D::PullPlacement() {
    // A body that did not run stands where its object put it, unless that was refused.
    if (!body_->IsEnabled() && !placedFromOutside_) return;
    placedFromOutside_ = false;
    GameObject& object = Object();
    object.SetWorldPosition(FromB2(body_->GetPosition()));
    const float parentRotation = object.Parent() ? object.Parent()->WorldRotation() : 0.0f;
    object.SetLocalRotation(body_->GetAngle() / kRadiansPerDegree - parentRotation);
    pose_ = BodyPose::Of(object);
}

void Rigidbody2D::RefreshMass() {
    // The mass sits at the object's position, whatever the shapes' offsets: the body turns
    // about the point its object turns about, so a turn never shifts the object. The
    // inertia is the shapes' about that point, never below zero however far they lie.
    const float shapeDensity = density >= 0.0f && density <= kMaxDensity ? density : 1.0f;
    if (shapeDensity != density) ReportBeyondLimits(Object(), "a body's density", reported_);
    b2MassData sum;
    sum.mass = 0.0f;
    sum.center.SetZero();
    sum.I = 0.0f;
    // Newest shape first, as Box2D lists fixtures.
    for (auto collider = colliders_.rbegin(); collider != colliders_.rend(); ++collider) {
        b2MassData shape;
        (*collider)->shape_->ComputeMass(&shape, shapeDensity);
        sum.mass += shape.mass;
        sum.I += shape.I;
    }
    // A body without mass would ignore gravity; one with no massive collider weighs one unit.
    if (!(sum.mass > 0.0f)) {
        sum.mass = 1.0f;
        sum.I = 0.0f;
    }
    body_->SetMassData(&sum);
}

void Rigidbody2D::RefreshEnabled() {
    if (body_) body_->SetEnabled(live_ && simulated_);
}

}  // namespace korvane
