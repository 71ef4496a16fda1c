/*
 * Hurts a unit caught in the blast, slides it sideways and stuns it when the slide ends. Init must
 * come first, as it supplies the damage and the point to push away from.
 */
#include "battle/strong_bow.h"

#include "battle/unit.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/ui/tween_visuals.h"
#include "engine/world.h"

namespace korvane {

void StrongBow::Init(Unit& owner, int damage, Team team) {
    // Copied, so the push direction does not depend on the owner still existing.
    ownerPosition_ = owner.Position();
    _damage = damage;
    _team = team;
}

void StrongBow::ActOn(Unit& enemy) {
    enemy.GetDamage(_damage);
    KnockBack(enemy);
}

void StrongBow::KnockBack(Unit& enemy) {
    const float direction = enemy.Position().x > ownerPosition_.x ? 1.0f : -1.0f;
    GameObject& object = enemy.Object();
    // A unit at x = 3 hit from x = 1 slides to 3.5 with the default distance; one level with the
    // owner goes left.
    TweenDef push = tweens::MoveTo(object, object.transform.localPosition + Vec2{direction * _knockBackRatio, 0.0f}, 0.5f);
    const ComponentRef<Unit> pushed(object.Ref(), &enemy);
    const float stun = _stunDuration;
    // The unit may die or be destroyed during the half-second slide, so it is looked up again
    // before the stun.
    push.onComplete = [pushed, stun] {
        if (Unit* unit = pushed.Get(); unit && !unit->isDead()) unit->Stun(stun);
    };
    object.GetWorld().Tweens().Start(std::move(push));
}

}  // namespace korvane
