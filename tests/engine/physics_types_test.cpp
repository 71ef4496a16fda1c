/*
 * Builds body and collider components from JSON templates and checks that good fields arrive,
 * missing or bad ones leave the default, and values Box2D cannot take are stopped before they
 * reach it. The template tests build under an inactive holder in the fixture's world, then copy
 * the result out with Instantiate when it has to be simulated. The last two tests skip JSON, set
 * values directly on components and step a world of their own. Refusals are judged by the captured
 * log, the rest by the state after stepping.
 */
#include "engine/physics/physics_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/templates.h"
#include "physics_fixture.h"

namespace korvane {
namespace {

using testing_support::PhysicsTest;

// The Rigidbody2D values all differ from the defaults (1, true, 1), so a field that was silently
// skipped would show up in the tests. Both child triggers cover the point (0, 0.6): the box spans
// y 0 to 1.2, and the circle's centre is about 1.17 away with a radius of 3.
constexpr const char* kArcher = R"({
  "name": "Archer",
  "components": [ { "type": "Rigidbody2D", "gravityScale": 0.5, "simulated": false, "density": 2 } ],
  "children": [
    { "name": "Body", "tag": "Body", "components": [
        { "type": "BoxCollider2D", "size": [0.6, 1.2], "offset": [0, 0.6], "isTrigger": true } ] },
    { "name": "Reach", "components": [ { "type": "CircleCollider2D", "radius": 3, "offset": [1, 0], "isTrigger": true } ] }
  ]
})";

class PhysicsTypesTest : public PhysicsTest {
protected:
    // The base fixture is constructed first, so its world already exists when the holder is
    // created. Types are registered here because every test that builds JSON refers to them by
    // name.
    PhysicsTypesTest() : holder(world.CreateObject("Holder")) {
        RegisterPhysicsTypes();
        holder.SetActive(false);
    }

    // Parses the text and hangs the built object under the holder. A wrong error count fails the
    // test without ending it, so the object is returned either way and the caller's checks still
    // run.
    GameObject& Build(const char* text, int expectedErrors = 0) {
        LogCapture log;
        JsonReader reader("archer.json");
        GameObject& root = Templates::Build(nlohmann::json::parse(text), holder, reader);
        EXPECT_EQ(reader.ErrorCount(), expectedErrors);
        return root;
    }

    GameObject& holder;
};

TEST_F(PhysicsTypesTest, TemplatesReadEveryField) {
    const GameObject& archer = Build(kArcher);
    const auto* body = archer.GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GravityScale(), 0.5f);
    EXPECT_FALSE(body->Simulated());
    EXPECT_EQ(body->density, 2.0f);

    const GameObject& hitBox = *archer.Find("Body");
    EXPECT_EQ(hitBox.Tag(), "Body");
    const auto* box = hitBox.GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vec2{0.6f, 1.2f}));
    EXPECT_EQ(box->offset, (Vec2{0.0f, 0.6f}));
    EXPECT_TRUE(box->isTrigger);

    const auto* reach = archer.Find("Reach")->GetComponent<CircleCollider2D>();
    ASSERT_NE(reach, nullptr);
    EXPECT_EQ(reach->radius, 3.0f);
    EXPECT_EQ(reach->offset, (Vec2{1.0f, 0.0f}));
    EXPECT_TRUE(reach->isTrigger);
}

TEST_F(PhysicsTypesTest, MissingFieldsKeepTheirDefaultsAndBadOnesAreLogged) {
    const GameObject& plain = Build(R"({"components": [
        {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "CircleCollider2D"}]})");
    EXPECT_EQ(plain.GetComponent<Rigidbody2D>()->GravityScale(), 1.0f);
    EXPECT_TRUE(plain.GetComponent<Rigidbody2D>()->Simulated());
    EXPECT_EQ(plain.GetComponent<Rigidbody2D>()->density, 1.0f);
    EXPECT_EQ(plain.GetComponent<BoxCollider2D>()->size, (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(plain.GetComponent<CircleCollider2D>()->radius, 0.5f);
    EXPECT_EQ(plain.GetComponent<CircleCollider2D>()->offset, (Vec2{0.0f, 0.0f}));
    EXPECT_FALSE(plain.GetComponent<CircleCollider2D>()->isTrigger);

    // One error per bad field: gravityScale, size (one number where two are needed), isTrigger,
    // radius and offset make five. The count also shows that reading goes on after the first
    // error.
    const GameObject& bad = Build(R"({"components": [
        {"type": "Rigidbody2D", "gravityScale": true}, {"type": "BoxCollider2D", "size": [1], "isTrigger": "yes"},
        {"type": "CircleCollider2D", "radius": "big", "offset": 2}]})",
                                  5);
    EXPECT_EQ(bad.GetComponent<Rigidbody2D>()->GravityScale(), 1.0f);
    EXPECT_EQ(bad.GetComponent<BoxCollider2D>()->size, (Vec2{1.0f, 1.0f}));
    EXPECT_FALSE(bad.GetComponent<BoxCollider2D>()->isTrigger);
    EXPECT_EQ(bad.GetComponent<CircleCollider2D>()->radius, 0.5f);
}

TEST_F(PhysicsTypesTest, ACopyOfATemplateKeepsItsSettingsAndSimulates) {
    // With no parent, the copy is outside the inactive holder and can take part in the simulation,
    // while the template stays where it was.
    GameObject& archer = Build(kArcher).Instantiate(nullptr);
    Circle("Target", {0.0f, 0.6f}, 0.2f, false);
    auto* body = archer.GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->GravityScale(), 0.5f);
    EXPECT_FALSE(body->Simulated());
    EXPECT_TRUE(archer.Find("Body")->GetComponent<BoxCollider2D>()->isTrigger);
    // The target already overlaps both triggers, yet ten steps with simulation off must bring
    // neither a fall nor a contact.
    Run(10);
    EXPECT_EQ(archer.WorldPosition(), (Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(journal.empty());

    body->SetSimulated(true);
    Run(1);
    EXPECT_LT(archer.WorldPosition().y, 0.0f);
    // One step yields a contact for each child collider. Their order is left open, since the test
    // does not depend on which shape is reported first.
    EXPECT_THAT(journal, ::testing::UnorderedElementsAre("Target<Body", "Target<Reach"));
}

// Fields Box2D cannot hold are refused at load, logged with the field; the object still
// gets its shape with the default, and the battle steps on.
TEST_F(PhysicsTypesTest, FieldsBeyondThePhysicsLimitsAreRefusedAtLoad) {
    // Each row spoils exactly one field and names it. The value -3.4e38 still fits in a float, so
    // it has to be refused by a limit and not by overflow. The group 70000 does not fit in 16
    // bits; cut down to them it would turn into 4464.
    const struct {
        const char* component;
        const char* field;
    } cases[] = {
        {R"({"type": "BoxCollider2D", "offset": [1e30, 0], "isTrigger": true})", "offset"},
        {R"({"type": "BoxCollider2D", "offset": [0, -3.4e38], "isTrigger": true})", "offset"},
        {R"({"type": "BoxCollider2D", "size": [1e9, 1], "isTrigger": true})", "size"},
        {R"({"type": "CircleCollider2D", "radius": 1e20, "isTrigger": true})", "radius"},
        {R"({"type": "CircleCollider2D", "radius": -1, "isTrigger": true})", "radius"},
        {R"({"type": "CircleCollider2D", "group": 70000, "isTrigger": true})", "group"},
        {R"({"type": "Rigidbody2D", "density": -2})", "density"},
        {R"({"type": "Rigidbody2D", "gravityScale": 1e30})", "gravityScale"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        JsonReader reader("troop.json");
        GameObject& troop = Templates::Build(
            nlohmann::json::parse(std::string(R"({"name": "Troop", "components": [)") + c.component + "]}"), holder,
            reader);
        // Read before any stepping, so the single line comes from loading. It must name both the
        // file and the quoted field.
        EXPECT_EQ(log.LineCount(), 1) << c.component << ": " << log.Text();
        EXPECT_TRUE(log.Contains("troop.json")) << log.Text();
        EXPECT_TRUE(log.Contains(std::string("\"") + c.field + "\"")) << log.Text();
        // The Rigidbody2D rows have no collider and skip both blocks; for them the log line and
        // the stepping below are the test.
        if (const auto* box = troop.GetComponent<BoxCollider2D>()) {
            EXPECT_EQ(box->offset, (Vec2{0.0f, 0.0f}));
            EXPECT_EQ(box->size, (Vec2{1.0f, 1.0f}));
        }
        if (const auto* circle = troop.GetComponent<CircleCollider2D>()) {
            EXPECT_EQ(circle->radius, 0.5f);
            EXPECT_EQ(circle->group, 0);
        }
        // Copies and targets from earlier rows stay in the fixture's world, so each row also steps
        // everything that was accepted before it.
        troop.Instantiate(nullptr);
        Circle("Target", {0.0f, 0.0f}, 0.2f, false);
        Run(2);
    }
}

// A small shape far from its body's origin: Box2D's own inertia sum loses it to rounding
// and asserts. The body is held as one that does not turn, and falls as any other.
TEST_F(PhysicsTypesTest, ASmallShapeFarFromItsBodyDoesNotStopTheWorld) {
    for (const float offset : {100.0f, 1000.0f, 9999.0f}) {
        World stepped;
        GameObject& crate = stepped.CreateObject("Crate");
        crate.AddComponent<Rigidbody2D>();
        GameObject& speck = crate.CreateChild("speck");
        // At 9999 the squared distance from the origin is about 2e8, where neighbouring floats are
        // 16 apart. The box's own share, (0.001² + 0.001²) / 12 or about 1.7e-7, vanishes in such
        // a sum.
        speck.AddComponent<BoxCollider2D>(Vec2{0.001f, 0.001f}).offset = {offset, offset};
        crate.CreateChild("dot").AddComponent<CircleCollider2D>(0.0f).offset = {-offset, offset};
        for (int step = 0; step < 10; ++step) stepped.Step(kDt);
        EXPECT_LT(crate.WorldPosition().y, 0.0f) << offset;
        // The crate must fall without turning, although its shapes sit far off its origin.
        EXPECT_FLOAT_EQ(crate.WorldRotation(), 0.0f) << offset;
    }
}

// A placement or scale beyond the limits, set from anywhere, never reaches Box2D: the shape
// or body is refused once (logged with the object), the rest of the world steps on.
TEST_F(PhysicsTypesTest, PlacementsBeyondTheLimitsNeverReachBox2D) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row breaks one value: a position that is huge, infinite or NaN, a huge scale, or an
    // infinite rotation.
    const struct {
        Vec2 position;
        Vec2 scale;
        float rotation;
    } cases[] = {
        {{1e30f, 0.0f}, {1.0f, 1.0f}, 0.0f}, {{0.0f, inf}, {1.0f, 1.0f}, 0.0f}, {{nan, 0.0f}, {1.0f, 1.0f}, 0.0f},
        {{0.0f, 0.0f}, {1e30f, 1.0f}, 0.0f}, {{0.0f, 0.0f}, {1.0f, 1.0f}, inf},
    };
    for (const auto& c : cases) {
        // A fresh world and log for each row keep the line count below free of earlier refusals.
        World stepped;
        LogCapture log;
        GameObject& far = stepped.CreateObject("Far");
        far.SetLocalPosition(c.position);
        far.SetLocalScale(c.scale);
        far.SetLocalRotation(c.rotation);
        far.AddComponent<CircleCollider2D>(1.0f).isTrigger = true;
        far.AddComponent<testing_support::ContactLog>(&journal);
        GameObject& faller = stepped.CreateObject("Faller");
        // Faller does not take the scale. In the scale row its placement is therefore ordinary,
        // and the log line expected from it has to come from the infinite velocity.
        faller.SetLocalPosition(c.position);
        faller.SetLocalRotation(c.rotation);
        auto& body = faller.AddComponent<Rigidbody2D>();
        body.SetVelocity({inf, 0.0f});
        GameObject& near = stepped.CreateObject("Near");
        near.AddComponent<CircleCollider2D>(0.5f).isTrigger = true;
        near.AddComponent<testing_support::ContactLog>(&journal);
        GameObject& other = stepped.CreateObject("Other");
        other.AddComponent<CircleCollider2D>(0.5f);
        for (int step = 0; step < 5; ++step) stepped.Step(kDt);
        EXPECT_TRUE(log.Contains("Far")) << log.Text();
        EXPECT_TRUE(log.Contains("Faller")) << log.Text();
        // Three leaves room for one line from Far and two from Faller, for its placement and its
        // velocity. A message repeated in all five steps would exceed it.
        EXPECT_LE(log.LineCount(), 3) << "once per object, not once a step: " << log.Text();
        // Where the starting position is infinite or NaN, a finite result proves that the step
        // wrote a usable position back to the object.
        EXPECT_TRUE(std::isfinite(faller.WorldPosition().x) && std::isfinite(faller.WorldPosition().y))
            << "the object takes the body's place after the step";
        // Gravity changes y, so y is compared with itself and only x is held to zero.
        EXPECT_EQ(body.Velocity(), (Vec2{0.0f, body.Velocity().y})) << "the infinite velocity was refused";
    }
}

}  // namespace
}  // namespace korvane
