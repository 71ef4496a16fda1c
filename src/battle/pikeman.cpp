/*
 * Splits the attack event by the animation playing: an attack clip hurts the one living target,
 * while the team-skill clip activates the spear and needs no target.
 */
#include "battle/pikeman.h"

#include "battle/spear.h"
#include "engine/game_object.h"
#include "engine/skeleton/track_entry.h"

namespace korvane {

void Pikeman::HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) {
    if (!notice.IsEvent(EVENT_ATTACK)) return;
    PlaySoundAttack();
    if (IsAttackName(entry.AnimationName()) && TargetAlive()) Target()->GetDamage(_damage);
    if (entry.AnimationName() == ANIM_SKILL_TEAM)
        if (Spear* spear = _spear.Get()) spear->Active(_damage, team);
}

}  // namespace korvane
