/*
 * Links the two unit packs with the panel that shows what came out of them. An opening, bought or
 * through an ad, arrives as an event with its pack; ShowReward hands the pack to the result panel
 * and shows the panel, which then takes further openings itself until it is hidden. The close
 * button is off while the buy-pack tutorial runs.
 */
#include "army/popup_recruit_camp.h"

#include "army/main_controller.h"
#include "army/recruit_result.h"
#include "army/unit_pack.h"
#include "data/main_model.h"
#include "engine/ui/button.h"

namespace korvane {

void PopupRecruitCamp::Awake() {
    MainController::onBuyUnitPack.Subscribe(hub_, [this](UnitPack& pack) { ShowReward(pack); });
    MainController::onWatchAdsBuyUnitPack.Subscribe(hub_, [this](UnitPack& pack) { ShowReward(pack); });
    MainController::onPlayTutorialBuyUnitPack.Subscribe(hub_, [this] { DisableButtons(); });
    MainController::onStopTutorialBuyUnitPack.Subscribe(hub_, [this] { EnableButtons(); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
}

// Every opening starts on the packs, with the free openings offered again.
void PopupRecruitCamp::OnEnable() {
    if (RecruitResult* result = _recruitResult.Get()) result->Object().SetActive(false);
    if (UnitPack* common = Pack(0)) common->Enable(-1);
    if (UnitPack* rare = Pack(1)) rare->Enable(static_cast<int>(MainModel::remoteConfigValue.levelUnlockUnitPackRare));
    if (MainModel::isFirstTimeOpenUnitPack) MainController::PlayTutorialBuyUnitPack();
}

void PopupRecruitCamp::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

UnitPack* PopupRecruitCamp::Pack(int index) const {
    if (index < 0 || index >= static_cast<int>(_unitsPacks.size())) return nullptr;
    return _unitsPacks[static_cast<std::size_t>(index)].Get();
}

// The panel subscribes as it is shown, so the raise that shows it does not reach it.
void PopupRecruitCamp::ShowReward(UnitPack& pack) {
    RecruitResult* result = _recruitResult.Get();
    // An open panel handles the purchase through its own subscriptions, so it is left alone.
    if (!result || result->Object().ActiveSelf()) return;
    // The pack must be set before the panel is shown, because showing it rolls a troop from that
    // pack at once.
    result->SetPack(pack);
    result->Object().SetActive(true);
}

void PopupRecruitCamp::DisableButtons() {
    if (Button* close = _btnClose.Get()) close->SetInteractable(false);
}

void PopupRecruitCamp::EnableButtons() {
    if (Button* close = _btnClose.Get()) close->SetInteractable(true);
}

void PopupRecruitCamp::CloseOnClick() { MainController::ClosePopup(PopupType::RecruitCamp); }

}  // namespace korvane
