/*
 * Answers the attack event with a blow on the living target, and on strong attacks first spawns a
 * damaging patch of ground ahead, which needs no living target.
 */
#include "battle/orc.h"

#include "battle/battle_spawn.h"
#include "battle/ground_broker.h"
#include "battle/percent.h"
#include "engine/destroy_timer.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_notice.h"

namespace korvane {

void Orc::Init(Team team_, int row_, int health, int damage, int level) {
    Unit::Init(team_, row_, health, damage, level);
    _animMove = "walk";
    _animDie = "dead2";
}

void Orc::HandleAnimationEvent(TrackEntry& /*entry*/, const AnimationNotice& notice) {
    if (!notice.IsEvent(EVENT_ATTACK)) return;
    PlaySoundAttack();
    if (_isStrongAttack()) {
        // A faceDirection() of -1 at x = 4 puts the patch at 2.5.
        const Vec2 at = Position() + Vec2{static_cast<float>(faceDirection()) * kGroundBreakReach, 0.0f};
        if (GameObject* ground = SpawnInWorld(GetWorld(), effectBrokeGround_.Get(), at)) {
            if (auto* broker = ground->GetComponent<GroundBroker>()) broker->Init(Percent(_damage, _damageRatioSkill), team);
            // The patch is removed after two seconds even if it has no GroundBroker.
            DestroyTimer::After(*ground, 2.0f);
        }
    }
    if (TargetAlive()) Target()->GetDamage(_damage);
}

}  // namespace korvane
