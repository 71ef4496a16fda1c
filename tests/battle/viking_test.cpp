/*
 * Follows several Vikings through one battle to see when injury powers them up and what that
 * changes. Each case has its own row with a Viking facing a harmless dummy, so the rows can be
 * hurt and measured separately. Game time passes only in the Run calls, which makes the order
 * essential: start the battle, deal the hits, let the skill animation end, then measure the
 * attacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/game_controller.h"
#include "battle/viking.h"
#include "battle_fixture.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"

namespace korvane::testing {
namespace {

struct PowerCase {
    const char* name;
    std::vector<int> hits;
    bool powers;
    bool dies = false;
};

class VikingTest : public BattleTest {};

TEST_F(VikingTest, PowersUpOnceBelowHalfItsHealthAndThenAttacksTwiceAsFastWithItsPowerAttacks) {
    // The bound is half of 101 rounded down, and health must fall below it: 101 - 51 = 50 does not
    // power up, 50 - 1 = 49 does. A blow that kills gives death without power.
    const std::vector<PowerCase> cases = {
        {"50 of 101 left is half", {51}, false},
        {"49 left is below half", {51, 1}, true},
        {"one blow down to 49", {52}, true},
        {"killed outright", {101}, false, true},
    };
    const std::string viking = Soldier(UnitClass::Viking);
    // Without attacks or speed the dummy neither hurts its Viking nor walks off, and its large
    // health outlasts the measuring.
    const std::string dummy = Soldier(UnitClass::SwordMan, {{"attackNames", nlohmann::json::array()}, {"speed", 0}});
    std::vector<Viking*> vikings;
    std::vector<Unit*> targets;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int row = static_cast<int>(i);
        const float y = 3.0f * static_cast<float>(row);
        vikings.push_back(&SpawnAs<Viking>(viking, Team::Player, {-0.5f, y}, {.health = 101, .row = row}));
        // Level 2: the Viking's own place does not fill it, so it stays the nearest choice.
        targets.push_back(&Spawn(dummy, Team::Bot, {0.5f, y}, {.health = 10000, .level = 2, .row = row}));
    }
    Viking& early = SpawnAs<Viking>(Soldier(UnitClass::Viking, {{"speed", 0}}), Team::Bot, {5, 20}, {.health = 101});
    // This leaves 11 of 101, far below half, so only the battle not having started holds the power
    // back.
    early.GetDamage(90);
    EXPECT_FALSE(early.OnPower()) << "before the battle";
    GameController::StartBattle();
    Run(0.1f);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        Viking& v = *vikings[i];
        // No time runs between the hits and the checks: the power and its animation must start
        // within GetDamage itself.
        for (int hit : cases[i].hits) v.GetDamage(hit);
        EXPECT_EQ(v.OnPower(), cases[i].powers);
        EXPECT_EQ(v.isDead(), cases[i].dies);
        EXPECT_EQ(v.CurrentAnimation() == "skill_1", cases[i].powers);
    }
    // The small extra time carries the Vikings past the end of the skill and into their next
    // attack.
    Run(anim::kSkill + 0.02f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].powers) continue;
        SCOPED_TRACE(cases[i].name);
        Viking& v = *vikings[i];
        EXPECT_EQ(v.AttackNames(), (std::vector<std::string>{"power_attack_1", "power_attack_2", "power_attack_3"}));
        EXPECT_EQ(v.AttackTimeScale(), 2.0f);
        // The prefix is 13 characters long, so whichever of the three power attacks was picked
        // passes.
        EXPECT_EQ(v.CurrentAnimation().substr(0, 13), "power_attack_");
        EXPECT_EQ(v.Skeleton()->State()->GetCurrent(0)->TimeScale(), 2.0f);
        // Attacks of half the length: four hits a second.
        const int before = targets[i]->Health();
        // Run moves the whole battle, so the target's health is read right before it, afresh for
        // each Viking.
        Run(1.0f);
        EXPECT_EQ(before - targets[i]->Health(), 4 * v.Damage());
        // Once only.
        v.GetDamage(1);
        EXPECT_NE(v.CurrentAnimation(), "skill_1");
    }
    // The Viking left at exactly 50 has lived through the same time and must still have its normal
    // attacks and speed.
    EXPECT_EQ(vikings[0]->AttackTimeScale(), 1.0f);
    EXPECT_EQ(vikings[0]->AttackNames(), (std::vector<std::string>{"attack_1", "attack_2", "attack_3"}));
}

}  // namespace
}  // namespace korvane::testing
