/*
 * Lets one Orc fight an enemy that cannot hit back, through two rounds of two plain attacks and a
 * skill. Health is compared just before and just after the third hit, which separates the
 * GroundBroker's damage from the Orc's own, while a listener on the skeleton records the order of
 * animations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/game_controller.h"
#include "battle/ground_broker.h"
#include "battle/orc.h"
#include "battle_fixture.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"

namespace korvane::testing {
namespace {

class OrcTest : public BattleTest {};

TEST_F(OrcTest, EveryThirdAttackIsTheSkillAndBreaksTheGroundInFrontHurtingTheEnemiesOnIt) {
    // With no attacks and no speed a dummy neither strikes nor walks, so the distances stay as
    // placed.
    const std::string dummy = Soldier(UnitClass::SwordMan, {{"attackNames", nlohmann::json::array()}, {"speed", 0}});
    Orc& orc = SpawnAs<Orc>(Soldier(UnitClass::Orc), Team::Player, {0, 0}, {.damage = 20, .row = 0});
    Unit& target = Spawn(dummy, Team::Bot, {1, 0}, {.health = 1000, .row = 0});
    Unit& onTheCrack = Spawn(dummy, Team::Bot, {2.2f, 0.2f}, {.health = 1000, .row = 1});
    Unit& beyond = Spawn(dummy, Team::Bot, {3.5f, 0}, {.health = 1000, .row = 2});
    Unit& ally = Spawn(dummy, Team::Player, {1.5f, -0.2f}, {.health = 1000, .row = 1});
    GameController::StartBattle();
    std::vector<std::string> played;
    orc.Skeleton()->State()->Notices().Subscribe(listeners, [&](TrackEntry& entry, const AnimationNotice& notice) {
        if (notice.type == AnimationNoticeType::Start && entry.AnimationName() != "idle") played.push_back(entry.AnimationName());
    });
    ASSERT_EQ(orc.Target(), &target);

    // Two whole attacks pass before the skill's hit event; 0.03 s short of it two hits of 20 have
    // landed.
    const float thirdHit = 2 * anim::kAttack + anim::kSkillHit;
    Run(thirdHit - 0.03f);
    EXPECT_TRUE(All<GroundBroker>().empty());
    EXPECT_EQ(target.Health(), 1000 - 2 * 20);
    Run(0.1f);
    const std::vector<GroundBroker*> cracks = All<GroundBroker>();
    ASSERT_EQ(cracks.size(), 1u);
    EXPECT_EQ(cracks[0]->Object().WorldPosition(), (Vec2{Orc::kGroundBreakReach, 0}));
    // 35 percent of 20 is 7, so the target stands at 1000 - 60 - 7 = 933 and the enemy next to it
    // at 993.
    const int crackDamage = 35 * 20 / 100;
    EXPECT_EQ(cracks[0]->DamageValue(), crackDamage);
    EXPECT_EQ(target.Health(), 1000 - 3 * 20 - crackDamage);
    EXPECT_EQ(onTheCrack.Health(), 1000 - crackDamage);
    EXPECT_EQ(beyond.Health(), 1000);
    EXPECT_EQ(ally.Health(), 1000);

    // One more round ends 0.07 s past the second skill's hit, so the second crack has done its
    // damage too.
    Run(2 * anim::kAttack + anim::kSkill);
    EXPECT_EQ(played, (std::vector<std::string>{"attack_1", "attack_1", "skill_1", "attack_1", "attack_1", "skill_1"}));
    EXPECT_EQ(onTheCrack.Health(), 1000 - 2 * crackDamage);
}

}  // namespace
}  // namespace korvane::testing
