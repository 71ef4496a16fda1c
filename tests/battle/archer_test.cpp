/*
 * Tests how an archer aims, shoots and sidesteps, and how its arrows fly, hit, land and freeze.
 * The aim is checked as a pure calculation; the other tests run a world in fixed steps, some with
 * a whole battle and some with a single arrow launched by hand at a motionless target. A launched
 * arrow gets its target, damage, force and two flags: straight decides between flat flight and an
 * arc, unique decides whom it may hurt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "battle/archer.h"
#include "battle/arrow.h"
#include "battle/battle_layers.h"
#include "battle/battle_spawn.h"
#include "battle/game_controller.h"
#include "battle/ground_broker.h"
#include "battle_fixture.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace korvane::testing {
namespace {

struct AimCase {
    const char* name;
    Vec2 target;
    // Rotations are in degrees with zero pointing up, so an arrow flying right has -90 and one
    // flying left has 90.
    FaceDirection face;
    bool straight;
    float force;
    float rotation;
    bool unique;
};

// The force grows with the distance to the aim point. For the target at (5, 0) that point is (5,
// 0.5), so the distance is the root of 25.25, about 5.02, and the force is 0.25 + 6.53 + 0.8 =
// 7.58. At (7, 0) the same sum gives about 9.95, which is over the cap, and the capped shot is
// also the one that is not unique. An arc is tilted 30 degrees upwards, which adds to the angle
// facing right and subtracts from it facing left.
TEST(ArcherAimTest, StraightWithinThreeAndAHalfAcrossOtherwiseAnArcWhoseForceIsCappedAtNineAndAHalf) {
    const Vec2 shotPoint{0.0f, 0.0f};
    // Aimed half a unit above the target's feet.
    const std::vector<AimCase> cases = {
        {"close", {3, 0}, FaceDirection::Right, true, std::sqrt(9.25f) * 1.3f, std::atan2(0.5f, 3.0f) * 57.29578f - 90.0f, true},
        {"close on the left", {-2, -0.5f}, FaceDirection::Left, true, 2.0f * 1.3f, 90.0f, true},
        {"at the bound", {3.5f, -0.5f}, FaceDirection::Right, true, 3.5f * 1.3f, -90.0f, true},
        {"arc", {5, 0}, FaceDirection::Right, false, 0.25f + std::sqrt(25.25f) * 1.3f + 4.0f / 5.0f,
         std::atan2(0.5f, 5.0f) * 57.29578f - 90.0f + 30.0f, true},
        {"arc on the left", {-5, -0.5f}, FaceDirection::Left, false, 5.0f * 1.3f + 0.8f, 90.0f - 30.0f, true},
        {"capped arc", {7, 0}, FaceDirection::Right, false, Archer::kMaxArcForce,
         std::atan2(0.5f, 7.0f) * 57.29578f - 90.0f + 30.0f, false},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Archer::Shot shot = Archer::AimArrow(shotPoint, c.target, c.face);
        EXPECT_EQ(shot.straight, c.straight);
        EXPECT_NEAR(shot.force, c.force, 1e-4f);
        EXPECT_NEAR(shot.rotation, c.rotation, 1e-3f);
        EXPECT_EQ(shot.unique, c.unique);
    }
}

class ArcherTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // With no attacks and no speed the target neither fights back nor walks, so its health and
        // place change only through what a test does to it.
        dummy = Soldier(UnitClass::SwordMan, {{"attackNames", nlohmann::json::array()}, {"speed", 0}});
    }
    // The damage is fixed at 10, so one hit takes a soldier of default health from 100 to 90.
    Arrow& Shoot(Vec2 from, float rotation, Unit& target, float force, bool straight, bool unique) {
        GameObject* copy = SpawnInWorld(*world, fx::kArrow, from, rotation);
        Arrow* arrow = copy ? copy->GetComponent<Arrow>() : nullptr;
        EXPECT_NE(arrow, nullptr);
        arrow->Shoot(target, 10, force, straight, unique);
        return *arrow;
    }
    static Rigidbody2D& Body(Arrow& arrow) { return *arrow.Object().GetComponent<Rigidbody2D>(); }

    std::string dummy;
};

TEST_F(ArcherTest, AnArcherShootsOnItsAttackEventAndItsArrowHitsTheTarget) {
    Unit& archer = Spawn(Soldier(UnitClass::Archer), Team::Player, {0, 0});
    Unit& target = Spawn(dummy, Team::Bot, {3, 0});
    GameController::StartBattle();
    // Rounded to whole steps this runs 13 of them, about 0.217 s, just short of the attack event
    // at 0.25 s; the next three reach about 0.267 s and pass it.
    Run(anim::kAttackHit - 0.03f);
    EXPECT_TRUE(All<Arrow>().empty());
    Run(0.05f);
    const std::vector<Arrow*> arrows = All<Arrow>();
    ASSERT_EQ(arrows.size(), 1u);
    // The expected aim is worked out from the archer's own shot point, which the soldier template
    // puts at (0.4, 0.7). That leaves 2.6 across to the target, so the shot is a straight one.
    const Vec2 shotPoint = archer.Object().Find("shotPoint")->WorldPosition();
    const Archer::Shot aim = Archer::AimArrow(shotPoint, target.Position(), FaceDirection::Right);
    EXPECT_TRUE(arrows[0]->IsStraight());
    EXPECT_TRUE(arrows[0]->IsUnique());
    // A straight arrow doubles the force it is given; an arc arrow keeps it as it is.
    EXPECT_FLOAT_EQ(arrows[0]->Force(), 2.0f * aim.force);
    ASSERT_TRUE(RunUntil([&] { return target.Health() < 100; }, 1.0f));
    EXPECT_EQ(target.Health(), 90);
    EXPECT_TRUE(arrows[0]->IsDestroyed());
}

// Counted over many attacks, the Archer put back in place before each; the tolerances
// are four standard deviations, so the shares hold whatever the draws.
TEST_F(ArcherTest, AfterAnAttackAnArcherStandsSevenTimesInTenOrStepsHalfAUnitOneOfFourWays) {
    // At speed 5 a half-unit step takes 0.1 s, so it is over well before the 0.5 s pause ends and
    // the next attack begins.
    Unit& archer = Spawn(Soldier(UnitClass::Archer, {{"attackDelay", 0.5}, {"speed", 5.0}}), Team::Player, {0, 0});
    // The health is large enough for the target to outlive all the hits; its death would end the
    // battle and the count with it.
    Spawn(dummy, Team::Bot, {3, 0}, {.health = 1'000'000'000});
    GameController::StartBattle();
    constexpr int kAttacks = 800;
    const Vec2 home{0.0f, 0.0f};
    // The shares add up to one: 0.7 for standing and four times 0.075 for the steps. The first
    // tolerance is four times the root of 0.7 * 0.3 / 800, about 0.065.
    const struct {
        const char* name;
        Vec2 step;
        double share;
        double tolerance;
    } outcomes[] = {
        {"stands", {0.0f, 0.0f}, 0.7, 0.065},   {"left", {-0.5f, 0.0f}, 0.075, 0.037},
        {"right", {0.5f, 0.0f}, 0.075, 0.037},  {"up", {0.0f, 0.5f}, 0.075, 0.037},
        {"down", {0.0f, -0.5f}, 0.075, 0.037},
    };
    int counts[std::size(outcomes)] = {};
    int attacks = 0;
    int other = 0;
    std::string last(archer.CurrentAnimation());
    // The frame limit allows two seconds for each attack, so an archer that stops attacking fails
    // the count below instead of looping forever.
    for (int frame = 0; frame < 120 * kAttacks && attacks <= kAttacks; ++frame) {
        Steps(1);
        const std::string now(archer.CurrentAnimation());
        // An attack is counted on the step where its animation begins. The first has no pause
        // before it and yields no outcome, so 801 attacks give 800 samples.
        if (now == "attack_1" && last != "attack_1") {
            // What the pause after the previous attack did.
            if (attacks++ > 0) {
                const Vec2 moved = archer.Position() - home;
                const auto* match = std::find_if(std::begin(outcomes), std::end(outcomes), [&](const auto& o) {
                    return std::abs(moved.x - o.step.x) < 1e-3f && std::abs(moved.y - o.step.y) < 1e-3f;
                });
                if (match == std::end(outcomes))
                    ++other;
                else
                    ++counts[match - std::begin(outcomes)];
            }
            // Without this reset the steps would add up, and the next offset would no longer be
            // that of a single pause.
            archer.SetPosition(home);
        }
        last = now;
    }
    ASSERT_EQ(attacks, kAttacks + 1);
    EXPECT_EQ(other, 0) << "every pause stands or takes one whole step";
    for (std::size_t i = 0; i < std::size(outcomes); ++i)
        EXPECT_NEAR(counts[i] / static_cast<double>(kAttacks), outcomes[i].share, outcomes[i].tolerance) << outcomes[i].name;
}

TEST_F(ArcherTest, AStraightArrowFliesFlatAtTwiceItsForceAndLandsOncePastTheTarget) {
    Unit& target = Spawn(dummy, Team::Bot, {3, 0});
    // Flying right above the target's head.
    Arrow& arrow = Shoot({0, 3}, -90.0f, target, 4.0f, true, true);
    EXPECT_EQ(arrow.Force(), 8.0f);
    EXPECT_EQ(Body(arrow).GravityScale(), 0.0f);
    Steps(1);
    EXPECT_NEAR(Body(arrow).Velocity().x, 8.0f, 1e-4f);
    EXPECT_NEAR(Body(arrow).Velocity().y, 0.0f, 1e-4f);

    ASSERT_TRUE(RunUntil([&] { return arrow.IsLanded(); }, 1.0f));
    const Vec2 landed = arrow.Object().WorldPosition();
    EXPECT_GT(landed.x, 3.0f);
    // One step covers 8 / 60, about 0.133, so the arrow lands on the first step that takes it past
    // the target.
    EXPECT_LT(landed.x, 3.0f + 8.0f * kStep + 1e-3f);
    EXPECT_NEAR(landed.y, 3.0f, 1e-4f);
    auto* renderer = arrow.Object().GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, "fx/arrow-land");
    EXPECT_EQ(renderer->sortingLayer, BattleLayers::ARROW_LAND);
    EXPECT_FALSE(arrow.Object().Find("trail")->ActiveSelf());
    Run(0.5f);
    EXPECT_EQ(arrow.Object().WorldPosition(), landed);
    EXPECT_EQ(target.Health(), 100);
}

TEST_F(ArcherTest, AnArcArrowFallsAndLandsBackAtTheTargetsHeight) {
    Unit& target = Spawn(dummy, Team::Bot, {12, 0});
    Arrow& arrow = Shoot({0, 1}, -45.0f, target, 6.0f, false, true);
    EXPECT_EQ(arrow.Force(), 6.0f);
    EXPECT_EQ(Body(arrow).GravityScale(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return arrow.IsLanded(); }, 2.0f));
    const Vec2 landed = arrow.Object().WorldPosition();
    // The height is checked once a step, so the arrow may end slightly below the target's feet;
    // the lower bound leaves room for that last step's fall.
    EXPECT_LE(landed.y, 0.0f);
    EXPECT_GT(landed.y, -0.2f);
    EXPECT_GT(landed.x, 3.0f);
    EXPECT_LT(landed.x, 12.0f);
}

// Through its whole flight an arc arrow points where it flies.
TEST_F(ArcherTest, AnArcArrowTurnsAlongItsFlight) {
    Unit& target = Spawn(dummy, Team::Bot, {12, 0});
    Arrow& arrow = Shoot({0, 1}, -45.0f, target, 6.0f, false, true);
    int steps = 0;
    for (; steps < 120 && !arrow.IsLanded(); ++steps) {
        // Read before the step, because the rotation after a step follows the velocity the arrow
        // had going into it.
        const Vec2 velocity = Body(arrow).Velocity();
        Steps(1);
        if (arrow.IsLanded()) break;
        const float along = std::atan2(velocity.y, velocity.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
        // The remainder folds whole turns away, so angles such as 270 and -90 compare as equal.
        EXPECT_NEAR(std::remainder(arrow.Object().WorldRotation() - along, 360.0f), 0.0f, 0.05f) << "step " << steps;
    }
    // Guards against an early landing, which would leave the loop with hardly a step to check.
    EXPECT_GT(steps, 20);
    // Coming down, it points downwards and forwards.
    EXPECT_LT(arrow.Object().WorldRotation(), -90.0f);
}

TEST_F(ArcherTest, AUniqueArrowHurtsOnlyItsTargetAndAnotherTheFirstSoldierOfThatSide) {
    struct Lane {
        bool unique;
        Unit* blocker;
        Unit* target;
        Unit* ally;
    };
    std::vector<Lane> lanes;
    for (bool unique : {true, false}) {
        // The lanes lie four units apart, so neither arrow comes near the other lane's soldiers.
        const float y = unique ? 0.0f : 4.0f;
        lanes.push_back({unique, &Spawn(dummy, Team::Bot, {3, y}), &Spawn(dummy, Team::Bot, {5, y}),
                         &Spawn(dummy, Team::Player, {1.5f, y})});
    }
    std::vector<Arrow*> arrows;
    // Half a unit up, the arrow passes through the body boxes, which reach from the feet to a
    // height of 1. At 8 units a second it needs about 0.6 s to the target at 5, within the second
    // that follows.
    for (const Lane& lane : lanes)
        arrows.push_back(&Shoot({0, lane.target->Position().y + 0.5f}, -90.0f, *lane.target, 4.0f, true, lane.unique));
    Run(1.0f);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        SCOPED_TRACE(lanes[i].unique ? "unique" : "not unique");
        EXPECT_EQ(lanes[i].blocker->Health(), lanes[i].unique ? 100 : 90);
        EXPECT_EQ(lanes[i].target->Health(), lanes[i].unique ? 90 : 100);
        EXPECT_EQ(lanes[i].ally->Health(), 100);
        EXPECT_TRUE(arrows[i]->IsDestroyed());
    }
}

// An area effect is spent by its first contact of any kind: an arrow flying through a
// crack in the ground spends it, whichever side either is on.
TEST_F(ArcherTest, AnArrowFlyingThroughACrackInTheGroundSpendsIt) {
    // The crack's box spans x from 0.9 to 3.1 and y from -0.25 to 0.65, so an arrow at height 0.5
    // crosses it, while the target at x 5 stands clear of it.
    GameObject* crack = SpawnInWorld(*world, fx::kGroundBreak, {2, 0});
    ASSERT_NE(crack, nullptr);
    GroundBroker& broker = *crack->GetComponent<GroundBroker>();
    broker.Init(10, Team::Player);
    Run(0.2f);
    ASSERT_TRUE(broker.TriggerOn()) << "nobody there: still armed";
    Unit& target = Spawn(dummy, Team::Bot, {5, 0});
    Shoot({0, 0.5f}, -90.0f, target, 4.0f, true, true);
    Run(1.0f);
    EXPECT_FALSE(broker.TriggerOn());
    EXPECT_EQ(target.Health(), 90) << "the arrow flew on";
}

TEST_F(ArcherTest, AFrozenArrowStaysPutAndFliesOnWithItsVelocity) {
    Unit& target = Spawn(dummy, Team::Bot, {12, 0});
    Arrow& arrow = Shoot({0, 1}, -45.0f, target, 6.0f, false, true);
    Run(0.2f);
    const Vec2 velocity = Body(arrow).Velocity();
    const Vec2 at = arrow.Object().WorldPosition();
    GameController::FreezeBattle();
    EXPECT_TRUE(arrow.IsFreeze());
    Run(1.0f);
    EXPECT_EQ(arrow.Object().WorldPosition(), at);
    GameController::UnFreezeBattle();
    EXPECT_EQ(Body(arrow).Velocity(), velocity);
    Steps(1);
    // Only x is compared, since gravity changes the vertical velocity within the step but leaves
    // the horizontal one alone.
    EXPECT_NEAR(arrow.Object().WorldPosition().x, at.x + velocity.x * kStep, 1e-3f);
}

}  // namespace
}  // namespace korvane::testing
