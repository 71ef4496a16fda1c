/*
 * Chains animation ends: a finished death clip starts the bomb clip instead of removing the unit,
 * and the end of that clip spawns the blast, which takes over the removal.
 */
#include "battle/boomer.h"

#include "battle/battle_spawn.h"
#include "battle/bomb.h"
#include "battle/percent.h"
#include "engine/destroy_timer.h"
#include "engine/game_object.h"
#include "engine/skeleton/track_entry.h"

namespace korvane {

void Boomer::OnAnimationComplete(TrackEntry& entry) {
    const std::string& name = entry.AnimationName();
    if (IsAttackName(name)) {
        if (_isAction) OnCompleteAttack();
    } else if (name == "dead" || name == "dead2") {
        OnCompleteDead();
    } else if (name == ANIM_BOMB) {
        OnCompleteSkill();
    }
}

void Boomer::OnCompleteDead() { PlayAnimation(ANIM_BOMB, false); }

void Boomer::OnCompleteSkill() {
    GameObject* blast = SpawnInWorld(GetWorld(), effectBombExplode_.Get(), Position());
    Bomb* bomb = blast ? blast->GetComponent<Bomb>() : nullptr;
    if (!bomb) {
        // Without its blast the Boomer still leaves the field.
        if (blast) blast->Destroy();
        // Names the base version on purpose: this class's own OnCompleteDead would start the bomb
        // clip again, whose end leads back here.
        Unit::OnCompleteDead();
        return;
    }
    bomb->Init(Percent(_damage, kBlastPercent), team, *this);
    DestroyTimer::After(*blast, 2.0f);
}

}  // namespace korvane
