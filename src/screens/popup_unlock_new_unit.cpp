/*
 * Shows one newly reached troop as a moving figure with its name, badge, confetti and sound. The
 * troop comes in through the shared PopupManager::popupData, which must be set before the popup is
 * enabled. Closing either moves on through MainController::unitUnlockQueue or ends the popup, and
 * disabling the popup removes the figure.
 */
#include "screens/popup_unlock_new_unit.h"

#include <any>

#include "army/main_controller.h"
#include "battle/unit_group.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/sprite_sets.h"
#include "data/unit_group_info.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/popup_effect.h"
#include "screens/popup_manager.h"

namespace korvane {

void PopupUnlockNewUnit::Awake() {
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
}

void PopupUnlockNewUnit::OnEnable() {
    // The pointer form of any_cast gives null for empty data or another type instead of throwing;
    // the second test catches a stored null pointer.
    UnitGroupInfo* const* record = std::any_cast<UnitGroupInfo*>(&PopupManager::popupData);
    if (!record || !*record) {
        Log::Error(std::string(LogMarker::Dev) + " the new-troop popup opened without a troop");
        return;
    }
    const UnitGroupInfo& unit = **record;
    RemoveTroop();
    if (GameObject* keeper = _troopKeeper.Get())
        if (UnitGroup* group = UnitGroup::StandFigure(*keeper, unit)) {
            _unitGroup = group->Object().Ref();
            group->AutoAnimate();
        }
    if (Text* name = _textUnitName.Get()) name->SetValue(std::string(UnitClassExtensions::GetName(unit.unitClass)));
    if (Image* badge = _iconLevel.Get())
        if (const Content* content = GetWorld().GetContent()) {
            badge->sprite = UnitLevelIconSource::Load(*content).Icon(unit.level);
            badge->SetNativeSize();
        }
    ShowEffect(_effectConffetti.Ref());
    AudioManager::Instance().Play(GameConstant::AUDIO_CONFFETTI);
}

void PopupUnlockNewUnit::OnDisable() { RemoveTroop(); }

void PopupUnlockNewUnit::OnDestroy() { buttons_.Clear(); }

void PopupUnlockNewUnit::RemoveTroop() {
    if (GameObject* figure = _unitGroup.Get()) figure->Destroy();
    // Emptying the reference leaves a second call with nothing to do, as OnDisable and the next
    // OnEnable both come here.
    _unitGroup = {};
}

void PopupUnlockNewUnit::CloseOnClick() {
    if (MainController::unitUnlockQueue.empty()) {
        MainController::ClosePopup(PopupType::UnlockUnit);
        return;
    }
    // Hidden before the next announcement, so the old figure is removed by OnDisable and the popup
    // can be enabled afresh.
    Object().SetActive(false);
    MainController::AnnounceNextUnitUnlock();
}

}  // namespace korvane
