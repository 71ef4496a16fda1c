/*
 * Steps small headless worlds a set number of times and compares where Rigidbody2D objects end up
 * with positions worked out by hand. Most tests place objects in the fixture's world, run it and
 * read the poses back, with contacts arriving in the shared journal. Flight and FallingCratesRun
 * build a world of their own on each call instead, so that two runs share no state and can be
 * compared with each other. Rates are per second and a step is a sixtieth of one, so 60 steps add
 * a whole rate.
 */
#include "engine/physics/rigidbody2d.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "physics_fixture.h"

namespace korvane {
namespace {

using testing_support::ContactLog;
using testing_support::CountOf;
using testing_support::Journal;
using testing_support::PhysicsTest;

using RigidbodyTest = PhysicsTest;

struct FallCase {
    const char* name;
    float gravityScale;
    bool withCollider;
    float expectedDrop;  // after one second, semi-implicit Euler at 60 Hz
};

TEST_F(RigidbodyTest, FallsUnderGravityByItsScale) {
    EXPECT_EQ(world.Physics().Gravity(), (Vec2{0.0f, -9.81f}));
    // The sum is 1830 and 1830 / 3600 = 61 / 120, so the drop is about 4.987. The exact parabola
    // would give 4.905, which the tolerance of 1e-3 below tells apart.
    const float drop = 9.81f * 61.0f / 120.0f;  // g * dt^2 * (1 + 2 + ... + 60)
    const FallCase cases[] = {
        {"with a collider", 1.0f, true, drop},
        {"with no collider", 1.0f, false, drop},
        {"half gravity", 0.5f, true, drop * 0.5f},
        {"no gravity", 0.0f, true, 0.0f},
    };
    for (const FallCase& c : cases) {
        GameObject& stone = world.CreateObject(c.name);
        stone.SetLocalPosition({0.0f, 10.0f});
        stone.AddComponent<Rigidbody2D>().SetGravityScale(c.gravityScale);
        if (c.withCollider) stone.AddComponent<BoxCollider2D>();
        Run(60);
        EXPECT_NEAR(stone.WorldPosition().y, 10.0f - c.expectedDrop, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(stone.WorldPosition().x, 0.0f) << c.name;
        stone.Destroy();
        world.ApplyPendingChanges();
    }
}

TEST_F(RigidbodyTest, VelocityCarriesTheObjectAndATeleportRestartsItFromThere) {
    world.Physics().SetGravity({0.0f, 0.0f});
    GameObject& arrow = world.CreateObject("Arrow");
    auto& body = arrow.AddComponent<Rigidbody2D>();
    body.SetVelocity({3.0f, -1.5f});
    Run(60);
    EXPECT_NEAR(arrow.WorldPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(arrow.WorldPosition().y, -1.5f, 1e-4f);

    // Half a second at the old velocity adds (1.5, -0.75) to the new place: -10 + 1.5 = -8.5.
    // Placing the object moves its body but leaves the velocity as it was.
    arrow.SetLocalPosition({-10.0f, 0.0f});
    Run(30);
    EXPECT_NEAR(arrow.WorldPosition().x, -8.5f, 1e-4f);
    EXPECT_NEAR(arrow.WorldPosition().y, -0.75f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-5f);
}

// The turn rate turns the body, its object and its trigger area, step by step.
TEST_F(RigidbodyTest, ATurnRateTurnsTheObjectAndItsTriggerArea) {
    world.Physics().SetGravity({0.0f, 0.0f});
    GameObject& bar = world.CreateObject("Bar");
    auto& body = bar.AddComponent<Rigidbody2D>();
    body.SetAngularVelocity(90.0f);
    bar.AddComponent<BoxCollider2D>(Vec2{4.0f, 0.2f}).isTrigger = true;
    bar.AddComponent<ContactLog>(&journal);
    // Straight above the bar's centre: the bar reaches it only once nearly upright.
    Circle("Post", {0.0f, 1.5f}, 0.1f, true);
    // At 45 degrees the post's centre is still 1.5 * cos 45 = 1.06 from the bar's middle line.
    // They meet at 0.2 (half the bar's thickness plus the post's radius), near 82 degrees, so the
    // contact falls within the second half.
    Run(30);
    EXPECT_NEAR(bar.WorldRotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity(), 90.0f, 1e-3f);
    EXPECT_TRUE(journal.empty());
    Run(30);
    EXPECT_NEAR(bar.WorldRotation(), 90.0f, 1e-3f);
    EXPECT_EQ(CountOf(journal, "Bar<Post"), 1);
    EXPECT_NEAR(bar.WorldPosition().x, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ABodyUnderAParentMovesInWorldUnits) {
    GameObject& army = world.CreateObject("Army");
    army.SetLocalPosition({5.0f, 0.0f});
    army.SetLocalRotation(90.0f);
    GameObject& arrow = army.CreateChild("Arrow");
    auto& body = arrow.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    // The velocity is in world axes: one second leads from (5, 0) to (7, 0). Read in the turned
    // parent's axes it would lead to (5, 2).
    body.SetVelocity({2.0f, 0.0f});
    Run(60);
    EXPECT_NEAR(arrow.WorldPosition().x, 7.0f, 1e-4f);
    EXPECT_NEAR(arrow.WorldPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(arrow.WorldRotation(), 90.0f, 1e-4f);
}

TEST_F(RigidbodyTest, NotSimulatedItStaysKeepsItsVelocityAndTouchesNothing) {
    Circle("Zone", {1.0f, 0.0f}, 0.5f, true);
    GameObject& ball = world.CreateObject("Ball");
    auto& body = ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    body.SetVelocity({3.0f, 0.0f});
    body.SetSimulated(false);
    Run(30);
    EXPECT_EQ(ball.WorldPosition(), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(body.Velocity(), (Vec2{3.0f, 0.0f}));

    ball.SetLocalPosition({1.0f, 0.0f});  // into the zone while off
    Run(30);
    EXPECT_EQ(ball.WorldPosition(), (Vec2{1.0f, 0.0f}));
    EXPECT_TRUE(journal.empty());

    // Gravity goes off first, so the one step after switching on moves the ball by its kept
    // velocity alone, 3 / 60 = 0.05.
    body.SetGravityScale(0.0f);
    body.SetSimulated(true);
    Run(1);
    EXPECT_NEAR(ball.WorldPosition().x, 1.0f + 3.0f * kDt, 1e-5f);
    // An overlap that began while the body was off counts as an entry once it is simulated. The
    // ball has no ContactLog, so the zone's line stands alone.
    EXPECT_EQ(journal, (Journal{"Zone<Ball"}));
}

// Not simulated, a body still refuses a placement beyond the limits: its object is put
// back where the body stands (while the world steps for another body).
TEST_F(RigidbodyTest, NotSimulatedItStillPutsBackAnObjectMovedBeyondTheLimits) {
    LogCapture log;
    world.CreateObject("Stone").AddComponent<Rigidbody2D>();
    GameObject& ball = world.CreateObject("Ball");
    auto& body = ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    body.SetSimulated(false);
    ball.SetLocalPosition({2.0f, 0.0f});
    // This step lets the body take over (2, 0), the place its object returns to when the next
    // placement is refused.
    Run(1);
    ball.SetLocalPosition({1e30f, 0.0f});
    Run(1);
    EXPECT_EQ(ball.WorldPosition(), (Vec2{2.0f, 0.0f}));
    EXPECT_TRUE(log.Contains("Ball")) << log.Text();
}

TEST_F(RigidbodyTest, ASolidBodyLandsOnASolidColliderThatHasNoRigidbody) {
    GameObject& ground = world.CreateObject("Ground");
    ground.AddComponent<BoxCollider2D>(Vec2{20.0f, 1.0f});
    ground.AddComponent<ContactLog>(&journal);
    GameObject& crate = world.CreateObject("Crate");
    crate.SetLocalPosition({0.0f, 3.0f});
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>();
    crate.AddComponent<ContactLog>(&journal);
    Run(180);
    // Resting on the ground's top face (y = 0.5), half its height above it.
    EXPECT_NEAR(crate.WorldPosition().y, 1.0f, 0.02f);
    EXPECT_EQ(ground.WorldPosition(), (Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(journal.empty()) << "two solid colliders report nothing";
}

TEST_F(RigidbodyTest, BodiesComeAndGoWithTheirComponentsAndObjects) {
    PhysicsWorld& physics = world.Physics();
    GameObject& archer = world.CreateObject("Archer");
    archer.AddComponent<CircleCollider2D>();
    archer.CreateChild("Bow").AddComponent<BoxCollider2D>();
    GameObject& knight = world.CreateObject("Knight");
    knight.AddComponent<Rigidbody2D>();
    knight.AddComponent<BoxCollider2D>();
    knight.CreateChild("Shield").AddComponent<BoxCollider2D>();
    // Colliders with no Rigidbody2D above them get a body each, here the archer's and the bow's;
    // the shield shares the knight's, which makes three.
    Run(1);
    EXPECT_EQ(physics.BodyCount(), 3) << "the archer's colliders follow it on bodies of their own";

    archer.AddComponent<Rigidbody2D>();
    Run(1);
    EXPECT_EQ(physics.BodyCount(), 2) << "both joined the archer's new Rigidbody2D";

    // The bodies go before the colliders below them are torn down.
    archer.Destroy();
    knight.Destroy();
    Run(1);
    EXPECT_EQ(physics.BodyCount(), 0);
}

// Crates falling onto each other and through a trigger, written down step by step.
std::string FallingCratesRun() {
    // Declared outside the block because the ContactLog keeps a bare pointer to it: the world has
    // to be destroyed before the journal is.
    Journal journal;
    std::ostringstream out;
    {
        World world;
        GameObject& ground = world.CreateObject("Ground");
        ground.AddComponent<BoxCollider2D>(Vec2{20.0f, 1.0f});
        GameObject& zone = world.CreateObject("Zone");
        zone.SetLocalPosition({0.0f, 2.0f});
        zone.AddComponent<BoxCollider2D>(Vec2{20.0f, 0.5f}).isTrigger = true;
        zone.AddComponent<ContactLog>(&journal);
        for (int i = 0; i < 6; ++i) {
            GameObject& crate = world.CreateObject("Crate" + std::to_string(i));
            // A leaning stack: x goes 0, 0.3, 0.6 and round again while y rises from 3.0 to 8.5
            // and the turn from 0 to 50 degrees, so the crates strike each other off centre.
            crate.SetLocalPosition({0.3f * static_cast<float>(i % 3), 3.0f + 1.1f * static_cast<float>(i)});
            crate.SetLocalRotation(10.0f * static_cast<float>(i));
            crate.AddComponent<Rigidbody2D>();
            crate.AddComponent<BoxCollider2D>();
        }
        for (int step = 0; step < 120; ++step) {
            world.Step(FixedStepper::kStepSeconds);
            // Poses are written after each step and the contacts at the end, so two runs must
            // agree along the whole way and in the order of their contacts.
            for (const auto& root : world.ActiveScene().Roots())
                out << root->WorldPosition().x << ' ' << root->WorldPosition().y << ' ' << root->WorldRotation() << ';';
        }
    }
    for (const std::string& line : journal) out << line << ';';
    return out.str();
}

struct FlightCase {
    const char* name;
    Vec2 velocity;
    float turnRate;
    float gravityScale;
};

// A body's flight, step by step, with or without a solid collider elsewhere in the world
// (Box2D's solver steps only then).
std::vector<BodyPose> Flight(const FlightCase& c, bool withSolid) {
    World world;
    // The offset puts the rock's box 500 below its object. The steepest flight goes down 90 a
    // second for 1.5 seconds, 135 units, so no arrow comes near it.
    if (withSolid) world.CreateObject("Rock").AddComponent<BoxCollider2D>().offset = {0.0f, -500.0f};
    GameObject& arrow = world.CreateObject("Arrow");
    arrow.SetLocalPosition({-3.0f, 1.0f});
    auto& body = arrow.AddComponent<Rigidbody2D>();
    body.SetGravityScale(c.gravityScale);
    body.SetVelocity(c.velocity);
    body.SetAngularVelocity(c.turnRate);
    // A trigger is not solid, so the arrow's own collider does not bring in the solver and
    // withSolid alone makes the difference.
    arrow.AddComponent<BoxCollider2D>(Vec2{0.14f, 0.5f}).isTrigger = true;
    std::vector<BodyPose> poses;
    for (int step = 0; step < 90; ++step) {
        world.Step(FixedStepper::kStepSeconds);
        poses.push_back(BodyPose::Of(arrow));
    }
    return poses;
}

// Bodies that touch nothing solid move without Box2D's solver, to the same bits.
TEST(RigidbodyFlightTest, ABodyFliesTheSameWhetherOrNotTheWorldHoldsSolidShapes) {
    // The last two ask for 400 / 60 = 6.7 units and 9000 / 60 = 150 degrees in a single step, so
    // very large motions are compared as well as ordinary ones.
    const FlightCase cases[] = {
        {"an arrow's arc", {6.3f, 7.1f}, 0.0f, 1.0f},
        {"a turning ball", {-2.0f, 3.5f}, 137.0f, 0.5f},
        {"straight and flat", {9.0f, 0.0f}, 0.0f, 0.0f},
        {"faster than a step may carry", {400.0f, -90.0f}, 0.0f, 0.0f},
        {"turning faster than a step may turn", {1.0f, 0.0f}, 9000.0f, 1.0f},
    };
    for (const FlightCase& c : cases) {
        const std::vector<BodyPose> alone = Flight(c, false);
        const std::vector<BodyPose> solved = Flight(c, true);
        ASSERT_EQ(alone.size(), solved.size());
        for (std::size_t step = 0; step < alone.size(); ++step) {
            // No tolerance, and a stop at the first difference, since later steps build on it.
            ASSERT_EQ(alone[step], solved[step]) << c.name << " at step " << step;
        }
        // Two flights that never moved would match as well, so the arrow must have gone somewhere.
        EXPECT_NE(alone.front(), alone.back()) << c.name;
    }
}

TEST(RigidbodyDeterminismTest, TheSameSceneRunsTheSameWay) {
    const std::string first = FallingCratesRun();
    // Crate5 starts highest, at y = 8.5. Its contact shows that the run lasts long enough for the
    // stack to come down through the zone.
    EXPECT_NE(first.find("Zone<Crate5"), std::string::npos);
    EXPECT_EQ(first, FallingCratesRun());
}

}  // namespace
}  // namespace korvane
