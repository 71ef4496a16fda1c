#include "engine/physics/trigger_contacts.h"

#include <algorithm>

#include <box2d/b2_collision.h>
#include <box2d/b2_shape.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace korvane {
namespace {

bool SamePlacement(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

}  // namespace

void TriggerContacts::Place(Collider2D& collider) {
    const bool canTouch = !collider.rigidbody_ || collider.body_->IsEnabled();
    if (!canTouch) return Remove(collider);
    // Without a Rigidbody2D a collider moves only when it follows its object anew.
    if (collider.proxy_ != b2_nullNode && !collider.moved_ &&
        (!collider.rigidbody_ || SamePlacement(collider.body_->GetTransform(), collider.placed_)))
        return;
    const b2Transform placement = collider.Placement();
    const b2Vec2 displacement = placement.p - collider.placed_.p;
    collider.placed_ = placement;
    collider.moved_ = false;
    b2AABB bounds;
    collider.shape_->ComputeAABB(&bounds, placement, 0);
    if (collider.proxy_ == b2_nullNode)
        collider.proxy_ = tree_.CreateProxy(bounds, &collider);
    else
        tree_.MoveProxy(collider.proxy_, bounds, displacement);
}

void TriggerContacts::Remove(Collider2D& collider) {
    if (collider.proxy_ == b2_nullNode) return;
    tree_.DestroyProxy(collider.proxy_);
    collider.proxy_ = b2_nullNode;
}

bool TriggerContacts::MayTouch(const Collider2D& a, const Collider2D& b) {
    if (!a.isTrigger && !b.isTrigger) return false;
    // Box2D's filter: a shared group decides alone, otherwise both masks must agree.
    const b2Filter& fa = a.filter_;
    const b2Filter& fb = b.filter_;
    if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) {
        if (fa.groupIndex < 0) return false;
    } else if ((fa.maskBits & fb.categoryBits) == 0 || (fa.categoryBits & fb.maskBits) == 0) {
        return false;
    }
    // Shapes of one body, or of one object without a body, are one shape.
    if (a.rigidbody_ || b.rigidbody_) return a.rigidbody_ != b.rigidbody_;
    return &a.Object() != &b.Object();
}

bool TriggerContacts::QueryCallback(int proxy) {
    Collider2D& other = *static_cast<Collider2D*>(tree_.GetUserData(proxy));
    Collider2D& self = *querying_;
    // Two listeners find each other: the earlier attached one keeps the pair.
    if (&other == &self || (other.listens_ && other.serial_ < self.serial_)) return true;
    if (!MayTouch(self, other)) return true;
    if (!b2TestOverlap(self.shape_.get(), 0, other.shape_.get(), 0, self.placed_, other.placed_)) return true;
    const bool selfFirst = self.serial_ < other.serial_;
    Collider2D& first = selfFirst ? self : other;
    Collider2D& second = selfFirst ? other : self;
    found_.push_back({(std::uint64_t{first.serial_} << 32) | second.serial_, {&first, &second}});
    return true;
}

void TriggerContacts::FindBegun(const std::vector<Collider2D*>& colliders, std::vector<Pair>& begun) {
    found_.clear();
    for (Collider2D* collider : colliders) {
        if (!collider->listens_ || collider->proxy_ == b2_nullNode) continue;
        querying_ = collider;
        tree_.Query(this, tree_.GetFatAABB(collider->proxy_));
    }
    querying_ = nullptr;
    std::sort(found_.begin(), found_.end());
    for (const Touch& touch : found_)
        if (!std::binary_search(touching_.begin(), touching_.end(), touch)) begun.push_back(touch.pair);
    std::swap(touching_, found_);
}

}  // namespace korvane
