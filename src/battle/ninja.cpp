/*
 * Opens with a timed leap: the furthest enemy is picked at once, a random wait of up to a second
 * follows, then jump_down and jump_up play in turn. The completion of each clip drives the next
 * step, and the position changes between the two.
 */
#include "battle/ninja.h"

#include "battle/battle_field.h"
#include "data/random_extensions.h"
#include "engine/skeleton/track_entry.h"

namespace korvane {

void Ninja::OnReady() {
    _isAction = true;
    _state = UnitState::Idle;
    ListenToSkeleton();
    FindFurthestTarget();
    StartRoutine(AssaultFromBehind());
}

void Ninja::FindFurthestTarget() {
    BattleField& field = *BattleField::Instance;
    Unit* target = BattleField::FindFurthestUnit(Position(), field.GetEnemiesOf(*this));
    if (!target) return;
    SetTarget(target);
    ++target->enemyMeleeCount;
}

Routine Ninja::AssaultFromBehind() {
    co_await WaitSeconds{RandomExtensions::RandomRange(0.0f, 1.0f)};
    PlayAnimation("jump_down", false);
}

// Unlike the opening search, this one clears the target when nobody is found.
void Ninja::FindTarget() {
    Unit* target = BattleField::Instance->FindTargetOf(*this);
    SetTarget(target);
    if (target) ++target->enemyMeleeCount;
}

Routine Ninja::Move(Vec2 /*direction*/) {
    co_await WaitFrame{};
    _state = UnitState::Moving;
    PlayAnimation("run", true);
    co_await WalkToTarget(_speed);
}

void Ninja::OnAnimationComplete(TrackEntry& entry) {
    Unit::OnAnimationComplete(entry);
    const std::string& name = entry.AnimationName();
    if (name == "jump_down") {
        if (const Unit* target = Target()) {
            const Vec2 at = target->Position();
            // Lands on the side away from x = 0: a target at 3.0 gives 3.5, one at -3.0 gives
            // -3.5.
            SetPosition({at.x > 0.0f ? at.x + kLandingGap : at.x - kLandingGap, at.y});
        }
        PlayAnimation("jump_up", false);
    } else if (name == "jump_up") {
        if (Target())
            OnCompleteAttack();
        else
            Action();
    }
}

}  // namespace korvane
