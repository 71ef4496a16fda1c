/*
 * Shared base of effects that hurt by area: it plays or disables the sound at the start, filters
 * contacts by team and life, and hands the rest to the derived ActOn.
 */
#include "battle/area_effect.h"

#include "battle/body_contact.h"
#include "battle/unit.h"
#include "data/main_model.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"

namespace korvane {

void AreaEffect::Start() {
    AudioSource* audio = _audio.Get();
    if (!audio) return;
    if (MainModel::soundState == 0)
        audio->SetEnabled(false);
    else
        audio->Play();
}

void AreaEffect::OnTriggerEnter2D(Collider2D& other) {
    if (Unit* unit = UnitOfBody(other); unit && unit->team != _team && !unit->isDead()) ActOn(*unit);
    // Also runs for an ally or a body without a unit, so the first contact of whatever kind ends
    // the trigger.
    SetTrigger(false);
}

void AreaEffect::SetTrigger(bool on) {
    if (auto* trigger = Object().GetComponent<Collider2D>()) trigger->SetEnabled(on);
}

bool AreaEffect::TriggerOn() const {
    const auto* trigger = Object().GetComponent<Collider2D>();
    return trigger && trigger->Enabled();
}

}  // namespace korvane
