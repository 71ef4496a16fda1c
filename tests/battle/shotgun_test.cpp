/*
 * Times a Shotgun's first three attacks against dummies and checks what the third adds. Close to
 * its target the unit strikes silently and never blasts; farther off its third shot also creates a
 * StrongBow, which costs extra health, pushes the target and then stuns it. Each check sits a few
 * hundredths of a second before or after an event, so the Run calls add up and depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/game_controller.h"
#include "battle/shotgun.h"
#include "battle/strong_bow.h"
#include "battle_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"

namespace korvane::testing {
namespace {

class ShotgunTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        shotgun = Soldier(UnitClass::Shotgun, {{"speed", 0}});
        dummy = Soldier(UnitClass::SwordMan, {{"attackNames", nlohmann::json::array()}, {"speed", 0}});
    }
    // The attack animations the unit starts from now on.
    std::vector<std::string>& Attacks(Unit& unit) {
        // Both the listener and the caller keep a reference to this list, so a later call for
        // another unit must not move it.
        auto& played = attacks_.emplace_back();
        unit.Skeleton()->State()->Notices().Subscribe(listeners, [&played](TrackEntry& entry, const AnimationNotice& notice) {
            if (notice.type == AnimationNoticeType::Start && entry.AnimationName() != "idle") played.push_back(entry.AnimationName());
        });
        return played;
    }
    // Tells whether the sound is playing at this moment, so it has to be asked right after a shot.
    static bool Heard(const Unit& unit) { return unit.Object().Find("sfx")->GetComponent<AudioSource>()->IsPlaying(); }

    // Two whole attacks, then the way to the hit event of the third.
    static constexpr float kThirdHit = 2 * anim::kAttack + anim::kAttackHit;
    std::string shotgun, dummy;

private:
    std::deque<std::vector<std::string>> attacks_;  // stays in place as it grows
};

TEST_F(ShotgunTest, AtHandItHitsSilentlyWithTheStockAndNeverBlastsFartherItShootsAndEveryThirdShotBlasts) {
    Shotgun& close = SpawnAs<Shotgun>(shotgun, Team::Player, {0, 0}, {.row = 0});
    Unit& closeTarget = Spawn(dummy, Team::Bot, {0.8f, 0}, {.health = 1000, .row = 0});
    Shotgun& far = SpawnAs<Shotgun>(shotgun, Team::Player, {0, 6}, {.row = 1});
    Unit& farTarget = Spawn(dummy, Team::Bot, {3, 6}, {.health = 1000, .row = 1});
    GameController::StartBattle();
    const std::vector<std::string>& closeAttacks = Attacks(close);
    const std::vector<std::string>& farAttacks = Attacks(far);

    Run(anim::kAttackHit + 0.05f);
    EXPECT_TRUE(close.IsNearAttack());
    EXPECT_FALSE(far.IsNearAttack());
    EXPECT_EQ(closeTarget.Health(), 990);
    EXPECT_EQ(farTarget.Health(), 990);
    EXPECT_FALSE(Heard(close));
    EXPECT_TRUE(Heard(far));

    // The clock now stands 0.05 s before the third hit, and the next Run takes it 0.05 s past it.
    Run(kThirdHit - anim::kAttackHit - 0.1f);
    EXPECT_EQ(farTarget.Health(), 980);
    EXPECT_TRUE(All<StrongBow>().empty());
    Run(0.1f);
    const std::vector<StrongBow*> blasts = All<StrongBow>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->Object().WorldPosition(), (Vec2{3 - 0.1f, 6}));
    // The blast adds 20 percent of the damage of 10, which is 2: three hits and one blast leave
    // 968.
    const int blastDamage = 20 * 10 / 100;
    EXPECT_EQ(farTarget.Health(), 1000 - 30 - blastDamage);
    EXPECT_EQ(closeTarget.Health(), 970);
    EXPECT_FALSE(Heard(close));
    EXPECT_EQ(closeAttacks, (std::vector<std::string>{"attack_2", "attack_2", "attack_2"}));
    EXPECT_EQ(farAttacks, (std::vector<std::string>{"attack_1", "attack_1", "skill"}));

    // Pushed half a unit away from the Shotgun over half a second, then stunned for one.
    Run(0.55f);
    EXPECT_NEAR(farTarget.Position().x, 3.5f, 1e-4f);
    EXPECT_EQ(farTarget.Position().y, 6.0f);
    EXPECT_EQ(farTarget.State(), UnitState::Stun);
    // The stun follows the push and so lasts from about 0.5 to 1.5 s after the blast; this check
    // falls at 1.45 s and the last one at 1.75 s.
    Run(0.85f);
    EXPECT_EQ(farTarget.State(), UnitState::Stun);
    Run(0.3f);
    EXPECT_NE(farTarget.State(), UnitState::Stun);
}

TEST_F(ShotgunTest, ABlastThatKillsStillPushesButDoesNotStun) {
    Spawn(shotgun, Team::Player, {0, 0});
    Spawn(dummy, Team::Player, {-6, 0});
    // Three shots of 10 leave 1 of the 31 health, so it takes the blast's 2 to kill.
    Unit& target = Spawn(dummy, Team::Bot, {3, 0}, {.health = 31});
    // A second bot keeps its side alive, so the battle is not over when the target dies.
    Spawn(dummy, Team::Bot, {9, 0});
    GameController::StartBattle();
    Run(kThirdHit + 0.05f);
    ASSERT_TRUE(target.isDead());
    Run(0.5f);
    EXPECT_NEAR(target.Position().x, 3.5f, 1e-4f);
    EXPECT_EQ(target.State(), UnitState::Dead);
}

}  // namespace
}  // namespace korvane::testing
