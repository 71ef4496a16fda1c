/*
 * Times physics steps over two standing armies of trigger boxes, with or without swaying soldiers
 * and flying arrows, and over an empty world for comparison. Battlefield builds the objects in a
 * World and takes one step before timing starts; the benchmark then moves soldiers, relaunches
 * arrows and steps the physics, in that order. HitCounter components add trigger entries to one
 * counter owned by the benchmark function, which must outlive the field.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fixed_stepper.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/contact_receiver.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/world.h"

namespace korvane {
namespace {

constexpr float kStep = FixedStepper::kStepSeconds;
constexpr int kSoldiers = 120;
constexpr int kArrows = 10;
const Vec2 kArrowStart{-8.0f, 1.0f};
const Vec2 kArrowVelocity{9.0f, 4.0f};

class HitCounter : public ComponentOf<HitCounter>, public ContactReceiver {
public:
    // The count is shared by all the counters of a field and not owned here.
    explicit HitCounter(std::int64_t* hits) : hits_(hits) {}
    void OnTriggerEnter2D(Collider2D&) override { ++*hits_; }

private:
    std::int64_t* hits_;
};

// Two armies of soldiers, each with a trigger "Body" box that follows it, the right army
// flipped to face left; arrows are dynamic trigger bodies arcing over both. The hits are
// heard by the soldiers or, as in the game, by the arrows alone.
class Battlefield {
public:
    Battlefield(int arrows, bool soldiersHear, std::int64_t* hits) {
        for (int i = 0; i < kSoldiers; ++i) {
            const bool right = i >= kSoldiers / 2;
            // Soldiers 0 to 59 stand left and 60 to 119 right; slot starts again at 0 for the
            // right army, so the two mirror each other.
            const int slot = i % (kSoldiers / 2);
            GameObject& soldier = world_.CreateObject("Soldier" + std::to_string(i));
            // Ten columns by six rows a side: slot 23 has column 3 * 0.8 + 1 = 3.4 and height 2 *
            // 0.9 - 2.5 = -0.7.
            const float column = static_cast<float>(slot % 10) * 0.8f + 1.0f;
            soldier.SetLocalPosition({right ? column : -column, static_cast<float>(slot / 10) * 0.9f - 2.5f});
            soldier.SetLocalScale({right ? -1.0f : 1.0f, 1.0f});
            GameObject& body = soldier.CreateChild("Body");
            body.SetTag("Body");
            auto& box = body.AddComponent<BoxCollider2D>(Vec2{0.5f, 1.0f});
            box.offset = {0.1f, 0.5f};
            box.isTrigger = true;
            if (soldiersHear) body.AddComponent<HitCounter>(hits);
            soldiers_.push_back(&soldier);
        }
        for (int i = 0; i < arrows; ++i) {
            GameObject& arrow = world_.CreateObject("Arrow" + std::to_string(i));
            // Arrows start 1.6 apart, the tenth at x = -8 + 14.4 = 6.4.
            arrow.SetLocalPosition(kArrowStart + Vec2{1.6f * static_cast<float>(i), 0.0f});
            auto& rigidbody = arrow.AddComponent<Rigidbody2D>();
            rigidbody.SetVelocity(kArrowVelocity);
            arrow.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.1f}).isTrigger = true;
            if (!soldiersHear) arrow.AddComponent<HitCounter>(hits);
            arrows_.push_back(&rigidbody);
        }
        world_.Physics().Step(kStep);  // attaches every collider
    }

    // Every soldier sways by a little.
    void MoveSoldiers() {
        // The sign flips on each call, so soldiers go 0.01 left, then 0.01 right, and do not drift
        // away however many steps are run.
        sway_ = -sway_;
        for (GameObject* soldier : soldiers_)
            soldier->SetLocalPosition({soldier->transform.localPosition.x + sway_, soldier->transform.localPosition.y});
    }
    // Arrows that flew off start again from the left.
    void RelaunchArrows() {
        for (Rigidbody2D* arrow : arrows_) {
            // The height alone decides; an arrow still above -6 flies on, however far sideways it
            // is.
            if (arrow->Object().WorldPosition().y > -6.0f) continue;
            arrow->Object().SetLocalPosition(kArrowStart);
            // The velocity is set again too, as the arrow would otherwise keep the one it fell
            // with.
            arrow->SetVelocity(kArrowVelocity);
        }
    }
    PhysicsWorld& Physics() { return world_.Physics(); }

private:
    World world_;
    std::vector<GameObject*> soldiers_;
    std::vector<Rigidbody2D*> arrows_;
    float sway_ = 0.01f;
};

void BM_PhysicsStep(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    std::int64_t hits = 0;
    Battlefield field(static_cast<int>(state.range(1)), state.range(2) != 0, &hits);
    // Drops hits from the step inside the constructor, so the average covers the timed steps only.
    hits = 0;
    for (auto _ : state) {
        if (moving) field.MoveSoldiers();
        field.RelaunchArrows();
        field.Physics().Step(kStep);
    }
    // Divided by the iterations; the name stays the same when the arrows are the ones counting.
    state.counters["soldier hits/step"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
// The last two rows differ only in who hears the hits, so comparing them shows the cost of that
// choice.
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"moved", "arrows", "soldiers_hear"})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Args({0, kArrows, 1})
    ->Args({1, kArrows, 1})
    ->Args({1, kArrows, 0})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PhysicsStepWithNoBodies(benchmark::State& state) {
    World world;
    for (auto _ : state) world.Physics().Step(kStep);
}
BENCHMARK(BM_PhysicsStepWithNoBodies);

}  // namespace
}  // namespace korvane
