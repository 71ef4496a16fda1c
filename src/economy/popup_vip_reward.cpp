/*
 * Lets the player claim the VIP reward once, with MissionManager::isClaimVip deciding whether the
 * claim button or the claimed text shows.
 */
#include "economy/popup_vip_reward.h"

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/mission_manager.h"
#include "economy/money_manager.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"

namespace korvane {

void PopupVIPReward::Awake() {
    if (Button* claim = _btnClaim.Get()) claim->onClick.Subscribe(buttons_, [this] { ClaimOnClick(); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
}

void PopupVIPReward::OnDestroy() { buttons_.Clear(); }

void PopupVIPReward::OnEnable() {
    _btnClaim.SetActive(!MissionManager::isClaimVip);
    _textClaimed.SetActive(MissionManager::isClaimVip);
}

void PopupVIPReward::ClaimOnClick() {
    // The flag is not set in this class, so refusing a second claim relies on MissionManager to
    // raise it.
    if (MissionManager::isClaimVip) return;
    MissionManager::ClaimVIPReward();
    MainController::ClaimVIPReward();
    // The flying diamonds are decoration: the claim is already made, so a missing money display or
    // diamond object only skips the animation.
    if (MoneyManager* boxes = MoneyManager::InstanceIfExists())
        if (GameObject* diamond = _objectDiamond.Get()) boxes->PlayBonusDiamondAnim(*diamond, kFlightCopies);
    AudioManager::Instance().Play(GameConstant::AUDIO_UI_BONUS);
    // Switched by hand because OnEnable, which reads the flag, does not run again while the popup
    // stays open.
    _btnClaim.SetActive(false);
    _textClaimed.SetActive(true);
}

void PopupVIPReward::CloseOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::VIPReward);
}

}  // namespace korvane
