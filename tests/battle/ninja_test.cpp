/*
 * Checks the Ninja's opening leap behind the enemy lines and the fight that follows. The tests
 * track the leap by its animations: jump_down plays at the starting place, and by the time jump_up
 * plays the Ninja is at its landing place.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/game_controller.h"
#include "battle/ninja.h"
#include "battle_fixture.h"

namespace korvane::testing {
namespace {

class NinjaTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ninja = Soldier(UnitClass::Ninja, {{"attackRangeMax", 1.0}});
        dummy = Soldier(UnitClass::SwordMan, {{"attackNames", nlohmann::json::array()}, {"speed", 0}});
    }
    std::string ninja, dummy;
};

TEST_F(NinjaTest, LeapsToTheFarSideOfTheBackLineEnemyNearestItsHeightAndFightsThere) {
    Ninja& playerNinja = SpawnAs<Ninja>(ninja, Team::Player, {-3, 0});
    Ninja& botNinja = SpawnAs<Ninja>(ninja, Team::Bot, {3, -2});
    // Level with the player's Ninja but in front, so it must be passed over. Of the two further
    // back, the one at height 1 is nearer to height 0 than the one at -2.
    Spawn(dummy, Team::Bot, {2, 0});
    Unit& backHigh = Spawn(dummy, Team::Bot, {5, 1}, {.health = 1000});
    Spawn(dummy, Team::Bot, {5.5f, -2});
    Unit& playerBack = Spawn(dummy, Team::Player, {-4, 0.5f}, {.health = 1000});
    GameController::StartBattle();
    EXPECT_EQ(playerNinja.Target(), &backHigh);
    // The target counts its melee attacker from the start of the battle, before the leap.
    EXPECT_EQ(backHigh.enemyMeleeCount, 1);
    EXPECT_EQ(botNinja.Target(), &playerBack);

    ASSERT_TRUE(RunUntil([&] { return playerNinja.CurrentAnimation() == "jump_down"; }, 1.1f));
    EXPECT_EQ(playerNinja.Position(), (Vec2{-3, 0}));
    ASSERT_TRUE(RunUntil([&] { return playerNinja.CurrentAnimation() == "jump_up"; }, anim::kJump + 0.1f));
    EXPECT_EQ(playerNinja.Position(), (Vec2{5 + Ninja::kLandingGap, 1}));
    ASSERT_TRUE(RunUntil([&] { return botNinja.CurrentAnimation() == "jump_up"; }, 1.5f));
    // A bot lands on the opposite side, at a lower x than its target.
    EXPECT_EQ(botNinja.Position(), (Vec2{-4 - Ninja::kLandingGap, 0.5f}));

    Run(anim::kJump + 0.1f);
    EXPECT_EQ(playerNinja.faceDirection(), FaceDirection::Left);
    ASSERT_TRUE(RunUntil([&] { return backHigh.Health() < 1000 && playerBack.Health() < 1000; }, 1.0f));
    EXPECT_EQ(playerNinja.Position(), (Vec2{5 + Ninja::kLandingGap, 1}));
}

TEST_F(NinjaTest, WithNoTargetToLeapAtItJumpsInPlaceThenFights) {
    Ninja& mine = SpawnAs<Ninja>(ninja, Team::Player, {-3, 0});
    // The two Ninjas are the whole field, and neither is a leap target for the other; they pick
    // each other once the jump is over.
    Ninja& theirs = SpawnAs<Ninja>(ninja, Team::Bot, {3, 0});
    GameController::StartBattle();
    EXPECT_EQ(mine.Target(), nullptr);

    ASSERT_TRUE(RunUntil([&] { return mine.CurrentAnimation() == "jump_up"; }, 1.5f));
    EXPECT_EQ(mine.Position(), (Vec2{-3, 0}));
    EXPECT_EQ(mine.Target(), nullptr);
    Run(anim::kJump + 0.05f);
    EXPECT_EQ(mine.Target(), &theirs);
    ASSERT_TRUE(RunUntil([&] { return theirs.Health() < 100; }, 5.0f));
    EXPECT_GT(mine.Position().x, -3.0f);
}

}  // namespace
}  // namespace korvane::testing
