/*
 * Runs one mission row, from the stored progress handed to Init to the payout when its button is
 * tapped. Init turns the progress into one of three states, and Display draws texts and look from
 * that state alone. A tap moves a completed row to claimed, redraws it, and only then hands the
 * mission to MainController.
 */
#include "economy/item_mission.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "screens/audio_manager.h"

namespace korvane {

void ItemMission::Awake() {
    if (Button* claim = _btnClaim.Get()) claim->onClick.Subscribe(buttons_, [this] { ClaimOnClick(); });
}

void ItemMission::OnDestroy() { buttons_.Clear(); }

void ItemMission::Init(const MissionConfig& data, int count, bool beClaimed) {
    // The mission is copied, so Display and a later claim do not depend on the caller's object
    // staying alive.
    _data = data;
    _count = std::max(count, 0);
    // Progress decides before the claimed flag: below the quantity a row is in progress even if
    // beClaimed is true. With a quantity of 5, a count of -2 shows as 0/5 and a count of 7 as 5/5.
    if (_count < data.quantity) {
        _state = MissionState::InProgress;
    } else {
        _count = data.quantity;
        _state = beClaimed ? MissionState::Claimed : MissionState::Completed;
    }
    Display();
}

void ItemMission::Display() {
    std::string name = _data.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (Text* label = _textDescription.Get())
        label->SetValue(name + " (" + std::to_string(_count) + "/" + std::to_string(_data.quantity) + ")");
    if (Text* label = _textExp.Get()) label->SetValue("x" + std::to_string(_data.exp));
    ShowMissionState(_state, GetWorld().GetContent(), _bg.Get(), _btnClaim.Get(), _iconTick.Get());
}

void ItemMission::ClaimOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    // Paid once: a second tap in the same frame finds it claimed.
    if (_state != MissionState::Completed) return;
    _state = MissionState::Claimed;
    Display();
    MainController::ClaimMissionReward(_data);
    AudioManager::Instance().Play(GameConstant::AUDIO_UI_BONUS);
}

}  // namespace korvane
