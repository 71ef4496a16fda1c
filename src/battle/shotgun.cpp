/*
 * Chooses between a close hit, a far shot and a blast when an attack starts, and deals the damage
 * when the animation reaches its attack event. _nAttacks and _isNearAttack carry the choice from
 * Attack to HandleAnimationEvent.
 */
#include "battle/shotgun.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_spawn.h"
#include "battle/far_range.h"
#include "battle/percent.h"
#include "battle/strong_bow.h"
#include "engine/destroy_timer.h"
#include "engine/game_object.h"
#include "engine/skeleton/animation_notice.h"

namespace korvane {

bool Shotgun::IsTargetInRange(Vec2 targetDirection) { return IsInFarRange(targetDirection, _attackRangeMax); }

void Shotgun::Attack() {
    _state = UnitState::Attack;
    // Close hits count too, so attacks 3, 6 and 9 are the strong ones, and a strong turn spent at
    // close range gives no blast.
    ++_nAttacks;
    const Vec2 d = DirectionToTarget();
    const std::vector<std::string>& names = AttackNames();
    const auto name = [&names](std::size_t i) { return i < names.size() ? std::string_view(names[i]) : ""; };
    // The near zone is flat: a range of 1.0 allows 1.0 sideways but only about 0.33 up or down.
    _isNearAttack = std::abs(d.x) <= _nearAttackRange && std::abs(d.y) <= _nearAttackRange / 3.0f;
    if (_isNearAttack)
        PlayAnimation(name(1), false);
    else
        PlayAnimation(_isStrongAttack() ? ANIM_SKILL : name(0), false);
}

void Shotgun::HandleAnimationEvent(TrackEntry& /*entry*/, const AnimationNotice& notice) {
    if (!notice.IsEvent(EVENT_ATTACK)) return;
    if (!_isNearAttack) PlaySoundAttack();
    Unit* target = Target();
    if (_isStrongAttack() && !_isNearAttack && target) {
        // Facing 1 with the target at x = 5, the blast appears at 4.9, just on the shooter's side.
        const Vec2 at = target->Position() - Vec2{0.1f * static_cast<float>(faceDirection()), 0.0f};
        if (GameObject* blast = SpawnInWorld(GetWorld(), effectStrongBow_.Get(), at)) {
            if (auto* bow = blast->GetComponent<StrongBow>()) bow->Init(*this, Percent(_damage, _damageRatioSkill), team);
            DestroyTimer::After(*blast, 2.0f);
        }
    }
    // The plain damage is dealt on strong shots as well, on top of the blast.
    if (TargetAlive()) Target()->GetDamage(_damage);
}

}  // namespace korvane
