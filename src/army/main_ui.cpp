#include "army/main_ui.h"

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "economy/popup_spin.h"
#include "engine/find_ref.h"
#include "engine/json_reader.h"
#include "engine/ui/button.h"

namespace korvane {

const char* MainUI::NameOf(ButtonId id) {
    static constexpr const char* kNames[kButtonCount] = {"btnSetting", "btnBarrack", "btnLevelInfo", "btnCamp",
                                                         "btnShop",    "btnSpin",    "btnDailyReward", "btnMission"};
    return kNames[static_cast<std::size_t>(id)];
}

void MainUI::Read(const nlohmann::json& fields, JsonReader& reader) {
    for (int i = 0; i < kButtonCount; ++i) reader.Read(fields, NameOf(ButtonId(i)), paths_[static_cast<std::size_t>(i)]);
}

void MainUI::Awake() {
    for (int i = 0; i < kButtonCount; ++i) {
        std::string& path = paths_[static_cast<std::size_t>(i)];
        if (path.empty()) path = NameOf(ButtonId(i));
        buttons_[static_cast<std::size_t>(i)] = FindRef(Object(), path);
    }
    MainController::onUnlockNewFeature.Subscribe(hub_, [this] { ShowButtons(); });
    MainController::onUpMoney.Subscribe(hub_, [this] { CheckNotiCamp(); });
    MainController::onUpdateMoneyInfo.Subscribe(hub_, [this] { CheckNotiCamp(); });
    MainController::onRecruitNewUnit.Subscribe(hub_, [this](int) { CheckNotiBarrack(); });
    MainController::onChangeBarrack.Subscribe(hub_, [this] { CheckNotiBarrack(); });
    MainController::onMergeUnit.Subscribe(hub_, [this] { CheckNotiBarrack(); });
    MainController::onSpinAvailable.Subscribe(hub_, [this] { CheckNotiSpin(); });
}

void MainUI::Start() {
    HideButtons();
    CheckNoti();
}

void MainUI::OnDestroy() { hub_.Clear(); }

std::array<MainUI::FeatureButton, 5> MainUI::FeatureButtons() {
    const RemoteConfigValue& remote = MainModel::remoteConfigValue;
    return {{{ButtonId::Camp, remote.levelUnlockFeatureCamp},
             {ButtonId::Shop, remote.levelUnlockFeatureShop},
             {ButtonId::Spin, remote.levelUnlockFeatureSpin},
             {ButtonId::DailyReward, remote.levelUnlockFeatureDailyReward},
             {ButtonId::Mission, remote.levelUnlockFeatureMission}}};
}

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
void MainUI::CheckNotiDailyReward() { NotiDailyReward(!MainModel::checkedIn); }
void MainUI::CheckNotiMission() {
    NotiMission(MissionManager::haveMissionCompleted() || MissionManager::haveMissionLevelPass());
}

void MainUI::Notice(ButtonId id, bool shown) {
    if (GameObject* button = ButtonObject(id))
        if (GameObject* notice = button->Find(kNotice)) notice->SetActive(shown);
}

void MainUI::SetButtonsInteractable(bool interactable) {
    for (const ObjectRef& ref : buttons_)
        if (GameObject* object = ref.Get())
            if (auto* button = object->GetComponent<Button>()) button->SetInteractable(interactable);
}

}  // namespace korvane
