/*
 * Runs the home screen: it answers hub events, button taps and the back key, and hands the work on
 * to popups, the camp and the tutorial. Awake subscribes to the events, Start wires the buttons
 * and opens what awaits the player on arrival, and OnDestroy drops the subscriptions and saves the
 * profile. Deploy mode and the merge guide share one black panel, which takes the place of the
 * button bar while it is shown.
 */
#include "army/main_scene.h"

#include "army/camp.h"
#include "army/main_controller.h"
#include "army/main_ui.h"
#include "battle/game_play_scene.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/unit_group_info.h"
#include "economy/money_manager.h"
#include "economy/popup_flash_troop.h"
#include "economy/popup_mystery_chest.h"
#include "engine/find_ref.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/loading_screen.h"
#include "screens/popup_manager.h"
#include "screens/profile_saver.h"
#include "screens/tutorial.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

// A tap on a home button while the hand points at it ends the pointing.
void StopPointingIfOn() {
    if (Tutorial::isOn) MainController::StopTutorialPointButtonFeature();
}

}  // namespace

void MainScene::Awake() {
    _blackPanel.SetActive(false);

    MainController::onDeployUnit.Subscribe(hub_, [this](UnitGroupInfo* unit, int index) { ShowDeployUI(unit, index); });
    MainController::onDoneDeployUnit.Subscribe(hub_, [this] { HideDeployUI(); });
    MainController::onCancelDeployUnit.Subscribe(hub_, [this] { HideDeployUI(); });
    Tutorial::onPlayMerge.Subscribe(hub_, [this](const std::vector<int>&) { ShowTutorialMergeUI(); });
    MainController::onPassTutorialMerge.Subscribe(hub_, [this] { HideTutorialMergeUI(); });
    // The flag is ignored, so a save is made whichever value it has.
    GetWorld().onApplicationPause.Subscribe(hub_, [](bool) { ProfileSaver::SaveNow(); });
    GetWorld().onBackKey.Subscribe(hub_, [this] { BackKey(); });
}

void MainScene::Start() {
    WireButtons();
    // Kept so that the label and the tracking calls in LevelInfoOnClick report the same level.
    _level = MainModel::level;
    if (LoadingScreen* mask = _mask.Get()) mask->TransiteIn();
    if (MoneyManager* money = MoneyManager::InstanceIfExists()) money->ShowMoneyBox();
    if (Text* label = _textLevel.Get()) label->SetValue("LV. " + std::to_string(_level));
    OpenArrivalPopups();
    ProfileSaver::Instance().TellIfNotKept();
    if (_level == GameConstant::LEVEL_TUTORIAL_MERGE && CanMergeInGuideSlots())
        if (Tutorial* tutorial = _tutorial.Get()) tutorial->PlayMerge();
    AdsManager& ads = AdsManager::Instance();
    ads.LoadBanner();
    ads.ShowBanner();
    AudioManager& audio = AudioManager::Instance();
    // StopAll must come before Play, or it would silence the home music too.
    audio.StopAll();
    audio.Play(GameConstant::AUDIO_BG_HOME);
}

// The bar finds its buttons when it wakes, after this root component.
void MainScene::WireButtons() {
    if (MainUI* bar = _mainUI.Get()) {
        using Id = MainUI::ButtonId;
        const std::pair<Id, void (MainScene::*)()> handlers[] = {
            {Id::Setting, &MainScene::SettingOnClick}, {Id::Barrack, &MainScene::BarrackOnClick},
            {Id::LevelInfo, &MainScene::LevelInfoOnClick}, {Id::Camp, &MainScene::CampOnClick},
            {Id::Shop, &MainScene::ShopOnClick}, {Id::Spin, &MainScene::SpinOnClick},
            {Id::DailyReward, &MainScene::DailyRewardOnClick}, {Id::Mission, &MainScene::MissionOnClick}};
        // A button missing from the bar is passed over and the others are still wired. Each lambda
        // copies its handler, because the array is gone by the time a tap comes.
        for (const auto& [id, handler] : handlers)
            if (GameObject* object = bar->ButtonObject(id))
                if (auto* button = object->GetComponent<Button>())
                    button->onClick.Subscribe(buttons_, [this, handler = handler] { (this->*handler)(); });
    }
}

void MainScene::OnDestroy() {
    // The lambdas held by both sets of subscriptions capture this, so they must be dropped before
    // the scene object goes.
    hub_.Clear();
    buttons_.Clear();
    ProfileSaver::SaveNow();
}

// The merge guide can only be left by a merge: it runs while two of its slots hold
// identical troops (not so after a lost battle at level 1 following the merge).
bool MainScene::CanMergeInGuideSlots() {
    const auto& slots = Tutorial::kMergeSlots;
    // Tries each pair once: three slots give (0,1), (0,2) and (1,2).
    for (std::size_t a = 0; a < slots.size(); ++a)
        for (std::size_t b = a + 1; b < slots.size(); ++b) {
            const auto ia = static_cast<std::size_t>(slots[a]), ib = static_cast<std::size_t>(slots[b]);
            // A negative slot number becomes a huge size_t in the cast above, so it is skipped
            // here as well.
            if (ia >= MainModel::campData.size() || ib >= MainModel::campData.size()) continue;
            const UnitGroupInfo* first = MainModel::campData[ia];
            // Comparing pointers is enough because records are shared: the same class and level is
            // the same record. The null test keeps two empty slots from passing as a pair.
            if (first && first == MainModel::campData[ib] && first->level < GameConstant::MAX_UNIT_LEVEL) return true;
        }
    return false;
}

void MainScene::OpenArrivalPopups() {
    if (MainModel::IsLevelUnLockFeature()) MainController::OpenPopup(PopupType::UnlockFeature);
    // At most one of these two offers opens, and if its CanOffer refuses, the other is not tried
    // in its place. The feature and treasure popups are decided separately, so one arrival can ask
    // for up to three popups.
    switch (MainModel::IsShowMysteryChestOrFlashTroop(GamePlayScene::battleResult, PopupMysteryChest::isShowFirstTime)) {
        case 2:
            if (PopupFlashTroop::CanOffer()) MainController::OpenPopup(PopupType::FlashTroop);
            break;
        case 1:
            if (PopupMysteryChest::CanOffer()) MainController::OpenPopup(PopupType::MysteryChest);
            break;
        default: break;
    }
    if (MainModel::IsShowTreasure()) MainController::OpenPopup(PopupType::Treasure);
}

void MainScene::LevelInfoOnClick() {
    if (LoadingScreen* mask = _mask.Get()) mask->TransiteOutGame();
    TrackingManager::StartLevelXX(_level);
    TrackingManager::StartLevel(_level);
    StopPointingIfOn();
}

void MainScene::SettingOnClick() { MainController::OpenPopup(PopupType::Setting); }

void MainScene::OpenFeaturePopup(PopupType type, int noticeButton) {
    // The shop's data is its tab number, boxed as an int; another number type would fail the
    // reader's any_cast to int.
    MainController::OpenPopup(type, type == PopupType::Shop ? std::any(0) : std::any());
    // A negative noticeButton means there is no mark to clear, as for the shop.
    if (MainUI* bar = _mainUI.Get(); bar && noticeButton >= 0)
        if (GameObject* button = bar->ButtonObject(MainUI::ButtonId(noticeButton)))
            if (GameObject* notice = button->Find(MainUI::kNotice)) notice->SetActive(false);
    StopPointingIfOn();
}

void MainScene::BarrackOnClick() { OpenFeaturePopup(PopupType::Barrack, static_cast<int>(MainUI::ButtonId::Barrack)); }
void MainScene::CampOnClick() { OpenFeaturePopup(PopupType::RecruitCamp, static_cast<int>(MainUI::ButtonId::Camp)); }
void MainScene::ShopOnClick() { OpenFeaturePopup(PopupType::Shop, -1); }
void MainScene::SpinOnClick() { OpenFeaturePopup(PopupType::Spin, static_cast<int>(MainUI::ButtonId::Spin)); }
void MainScene::DailyRewardOnClick() {
    OpenFeaturePopup(PopupType::DailyReward, static_cast<int>(MainUI::ButtonId::DailyReward));
}
void MainScene::MissionOnClick() { OpenFeaturePopup(PopupType::Mission, static_cast<int>(MainUI::ButtonId::Mission)); }

// The back key works the top popup's close control, or the deploy view's back button, as
// a tap would: a control that is switched off (a guide holds the popup) does nothing.
void MainScene::BackKey() {
    const GameObject* target = nullptr;
    // An open popup takes the key even when neither control is found in it; the black panel is
    // looked at only when no popup is on top.
    if (const PopupManager* popups = _popups.Get(); popups && popups->TopPopup()) {
        // The first control found wins even if it is switched off, so a disabled btnClose is not
        // replaced by btnContinue.
        for (const char* close : {"content/btnClose", "content/btnContinue"})
            if ((target = popups->TopPopup()->Find(close))) break;
    } else if (const GameObject* panel = _blackPanel.Get(); panel && panel->ActiveSelf()) {
        target = panel->Find("btn-back");
    }
    // The merge guide switches btn-back off, so the key does nothing there and the guide stays up.
    auto* button = target && target->ActiveInHierarchy() ? target->GetComponent<Button>() : nullptr;
    if (!button || !button->Clickable()) return;
    Button::onAnyClick.Raise();
    button->onClick.Raise();
}

void MainScene::ShowBlackPanel(const std::string& text, bool withBack) {
    GameObject* panel = _blackPanel.Get();
    // Leaves before the bar is hidden, so without a panel the home buttons stay in view.
    if (!panel) return;
    panel->SetActive(true);
    if (auto label = FindComponentRef<Text>(*panel, "label")) label->SetValue(text);
    if (!withBack)
        if (GameObject* back = panel->Find("btn-back")) back->SetActive(false);
    if (MainUI* bar = _mainUI.Get()) bar->Object().SetActive(false);
}

void MainScene::HideBlackPanel() {
    if (GameObject* panel = _blackPanel.Get()) panel->SetActive(false);
    if (MainUI* bar = _mainUI.Get()) bar->Object().SetActive(true);
}

void MainScene::ShowDeployUI(UnitGroupInfo* unitGroupInfo, int index) {
    ShowBlackPanel(std::string(GameConstant::INSTRUCTION_DEPLOY), true);
    // The index is the troop's place in the barrack list, which the swap needs to take it out
    // again.
    if (Camp* camp = _camp.Get()) camp->OnEnterDeployMode(unitGroupInfo, index);
}

// Serves a finished deployment and a cancelled one alike, so nothing here may assume that a troop
// was placed.
void MainScene::HideDeployUI() {
    HideBlackPanel();
    if (Camp* camp = _camp.Get()) camp->OnExitDeployMode();
}

void MainScene::ShowTutorialMergeUI() { ShowBlackPanel(std::string(GameConstant::INSTRUCTION_MERGE), false); }

void MainScene::HideTutorialMergeUI() {
    HideBlackPanel();
    if (Tutorial* tutorial = _tutorial.Get()) tutorial->StopMerge();
}

}  // namespace korvane
