#include "battle/pikeman.h"

#include <nlohmann/json.hpp>

#include "battle/spear.h"
#include "engine/find_ref.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/skeleton/track_entry.h"

namespace korvane {

void Pikeman::Read(const nlohmann::json& fields, JsonReader& reader) {
    Unit::Read(fields, reader);
    reader.Read(fields, "spear", spearPath_);
}

void Pikeman::Awake() {
    Unit::Awake();
    _spear = FindComponentRef<Spear>(Object(), spearPath_);
}

void Pikeman::HandleAnimationEvent(TrackEntry& entry, const AnimationNotice& notice) {
    if (!notice.IsEvent(EVENT_ATTACK)) return;
    PlaySoundAttack();
    if (IsAttackName(entry.AnimationName()) && TargetAlive()) Target()->GetDamage(_damage);
    if (entry.AnimationName() == ANIM_SKILL_TEAM)
        if (Spear* spear = _spear.Get()) spear->Active(_damage, team);
}

}  // namespace korvane
