/*
 * Dresses one mission row for its state by setting sprites, visibility and clickability on
 * whichever widgets the caller passes; a null widget is skipped.
 */
#include "economy/mission_row_look.h"

#include "data/sprite_sets.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace korvane {

void ShowMissionState(MissionState state, const Content* content, Image* bg, Button* claim, GameObject* tick) {
    // Without content the sprite sources are default-built, and their sprites are still assigned
    // below.
    const MissionBgSource backgrounds = content ? MissionBgSource::Load(*content) : MissionBgSource{};
    const ButtonSpriteSource buttons = content ? ButtonSpriteSource::Load(*content) : ButtonSpriteSource{};
    if (bg) {
        bg->sprite = state == MissionState::InProgress ? backgrounds.inProgress
                     : state == MissionState::Completed ? backgrounds.completed
                                                         : backgrounds.claimed;
    }
    if (claim) {
        const bool on = state == MissionState::Completed;
        claim->Object().SetActive(state != MissionState::Claimed);
        // Both sprites go in before SetInteractable, which draws from them; set afterwards, the
        // button could keep the look of an earlier state.
        claim->normalSprite = on ? buttons.missionEnable : buttons.missionDisable;
        claim->disabledSprite = buttons.missionDisable;
        claim->SetInteractable(on);  // draws the sprite of its state
    }
    if (tick) tick->SetActive(state == MissionState::Claimed);
}

}  // namespace korvane
