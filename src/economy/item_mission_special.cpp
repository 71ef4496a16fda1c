/*
 * Runs the VIP mission row, whose state comes from a shared claimed flag rather than from counted
 * progress. Each enable rebuilds the reward and rereads the flag, and a tap claims the reward
 * once.
 */
#include "economy/item_mission_special.h"

#include <string>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/mission_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "screens/audio_manager.h"

namespace korvane {

void ItemMissionSpecial::Awake() {
    if (Button* claim = _btnClaim.Get()) claim->onClick.Subscribe(buttons_, [this] { ClaimOnClick(); });
}

void ItemMissionSpecial::OnEnable() {
    // The reward is built in the text form "amount-kind", so an amount of 200 gives "200-diamond".
    _reward = RewardConfig::ParseString(std::to_string(GameConstant::VIP_GEM_REWARD) + "-diamond");
    _state = MissionManager::isClaimVip ? MissionState::Claimed : MissionState::Completed;
    Display();
}

void ItemMissionSpecial::OnDestroy() { buttons_.Clear(); }

void ItemMissionSpecial::Display() {
    ShowMissionState(_state, GetWorld().GetContent(), _bg.Get(), _btnClaim.Get(), _iconTick.Get());
}

void ItemMissionSpecial::ClaimOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    // The shared flag is checked beside the row's own state, because it may have been set since
    // the last OnEnable.
    if (_state != MissionState::Completed || MissionManager::isClaimVip) return;
    _state = MissionState::Claimed;
    Display();
    MainController::ClaimVIPReward(_reward);
}

}  // namespace korvane
