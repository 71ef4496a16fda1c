#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

namespace korvane {

class Collider2D;

// Finds the contacts that began between colliders, at least one a trigger and one
// listening, without Box2D's world. Silent shapes sit in a tree of their bounds, which each
// listener searches; listeners (few, and mostly fast) stay out of it and meet each other in
// a sweep along x. Only shapes whose bounds come near go to Box2D's overlap test. Contacts
// come ordered by the colliders' attach numbers (the earlier attached side first), never by
// the tree's history.
class TriggerContacts {
public:
    using Pair = std::pair<Collider2D*, Collider2D*>;

    // Puts a collider's shape where it stands now; away while it cannot touch anything
    // (its Rigidbody2D switched off).
    void Place(Collider2D& collider);
    void Remove(Collider2D& collider);

    // The pairs of placed colliders that touch now and did not at the last call.
    void FindBegun(const std::vector<Collider2D*>& colliders, std::vector<Pair>& begun);

    bool QueryCallback(int proxy);

private:
    struct Touch {
        std::uint64_t key;  // the two attach numbers, lower first
        Pair pair;
        bool operator<(const Touch& other) const { return key < other.key; }
    };

    static bool MayTouch(const Collider2D& a, const Collider2D& b);
    // Records the pair if the shapes overlap; reach is a's bounds grown by the margin.
    void Test(Collider2D& a, Collider2D& b, const b2AABB& reach);

    b2DynamicTree tree_;
    Collider2D* querying_ = nullptr;
    b2AABB reach_;
    std::vector<Collider2D*> listeners_;  // placed, at this call
    std::vector<Touch> touching_;   // at the last call, by key
    std::vector<Touch> found_;      // at this call
};

}  // namespace korvane
