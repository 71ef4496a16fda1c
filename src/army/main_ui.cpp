/*
 * Keeps the home button bar in step with the profile. Awake ties hub events to the checks they
 * affect, Start hides the buttons of locked features and sets the notice marks, and from then on
 * the events drive the changes. The checks work out a condition from current data and pass it
 * through a Noti method to Notice, which switches the mark. No result is stored, so a check can be
 * repeated at will.
 */
#include "army/main_ui.h"

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "economy/popup_spin.h"
#include "engine/ui/button.h"

namespace korvane {

void MainUI::Awake() {
    MainController::onUnlockNewFeature.Subscribe(hub_, [this] { ShowButtons(); });
    MainController::onUpMoney.Subscribe(hub_, [this] { CheckNotiCamp(); });
    MainController::onUpdateMoneyInfo.Subscribe(hub_, [this] { CheckNotiCamp(); });
    MainController::onRecruitNewUnit.Subscribe(hub_, [this](int) { CheckNotiBarrack(); });
    MainController::onChangeBarrack.Subscribe(hub_, [this] { CheckNotiBarrack(); });
    MainController::onMergeUnit.Subscribe(hub_, [this] { CheckNotiBarrack(); });
    MainController::onSpinAvailable.Subscribe(hub_, [this] { CheckNotiSpin(); });
    MainController::onClaimMissionReward.Subscribe(hub_, [this](int) { CheckNotiMission(); });
    MainController::onClaimPassReward.Subscribe(hub_, [this] { CheckNotiMission(); });
}

void MainUI::Start() {
    HideButtons();
    CheckNoti();
}

void MainUI::OnDestroy() { hub_.Clear(); }

std::array<MainUI::FeatureButton, 5> MainUI::FeatureButtons() {
    // Read on each call, so a changed remote value counts from the next call.
    const RemoteConfigValue& remote = MainModel::remoteConfigValue;
    return {{{ButtonId::Camp, remote.levelUnlockFeatureCamp},
             {ButtonId::Shop, remote.levelUnlockFeatureShop},
             {ButtonId::Spin, remote.levelUnlockFeatureSpin},
             {ButtonId::DailyReward, remote.levelUnlockFeatureDailyReward},
             {ButtonId::Mission, remote.levelUnlockFeatureMission}}};
}

// Only hides, as ShowButtons only shows, with opposite tests on the same level. A feature opens on
// passing its unlock level: with unlockLevel 3 the button is hidden at level 3 and shown from
// level 4.
void MainUI::HideButtons() {
    if (!MainModel::isUnlockBarrack)
        if (GameObject* barrack = ButtonObject(ButtonId::Barrack)) barrack->SetActive(false);
    for (const FeatureButton& feature : FeatureButtons())
        if (feature.unlockLevel >= MainModel::level)
            if (GameObject* button = ButtonObject(feature.id)) button->SetActive(false);
}

void MainUI::ShowButtons() {
    if (MainModel::isUnlockBarrack)
        if (GameObject* barrack = ButtonObject(ButtonId::Barrack)) barrack->SetActive(true);
    for (const FeatureButton& feature : FeatureButtons())
        if (feature.unlockLevel < MainModel::level)
            if (GameObject* button = ButtonObject(feature.id)) button->SetActive(true);
}

void MainUI::CheckNoti() {
    CheckNotiCamp();
    CheckNotiBarrack();
    CheckNotiSpin();
    CheckNotiDailyReward();
    CheckNotiMission();
}

void MainUI::CheckNotiCamp() { NotiCamp(MainModel::totalGold >= GameConstant::PRICE_UNIT_PACK_COMMON); }
void MainUI::CheckNotiBarrack() { NotiBarrack(MainModel::IsNoticeBarrack()); }
void MainUI::CheckNotiSpin() { NotiSpin(PopupSpin::isAvailable); }
// No subscription in Awake leads here, so this mark changes only when CheckNoti or another caller
// asks.
void MainUI::CheckNotiDailyReward() { NotiDailyReward(!MainModel::checkedIn); }
void MainUI::CheckNotiMission() {
    NotiMission(MissionManager::haveMissionCompleted() || MissionManager::haveMissionLevelPass());
}

void MainUI::Notice(ButtonId id, bool shown) {
    if (GameObject* button = ButtonObject(id))
        if (GameObject* notice = button->Find(kNotice)) notice->SetActive(shown);
}

// Covers the whole bar, hidden buttons included; visibility and notice marks stay as they are.
void MainUI::SetButtonsInteractable(bool interactable) {
    for (const PartObject& part : buttons_)
        if (GameObject* object = part.Get())
            if (auto* button = object->GetComponent<Button>()) button->SetInteractable(interactable);
}

}  // namespace korvane
