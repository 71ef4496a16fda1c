#include "engine/physics/physics_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    PhysicsTypesTest() : holder(world.CreateObject("Holder")) {
        RegisterPhysicsTypes();
        holder.SetActive(false);
    }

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
    GameObject& archer = Build(kArcher).Instantiate(nullptr);
    Circle("Target", {0.0f, 0.6f}, 0.2f, false);
    auto* body = archer.GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->GravityScale(), 0.5f);
    EXPECT_FALSE(body->Simulated());
    EXPECT_TRUE(archer.Find("Body")->GetComponent<BoxCollider2D>()->isTrigger);
    Run(10);
    EXPECT_EQ(archer.WorldPosition(), (Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(journal.empty());

    body->SetSimulated(true);
    Run(1);
    EXPECT_LT(archer.WorldPosition().y, 0.0f);
    EXPECT_THAT(journal, testing::UnorderedElementsAre("Target<Body", "Target<Reach"));
}

}  // namespace
}  // namespace korvane
