#pragma once

// A headless world for the physics tests, and a receiver that writes down its contacts.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/fixed_stepper.h"
#include "engine/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/contact_receiver.h"
#include "engine/world.h"
#include "probe.h"

namespace korvane::testing_support {

// Writes "receiver<other" (object names) for every contact; the hook runs afterwards.
class ContactLog : public ComponentOf<ContactLog>, public ContactReceiver {
public:
    explicit ContactLog(Journal* journal) : journal_(journal) {}

    std::function<void(ContactLog&, Collider2D&)> onContact;

    void OnTriggerEnter2D(Collider2D& other) override {
        journal_->push_back(Object().Name() + "<" + other.Object().Name());
        if (onContact) onContact(*this, other);
    }

private:
    Journal* journal_;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kDt = FixedStepper::kStepSeconds;

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) world.Step(kDt);
    }
    // A listening object at a place, with a circle collider.
    GameObject& Circle(const std::string& name, Vec2 at, float radius, bool isTrigger, GameObject* parent = nullptr) {
        GameObject& object = parent ? parent->CreateChild(name) : world.CreateObject(name);
        object.SetLocalPosition(at);
        object.AddComponent<CircleCollider2D>(radius).isTrigger = isTrigger;
        object.AddComponent<ContactLog>(&journal);
        return object;
    }

    Journal journal;  // outlives the world
    World world;
};

}  // namespace korvane::testing_support
