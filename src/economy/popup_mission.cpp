#include "economy/popup_mission.h"

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/mission_manager.h"
#include "economy/level_mission_progress_bar.h"
#include "economy/tab_row.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"

namespace korvane {

void PopupMission::Awake() {
    WireTabs(_tabs, buttons_, [this](int id) { TabOnClick(id); });
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
    MainController::onClaimMissionReward.Subscribe(hub_, [this](int) { UpdateTabNotices(); });
    MainController::onClaimPassReward.Subscribe(hub_, [this] { UpdateTabNotices(); });
}

void PopupMission::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

// Opens on the page the home button's notice was about: the pass when a level's rewards
// wait there, else the missions, which is where a day's play is counted.
void PopupMission::OnEnable() {
    UpdateTabNotices();
    ShowPage(MissionManager::haveMissionLevelPass() ? kPassPage : kMissionsPage);
}

void PopupMission::UpdateTabNotices() {
    ShowTabNotices(_tabs, {MissionManager::haveMissionLevelPass(), MissionManager::haveMissionCompleted()});
}

void PopupMission::TabOnClick(int id) {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    ShowPage(id);
}

void PopupMission::ShowPage(int id) {
    _shownPage = id;
    ShowTabPage(_pages, _tabs, id, kInactiveTabAlpha);
}

void PopupMission::CloseOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::Mission);
}

}  // namespace korvane
