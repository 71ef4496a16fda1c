/*
 * Checks the thunder balls of Gandalf: their rhythm, their damage, and the chain that carries a
 * share of it to another enemy. Two tests let a wizard fight on its own and watch the balls and
 * health as time runs; the last fires a ball by hand to look at its flight alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/battle_spawn.h"
#include "battle/game_controller.h"
#include "battle/gandalf.h"
#include "battle/percent.h"
#include "battle/thunder_ball.h"
#include "battle/thunder_chain.h"
#include "battle_fixture.h"
#include "engine/game_object.h"

namespace korvane::testing {
namespace {

class GandalfTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        gandalf = Soldier(UnitClass::Gandalf, {{"speed", 0}});
        // The dummies neither attack nor move, so distances stay fixed and health drops come from
        // the balls.
        dummy = Soldier(UnitClass::SwordMan, {{"attackNames", nlohmann::json::array()}, {"speed", 0}});
    }
    std::string gandalf, dummy;
};

TEST_F(GandalfTest, EveryThirdBallSpreadsAndAgainstTwoEnemiesChainsOnceToTheOther) {
    Gandalf& wizard = SpawnAs<Gandalf>(gandalf, Team::Player, {0, 0});
    Unit& target = Spawn(dummy, Team::Bot, {3, 0}, {.health = 1000});
    Unit& other = Spawn(dummy, Team::Bot, {3, 3}, {.health = 1000});
    GameController::StartBattle();
    ASSERT_EQ(wizard.Target(), &target);

    std::set<ThunderBall*> seen;
    std::vector<bool> spread;
    const auto noteNewBalls = [&] {
        for (ThunderBall* ball : All<ThunderBall>())
            if (seen.insert(ball).second) spread.push_back(ball->IsSpread());
        return spread.size() == 3;
    };
    ASSERT_TRUE(RunUntil(noteNewBalls, 2 * anim::kAttack + anim::kSkillHit + 0.1f));
    EXPECT_EQ(spread, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(other.Health(), 1000);

    ASSERT_TRUE(RunUntil([&] { return target.Health() == 1000 - 3 * 10; }, 1.0f));
    // Integer arithmetic: 35% of 10 is 3.
    const int spreadDamage = 35 * 10 / 100;
    EXPECT_EQ(other.Health(), 1000 - spreadDamage);
    const std::vector<ThunderChain*> chains = All<ThunderChain>();
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_TRUE(chains[0]->IsLighting());
    // The chain starts half a unit above the target at {3, 0} and turns 90 degrees to point
    // straight up at the other enemy.
    EXPECT_EQ(chains[0]->Object().transform.localPosition, (Vec2{3, 0.5f}));
    EXPECT_NEAR(chains[0]->Object().transform.localRotation, 90.0f, 1e-3f);
    Run(0.3f);
    EXPECT_TRUE(All<ThunderChain>().empty());
    EXPECT_EQ(other.Health(), 1000 - spreadDamage);
}

// A damage near the 32-bit limit (a content percentage can make one) spreads its share
// without overflowing.
TEST_F(GandalfTest, TheSpreadShareOfAHugeDamageStaysInRange) {
    // 35 times this damage is 35,000,000,000, far beyond 32 bits, though the share itself,
    // 350,000,000, fits.
    SpawnAs<Gandalf>(gandalf, Team::Player, {0, 0}, {.health = 100, .damage = 1000000000});
    Spawn(dummy, Team::Bot, {3, 0}, {.health = 2147483647});
    Unit& other = Spawn(dummy, Team::Bot, {3, 3}, {.health = 2147483647});
    GameController::StartBattle();
    ASSERT_TRUE(RunUntil([&] { return other.Health() < 2147483647; }, 2 * anim::kAttack + anim::kSkillHit + 1.5f));
    EXPECT_EQ(other.Health(), 2147483647 - Percent(1000000000, 35));
}

TEST_F(GandalfTest, ABallFliesThroughOtherEnemiesToItsTarget) {
    // The wizard stands well away and serves as the ball's owner; the battle is not started, so
    // the ball fired below is the one that does harm.
    Unit& wizard = Spawn(gandalf, Team::Player, {-6, 8});
    Unit& blocker = Spawn(dummy, Team::Bot, {3, 0});
    Unit& target = Spawn(dummy, Team::Bot, {6, 0});
    const Vec2 from{0, 0.5f};
    GameObject* copy = SpawnInWorld(*world, fx::kThunderBallBlue, from);
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<ThunderBall>()->Fire(from, wizard, target, 10, false, 0);
    ASSERT_TRUE(RunUntil([&] { return target.Health() < 100; }, 1.0f));
    EXPECT_EQ(target.Health(), 90);
    EXPECT_EQ(blocker.Health(), 100);
    EXPECT_TRUE(All<ThunderChain>().empty());
}

}  // namespace
}  // namespace korvane::testing
