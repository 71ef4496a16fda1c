#include "engine/physics/trigger_contacts.h"

#include <algorithm>

#include <box2d/b2_shape.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace korvane {
namespace {

// Bounds farther apart than this cannot hold overlapping shapes: far above the rounding of
// Box2D's overlap test anywhere within the physics limits.
constexpr float kReachMargin = b2_aabbExtension;

bool SamePlacement(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

b2AABB Reach(const b2AABB& bounds) {
    const b2Vec2 margin(kReachMargin, kReachMargin);
    return {bounds.lowerBound - margin, bounds.upperBound + margin};
}

}  // namespace

void TriggerContacts::Place(Collider2D& collider) {
    const bool canTouch = !collider.rigidbody_ || collider.body_->IsEnabled();
    if (!canTouch) return Remove(collider);
    // Without a Rigidbody2D a collider moves only when it follows its object anew.
    if (collider.standing_ && !collider.moved_ &&
        (!collider.rigidbody_ || SamePlacement(collider.body_->GetTransform(), collider.placed_)))
        return;
    const b2Transform placement = collider.Placement();
    const b2Vec2 displacement = placement.p - collider.placed_.p;
    collider.placed_ = placement;
    collider.moved_ = false;
    collider.standing_ = true;
    collider.shape_->ComputeAABB(&collider.bounds_, placement, 0);
    if (collider.listens_) return;
    if (collider.proxy_ == b2_nullNode)
        collider.proxy_ = tree_.CreateProxy(collider.bounds_, &collider);
    else
        tree_.MoveProxy(collider.proxy_, collider.bounds_, displacement);
}

void TriggerContacts::Remove(Collider2D& collider) {
    collider.standing_ = false;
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

void TriggerContacts::Test(Collider2D& a, Collider2D& b, const b2AABB& reach) {
    if (!b2TestOverlap(reach, b.bounds_) || !MayTouch(a, b)) return;
    if (!b2TestOverlap(a.shape_.get(), 0, b.shape_.get(), 0, a.placed_, b.placed_)) return;
    const bool aFirst = a.serial_ < b.serial_;
    Collider2D& first = aFirst ? a : b;
    Collider2D& second = aFirst ? b : a;
    found_.push_back({(std::uint64_t{first.serial_} << 32) | second.serial_, {&first, &second}});
}

bool TriggerContacts::QueryCallback(int proxy) {
    Test(*querying_, *static_cast<Collider2D*>(tree_.GetUserData(proxy)), reach_);
    return true;
}

void TriggerContacts::FindBegun(const std::vector<Collider2D*>& colliders, std::vector<Pair>& begun) {
    found_.clear();
    listeners_.clear();
    for (Collider2D* collider : colliders)
        if (collider->listens_ && collider->standing_) listeners_.push_back(collider);
    for (Collider2D* listener : listeners_) {
        querying_ = listener;
        reach_ = Reach(listener->bounds_);
        tree_.Query(this, reach_);
    }
    querying_ = nullptr;
    // Listeners by their left edges: each meets those whose left edge lies within its reach.
    std::sort(listeners_.begin(), listeners_.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->bounds_.lowerBound.x < b->bounds_.lowerBound.x;
    });
    for (auto a = listeners_.begin(); a != listeners_.end(); ++a) {
        const b2AABB reach = Reach((*a)->bounds_);
        for (auto b = a + 1; b != listeners_.end() && (*b)->bounds_.lowerBound.x <= reach.upperBound.x; ++b)
            Test(**a, **b, reach);
    }
    std::sort(found_.begin(), found_.end());
    for (const Touch& touch : found_)
        if (!std::binary_search(touching_.begin(), touching_.end(), touch)) begun.push_back(touch.pair);
    std::swap(touching_, found_);
}

}  // namespace korvane
