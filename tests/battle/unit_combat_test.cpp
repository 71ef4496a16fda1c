/*
 * Follows single units through a battle: when hits land, how a struck unit flashes, what comes
 * after an attack, and how death, stun and freeze change state. Most tests pair a real soldier
 * with a dummy that neither moves nor strikes, so each change in health has one known source. Time
 * moves in fixed steps through Run and RunUntil, and the checks sit just before and just after the
 * expected moment. Damage kills only while a battle is on, so StartBattle comes before the checks
 * on death.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_field.h"
#include "battle/game_controller.h"
#include "battle/unit.h"
#include "battle_fixture.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_player.h"

namespace korvane::testing {
namespace {

using nlohmann::json;

class UnitCombatTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // An empty attack list and zero speed make a unit that takes hits and does nothing in
        // return.
        dummy = Soldier(UnitClass::SwordMan, {{"attackNames", json::array()}, {"speed", 0}});
    }

    // Calls back on every completion of the unit's animations, after the unit has reacted.
    void OnComplete(Unit& unit, std::function<void(const std::string&)> heard) {
        unit.Skeleton()->State()->Notices().Subscribe(listeners, [heard](TrackEntry& entry, const AnimationNotice& notice) {
            // Looks at track 0 alone, so animations on other tracks are not reported.
            if (notice.type == AnimationNoticeType::Complete && entry.TrackIndex() == 0) heard(entry.AnimationName());
        });
    }
    static float TimeScale(const Unit& unit) { return unit.Skeleton()->State()->TimeScale(); }
    static bool StunShown(const Unit& unit) { return unit.Object().Find("stun")->ActiveSelf(); }

    std::string dummy;
};

TEST_F(UnitCombatTest, HitsLandOnTheAttackEventOfEachAttack) {
    const std::vector<UnitClass> classes = {UnitClass::SwordMan, UnitClass::IronGuard, UnitClass::Pikeman, UnitClass::Boomer,
                                            UnitClass::Viking};
    std::vector<Unit*> targets;
    // Each class gets its own row, 3 units from the next, so every attacker keeps to the dummy
    // opposite it.
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const float y = 3.0f * static_cast<float>(i);
        const int row = static_cast<int>(i);
        Spawn(Soldier(classes[i]), Team::Player, {-0.5f, y}, {.damage = 10, .row = row});
        targets.push_back(&Spawn(dummy, Team::Bot, {0.5f, y}, {.health = 1000, .row = row}));
    }
    GameController::StartBattle();
    const auto expectHealth = [&](int health) {
        for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i]->Health(), health) << ToString(classes[i]);
    };

    // The checks fall 0.02 s before and after the first hit event, then the same around the
    // second, one attack length later. With damage 10 the health reads 1000, 990, 990 and 980.
    Run(anim::kAttackHit - 0.02f);
    expectHealth(1000);
    Run(0.04f);
    expectHealth(990);
    Run(anim::kAttack - 0.04f);  // just before the second attack's event
    expectHealth(990);
    Run(0.04f);
    expectHealth(980);
}

// A hit lights its target up for a moment, a killing hit too, over the figure's own
// colours on either side; then the light is out.
TEST_F(UnitCombatTest, AStruckSoldierFlashesForAMoment) {
    Spawn(Soldier(UnitClass::SwordMan), Team::Player, {-0.5f, 0}, {.damage = 10, .row = 0});
    Spawn(Soldier(UnitClass::SwordMan), Team::Bot, {0.5f, 3}, {.damage = 10, .row = 1});
    Unit& struck = Spawn(dummy, Team::Bot, {0.5f, 0}, {.health = 1000, .row = 0});
    // One hit of 10 is more than its 5 health, so this unit shows the flash of a killing blow.
    Unit& killed = Spawn(dummy, Team::Player, {-0.5f, 3}, {.health = 5, .row = 1});
    GameController::StartBattle();
    const auto player = [](const Unit& unit) -> const SkeletonPlayer& { return unit.Skeleton()->Player(); };

    Run(anim::kAttackHit - 0.02f);
    for (const Unit* unit : {&struck, &killed}) EXPECT_EQ(player(*unit).Glow(), Color::Clear());
    Run(0.04f);
    ASSERT_TRUE(killed.isDead());
    for (const Unit* unit : {&struck, &killed}) {
        EXPECT_TRUE(unit->Flash().Showing());
        EXPECT_EQ(player(*unit).Glow(), HitFlash::kGlow);
        // The flash works through the glow alone; the tint stays white, which keeps the figure's
        // own colours.
        EXPECT_EQ(player(*unit).Tint(), Color::White());
    }
    // The clock is now 0.04 s past the end of the flash, counted from the hit.
    Run(HitFlash::kSeconds + 0.02f);
    for (const Unit* unit : {&struck, &killed}) {
        EXPECT_FALSE(unit->Flash().Showing());
        EXPECT_EQ(player(*unit).Glow(), Color::Clear());
    }
}

TEST_F(UnitCombatTest, WithoutAttackDelayTheNextAttackStartsInTheFrameTheLastEndsWithADelayItStandsIdleFirst) {
    Unit& eager = Spawn(Soldier(UnitClass::SwordMan), Team::Player, {-0.5f, 0}, {.row = 0});
    Unit& patient = Spawn(Soldier(UnitClass::SwordMan, {{"attackDelay", 0.3}}), Team::Player, {-0.5f, 3}, {.row = 1});
    Spawn(dummy, Team::Bot, {0.5f, 0}, {.health = 1000, .row = 0});
    Spawn(dummy, Team::Bot, {0.5f, 3}, {.health = 1000, .row = 1});
    GameController::StartBattle();

    std::vector<std::string> eagerNext;
    std::vector<std::string> patientNext;
    double patientCompletedAt = -1.0;
    // The callback runs after the unit has reacted, so the current animation is already the one it
    // chose in this same frame: the next attack without a delay, idle with one.
    OnComplete(eager, [&](const std::string& name) {
        if (name == "attack_1") eagerNext.emplace_back(eager.CurrentAnimation());
    });
    OnComplete(patient, [&](const std::string& name) {
        // Keeps the first completion only, as the pause is measured from there.
        if (name != "attack_1" || patientCompletedAt >= 0.0) return;
        patientNext.emplace_back(patient.CurrentAnimation());
        patientCompletedAt = world->Time();
    });
    Run(anim::kAttack + 0.05f);
    EXPECT_EQ(eagerNext, std::vector<std::string>{"attack_1"});
    EXPECT_EQ(patientNext, std::vector<std::string>{"idle"});

    ASSERT_TRUE(RunUntil([&] { return patient.CurrentAnimation() == "attack_1"; }, 1.0f));
    // Both ends of the pause fall on whole steps, so the measured time may be off by a step or so.
    EXPECT_NEAR(world->Time() - patientCompletedAt, 0.3, 1.5 * static_cast<double>(kStep));
}

// A class with the name of the animation it must die with, since that name differs between
// classes.
struct DeathCase {
    UnitClass unitClass;
    const char* deathAnimation;
};

TEST_F(UnitCombatTest, DiesOnceAtZeroHealthAndLeavesTheFieldWhenItsDeathAnimationEnds) {
    const std::vector<DeathCase> cases = {
        {UnitClass::SwordMan, "dead"}, {UnitClass::Orc, "dead2"}, {UnitClass::Gandalf, "die"}, {UnitClass::Archer, "dead"}};
    // One bystander on each side outlives the victims, so the battle does not end while they die
    // one after another.
    Spawn(dummy, Team::Player, {-8, 0});
    Spawn(dummy, Team::Bot, {8, 0});
    std::vector<Unit*> victims;
    for (const DeathCase& c : cases) victims.push_back(&Spawn(Soldier(c.unitClass, {{"speed", 0}}), Team::Bot, {3, 0}, {.health = 30}));
    int eliminated = 0;
    GameController::onEliminateUnit.Subscribe(listeners, [&](Team team) {
        EXPECT_EQ(team, Team::Bot);
        ++eliminated;
    });
    GameController::StartBattle();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(ToString(cases[i].unitClass));
        Unit& victim = *victims[i];
        // The victim's object is destroyed during the loop, and this reference can tell that,
        // where a plain pointer could not.
        const ObjectRef object = victim.Object().Ref();
        eliminated = 0;
        // 29 of 30 leaves 1 and the unit lives; the next point brings it to exactly 0, which is
        // enough to die.
        victim.GetDamage(29);
        EXPECT_FALSE(victim.isDead());
        EXPECT_EQ(victim.Health(), 1);
        victim.GetDamage(1);
        EXPECT_TRUE(victim.isDead());
        EXPECT_EQ(victim.State(), UnitState::Dead);
        EXPECT_EQ(victim.CurrentAnimation(), cases[i].deathAnimation);
        EXPECT_EQ(eliminated, 1);
        // A dead unit leaves its team's list at once but stays in allUnits until its death
        // animation ends.
        EXPECT_EQ(std::count(field->botUnits.begin(), field->botUnits.end(), &victim), 0);

        Run(anim::kDeath / 2.0f);
        // A hit on a dead unit must not count a second death or restart the animation; a restart
        // would put the track time back near 0.
        victim.GetDamage(50);
        EXPECT_EQ(eliminated, 1);
        EXPECT_NEAR(victim.Skeleton()->State()->GetCurrent(0)->TrackTime(), anim::kDeath / 2.0f, 2 * kStep);
        Run(anim::kDeath / 2.0f - 0.05f);
        ASSERT_TRUE(object.Get());
        EXPECT_EQ(std::count(field->allUnits.begin(), field->allUnits.end(), &victim), 1);
        Run(0.1f);
        EXPECT_FALSE(object.Get());
        // The unit is gone by now, so its address is compared and nothing in it is read.
        for (Unit* unit : field->allUnits) EXPECT_NE(unit, &victim);
    }
    EXPECT_FALSE(field->end());
}

// Health falls whether or not a battle runs, and is not held at zero, but death needs a running
// battle. The bot at -50 therefore lives until a hit after the start, and the player at -400 lives
// on because the last bot's death has ended the battle.
TEST_F(UnitCombatTest, DamageOutsideTheBattleLowersHealthButDoesNotKill) {
    Unit& player = Spawn(Soldier(UnitClass::SwordMan), Team::Player, {-0.5f, 0});
    Unit& bot = Spawn(dummy, Team::Bot, {0.5f, 0}, {.health = 100});
    int eliminated = 0;
    GameController::onEliminateUnit.Subscribe(listeners, [&](Team) { ++eliminated; });

    bot.GetDamage(150);
    EXPECT_EQ(bot.Health(), -50);
    EXPECT_FALSE(bot.isDead());

    GameController::StartBattle();
    bot.GetDamage(1);
    ASSERT_TRUE(bot.isDead());
    ASSERT_TRUE(field->end());
    player.GetDamage(500);
    EXPECT_EQ(player.Health(), -400);
    EXPECT_FALSE(player.isDead());
    EXPECT_EQ(eliminated, 1);
}

TEST_F(UnitCombatTest, AStunCountsOnlyUnfrozenTimeAndASecondStunDoesNotExtendIt) {
    Unit& frozenOne = Spawn(Soldier(UnitClass::SwordMan), Team::Player, {-0.5f, 0}, {.row = 0});
    Unit& restunned = Spawn(Soldier(UnitClass::SwordMan), Team::Player, {-0.5f, 3}, {.row = 1});
    Spawn(dummy, Team::Bot, {0.5f, 0}, {.health = 1000, .row = 0});
    Spawn(dummy, Team::Bot, {0.5f, 3}, {.health = 1000, .row = 1});
    GameController::StartBattle();
    Run(0.1f);

    // Of the time that follows, the 5 s spent frozen do not count: 0.85 s of the stun's 1 s have
    // passed at the next check and 1.15 s at the last.
    frozenOne.Stun(1.0f);
    EXPECT_EQ(frozenOne.State(), UnitState::Stun);
    EXPECT_EQ(frozenOne.CurrentAnimation(), "idle");
    EXPECT_TRUE(StunShown(frozenOne));
    GameController::FreezeBattle();
    Run(5.0f);
    EXPECT_EQ(frozenOne.State(), UnitState::Stun);
    GameController::UnFreezeBattle();
    Run(0.85f);
    EXPECT_EQ(frozenOne.State(), UnitState::Stun);
    Run(0.3f);
    EXPECT_EQ(frozenOne.State(), UnitState::Attack);
    EXPECT_FALSE(StunShown(frozenOne));

    restunned.Stun(1.0f);
    Run(0.5f);
    // Ignored, because the unit is already stunned. The first stun still ends after 1 s: the unit
    // is stunned at 0.85 s and attacks at 1.15 s, long before the 5 s asked for here.
    restunned.Stun(5.0f);
    Run(0.35f);
    EXPECT_EQ(restunned.State(), UnitState::Stun);
    Run(0.3f);
    EXPECT_EQ(restunned.State(), UnitState::Attack);
}

// A stun stops the walk only: a pause after an attack runs on and ends in the next attack.
TEST_F(UnitCombatTest, AStunLeavesARunningAttackDelayToEndInTheNextAttack) {
    Unit& attacker = Spawn(Soldier(UnitClass::SwordMan, {{"attackDelay", 0.5}}), Team::Player, {-0.5f, 0});
    Unit& target = Spawn(dummy, Team::Bot, {0.5f, 0}, {.health = 1000});
    GameController::StartBattle();
    bool stunned = false;
    OnComplete(attacker, [&](const std::string& name) {
        // Stuns once, at the end of the first attack; a later completion must not start another
        // stun.
        if (name != "attack_1" || stunned) return;
        stunned = true;
        attacker.Stun(2.0f);
    });
    ASSERT_TRUE(RunUntil([&] { return stunned; }, 1.0f));
    // Taken after the first hit has landed, so a lower value later can only come from the next
    // attack.
    const int health = target.Health();
    // Shorter than the stun of 2 s, so the attack found here began while the stun was still
    // running.
    Run(1.5f);
    EXPECT_EQ(attacker.State(), UnitState::Attack);
    EXPECT_LT(target.Health(), health);
}

TEST_F(UnitCombatTest, AStunnedUnitWhoseTargetIsFarWalksOnOnceTheStunIsOver) {
    // Eight units from its enemy and so out of reach, which means it has to walk once the stun is
    // over.
    Unit& walker = Spawn(Soldier(UnitClass::SwordMan), Team::Player, {-4, 0});
    Spawn(dummy, Team::Bot, {4, 0});
    GameController::StartBattle();
    walker.Stun(1.0f);
    ASSERT_TRUE(RunUntil([&] { return !StunShown(walker); }, 1.5f));
    // Walking need not start in the very frame the stun mark goes out, so it gets a short while.
    EXPECT_TRUE(RunUntil([&] { return walker.State() == UnitState::Moving; }, 0.6f));
    EXPECT_EQ(walker.CurrentAnimation(), "run");
}

TEST_F(UnitCombatTest, FreezingStopsTheSkeletonAndTheWalkAndThawingResumesBoth) {
    Unit& walker = Spawn(Soldier(UnitClass::SwordMan), Team::Player, {-4, 0});
    Spawn(dummy, Team::Bot, {4, 0});
    GameController::StartBattle();
    ASSERT_TRUE(RunUntil([&] { return walker.State() == UnitState::Moving; }, 1.0f));
    EXPECT_EQ(walker.CurrentAnimation(), "run");

    GameController::FreezeBattle();
    EXPECT_TRUE(walker.IsFreeze());
    EXPECT_EQ(TimeScale(walker), 0.0f);
    const Vec2 frozenAt = walker.Position();
    const float trackTime = walker.Skeleton()->State()->GetCurrent(0)->TrackTime();
    Run(1.0f);
    // Compared exactly, since a frozen unit must not move even by a fraction of a step.
    EXPECT_EQ(walker.Position(), frozenAt);
    EXPECT_EQ(walker.Skeleton()->State()->GetCurrent(0)->TrackTime(), trackTime);

    GameController::UnFreezeBattle();
    EXPECT_FALSE(walker.IsFreeze());
    EXPECT_EQ(TimeScale(walker), 1.0f);
    Run(0.5f);
    // Half a second at a speed of 1.5 is 0.75 units, with two steps of walking allowed either way;
    // the frozen second must not be made up.
    EXPECT_NEAR(walker.Position().x - frozenAt.x, 1.5f * 0.5f, 2 * 1.5f * kStep);
}

}  // namespace
}  // namespace korvane::testing
