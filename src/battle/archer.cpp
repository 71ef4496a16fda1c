/*
 * Gives the archer its ranged attack and the small steps it takes between attacks. Attack events
 * inside the animations release the arrows, AimArrow works out rotation and force, and ShootArrow
 * spawns the copy and launches it. After an attack, IOnCompleteAttack fits an optional random step
 * into the attack delay and then resumes the fight.
 */
#include "battle/archer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/arrow.h"
#include "battle/battle_field.h"
#include "battle/battle_spawn.h"
#include "battle/far_range.h"
#include "data/game_constant.h"
#include "data/random_extensions.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/skeleton/track_entry.h"
#include "engine/ui/tween_visuals.h"
#include "engine/world.h"

namespace korvane {

bool Archer::IsTargetInRange(Vec2 targetDirection) { return IsInFarRange(targetDirection, _attackRangeMax); }

void Archer::HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) {
    if (!notice.IsEvent(EVENT_ATTACK)) return;
    PlaySoundAttack();
    if (IsAttackName(entry.AnimationName())) {
        Unit* target = Target();
        const GameObject* point = _shotPoint.Get();
        if (target && point) ShootArrow(*target, *point, _damage);
    } else if (entry.AnimationName() == ANIM_SKILL_TEAM) {
        Shoot5Arrows();
    }
}

Archer::Shot Archer::AimArrow(Vec2 shotPoint, Vec2 targetPosition, FaceDirection face) {
    const Vec2 aim = targetPosition + Vec2{0.0f, 0.5f};
    const Vec2 toAim = aim - shotPoint;
    Shot shot;
    // Subtracting 90 makes zero degrees mean straight up: a target directly above gives 90 - 90 =
    // 0, one directly to the right 0 - 90 = -90.
    shot.rotation = std::atan2(toAim.y, toAim.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    const float dx = std::abs(toAim.x);
    shot.straight = dx <= _deltaXBoundForStraightArrow;
    if (!shot.straight) shot.rotation += static_cast<float>(face) * 30.0f;
    shot.force = toAim.Length() * _distanceRatio;
    if (!shot.straight) {
        // Only arced shots divide by dx, and there it exceeds the straight-arrow bound, so a bound
        // of zero or more rules out division by zero.
        shot.force = _yRatio * toAim.y + shot.force + _xRatio / dx;
        // Must be tested before the cap is applied on the next line, since afterwards it would be
        // true for every arc.
        shot.unique = shot.force <= kMaxArcForce;
        shot.force = std::min(shot.force, kMaxArcForce);
    }
    return shot;
}

void Archer::ShootArrow(Unit& target, const GameObject& shotPoint, int damage) {
    const Vec2 from = shotPoint.WorldPosition();
    const Shot shot = AimArrow(from, target.Position(), faceDirection());
    GameObject* copy = SpawnInWorld(GetWorld(), arrowTemplate_.Get(), from, shot.rotation);
    if (!copy) return;
    if (auto* arrow = copy->GetComponent<Arrow>()) arrow->Shoot(target, damage, shot.force, shot.straight, shot.unique);
}

void Archer::Shoot5Arrows() {
    const GameObject* point = _shotPoint5Arrows.Get();
    if (!point || !BattleField::Instance) return;
    // Half damage per arrow, with the fraction dropped: 25 becomes 12.
    for (Unit* target : BattleField::Instance->FindRandomTargetsInfrontOfFace(*this, 5))
        ShootArrow(*target, *point, _damage / 2);
}

// The step counts towards the delay: with a delay of 1.0 and a step of 0.4 seconds, 0.6 remain. A
// longer step is not awaited; the fight goes on after one frame while the tween still runs.
Routine Archer::IOnCompleteAttack() {
    const float stepSeconds = RandomMove();
    if (stepSeconds > _attackDelay)
        co_await WaitFrame{};
    else
        co_await WaitSeconds{_attackDelay - stepSeconds};
    ContinueFight();
}

// Returns the seconds the step takes, or 0 for the 70 percent case of standing idle.
float Archer::RandomMove() {
    if (RandomExtensions::RandomDependOnProbability({0.7f, 0.3f}) == 0) {
        PlayAnimation(_animIdle, true);
        return 0.0f;
    }
    static constexpr Vec2 kSteps[] = {{-kStep, 0.0f}, {kStep, 0.0f}, {0.0f, kStep}, {0.0f, -kStep}};
    Vec2 next = Object().transform.localPosition + kSteps[Random::Shared().Range(0, 4)];
    next.y = std::clamp(next.y, GameConstant::MAP_BOUNDARY_Y_MIN, GameConstant::MAP_BOUNDARY_Y_MAX);
    PlayAnimation("run", true);
    // Based on the full step length, so a step shortened by the clamp at the map edge takes the
    // same time and moves more slowly.
    const float seconds = kStep / _realSpeed;
    TweenDef step = tweens::MoveTo(Object(), next, seconds);
    step.ease = Ease::Linear;
    step.onComplete = [this] {
        _tweener = {};
        // Only an Archer still standing between attacks goes back to idle: one that has
        // begun its next attack or walk meanwhile (the step can outlast the pause) keeps
        // that animation, or its attack would never complete.
        if (_state == UnitState::Idle) PlayAnimation(_animIdle, true);
    };
    _tweener = GetWorld().Tweens().Start(std::move(step));
    return seconds;
}

}  // namespace korvane
