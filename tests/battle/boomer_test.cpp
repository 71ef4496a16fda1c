/*
 * Follows a Boomer from a fatal hit to its explosion, using two Boomers: one with enemies and an
 * ally close by, one with nobody in reach. Time advances in two stages, first past the death
 * animation, when nobody is hurt yet, then past the bomb animation, when the blast must have
 * landed and both objects must be gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/bomb.h"
#include "battle/boomer.h"
#include "battle/game_controller.h"
#include "battle_fixture.h"
#include "engine/game_object.h"

namespace korvane::testing {
namespace {

class BoomerTest : public BattleTest {
protected:
    bool OnField(const Unit& unit) const { return std::count(field->allUnits.begin(), field->allUnits.end(), &unit) > 0; }
};

TEST_F(BoomerTest, AfterDyingItBlowsUpDamagingTheEnemiesInTheBlastAndLeavesTheFieldCaughtAnyoneOrNot) {
    const std::string dummy = Soldier(UnitClass::SwordMan, {{"attackNames", nlohmann::json::array()}, {"speed", 0}});
    const std::string boomer = Soldier(UnitClass::Boomer, {{"speed", 0}});
    Boomer& crowded = SpawnAs<Boomer>(boomer, Team::Player, {0, 0}, {.damage = 20});
    // Its nearest enemy stands four units away at {4, 8}, so this blast catches nobody.
    Boomer& lonely = SpawnAs<Boomer>(boomer, Team::Player, {0, 8}, {.damage = 20});
    Unit& inside = Spawn(dummy, Team::Bot, {0.8f, 0});
    Unit& alsoInside = Spawn(dummy, Team::Bot, {0.3f, -0.5f});
    Unit& outside = Spawn(dummy, Team::Bot, {3, 0});
    Unit& ally = Spawn(dummy, Team::Player, {-0.5f, 0});
    Spawn(dummy, Team::Bot, {4, 8});
    // These references can still be asked whether the object exists once the unit itself is gone.
    const ObjectRef crowdedObject = crowded.Object().Ref();
    const ObjectRef lonelyObject = lonely.Object().Ref();
    GameController::StartBattle();

    crowded.GetDamage(1000);
    lonely.GetDamage(1000);
    Run(anim::kDeath + 0.05f);
    for (Boomer* b : {&crowded, &lonely}) {
        EXPECT_EQ(b->CurrentAnimation(), "bomb");
        EXPECT_TRUE(OnField(*b));
    }
    EXPECT_TRUE(All<Bomb>().empty());
    EXPECT_EQ(inside.Health(), 100);

    Run(anim::kBomb + 0.1f);
    EXPECT_EQ(All<Bomb>().size(), 2u);
    const int blastDamage = 20 * Boomer::kBlastPercent / 100;
    EXPECT_EQ(inside.Health(), 100 - blastDamage);
    EXPECT_EQ(alsoInside.Health(), 100 - blastDamage);
    EXPECT_EQ(outside.Health(), 100);
    EXPECT_EQ(ally.Health(), 100);
    EXPECT_FALSE(crowdedObject.Get());
    EXPECT_FALSE(lonelyObject.Get());
    // Seven units were spawned, and the two Boomers have left.
    EXPECT_EQ(field->allUnits.size(), 5u);
    // A further second shows that the blast hurts its victims once.
    Run(1.0f);
    EXPECT_EQ(inside.Health(), 100 - blastDamage);
}

}  // namespace
}  // namespace korvane::testing
