/*
 * Turns the attack event of the casting animation into a thunder ball flying from the shot point
 * to the current target. A dead target is replaced first, and the shot is dropped when there is no
 * target or shot point.
 */
#include "battle/gandalf.h"

#include "battle/battle_spawn.h"
#include "battle/far_range.h"
#include "battle/percent.h"
#include "battle/thunder_ball.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_notice.h"

namespace korvane {

void Gandalf::Init(Team team_, int row_, int health, int damage, int level) {
    Unit::Init(team_, row_, health, damage, level);
    _animDie = "die";
}

bool Gandalf::IsTargetInRange(Vec2 targetDirection) { return IsInFarRange(targetDirection, _attackRangeMax); }

void Gandalf::HandleAnimationEvent(TrackEntry& /*entry*/, const AnimationNotice& notice) {
    if (!notice.IsEvent(EVENT_ATTACK)) return;
    PlaySoundAttack();
    if (!TargetAlive()) FindTarget();
    FireThunderBall();
}

void Gandalf::FireThunderBall() {
    Unit* target = Target();
    const GameObject* point = _shotPoint.Get();
    if (!target || !point) return;
    const Vec2 from = point->WorldPosition();
    GameObject* copy = SpawnInWorld(GetWorld(), (team == Team::Bot ? thunderBallRed_ : thunderBallBlue_).Get(), from);
    if (!copy) return;
    // The chain damage is worked out here from the full damage: 50 at the default 35 percent gives
    // 17.
    if (auto* ball = copy->GetComponent<ThunderBall>())
        ball->Fire(from, *this, *target, _damage, _isStrongAttack(), Percent(_damage, _damageRatioSkill));
}

}  // namespace korvane
