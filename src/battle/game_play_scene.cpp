/*
 * Runs a battle from loading to result. Start resets the state, builds both armies and then fills
 * the UI; a tap starts the battle through GameController, and this class reacts to the start and
 * end events it subscribed to in Awake. The end event starts a delayed routine that records the
 * result and opens the popup, and hides the battle UI meanwhile. hub_ holds the subscriptions to
 * the hub and the world, buttons_ those to the two buttons.
 */
#include "battle/game_play_scene.h"

#include "battle/battle_field.h"
#include "battle/fight_progress.h"
#include "battle/formation.h"
#include "battle/game_controller.h"
#include "battle/level_army.h"
#include "battle/object_key.h"
#include "battle/panel_skill.h"
#include "battle/triple_key.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "economy/money_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/loading_screen.h"
#include "screens/popup_manager.h"
#include "screens/profile_saver.h"
#include "services/tracking_manager.h"

namespace korvane {

// Static, so the result can still be read without the scene object; OnInit sets it back to None
// for the next battle.
BattleResult GamePlayScene::battleResult = BattleResult::None;

void GamePlayScene::Awake() {
    GameController::onStartBattle.Subscribe(hub_, [this] { StartBattle(); });
    GameController::onEndBattle.Subscribe(hub_, [this] {
        SummarizeResult();
        HideUI();
    });
    GameController::onPickUpKey.Subscribe(hub_, [this](ObjectKey& key) { PickUpKey(key); });
    GameController::onDoSkillTeamate.Subscribe(hub_, [this](const std::string& c) { EnableButtons(c); });
    // The flag is ignored, so the profile is saved whichever value the pause event carries.
    GetWorld().onApplicationPause.Subscribe(hub_, [](bool) { ProfileSaver::SaveNow(); });
    GetWorld().onBackKey.Subscribe(hub_, [this] { BackKey(); });
    if (LoadingScreen* mask = _mask.Get()) mask->Follow(GameController::onLoadSceneHome, GameController::onLoadSceneGame);

    if (GameObject* panel = _panelTapToStart.Get())
        if (auto* button = panel->GetComponent<Button>()) button->onClick.Subscribe(buttons_, [this] { TapToStartOnClick(); });
    if (GameObject* pause = _btnPause.Get())
        if (auto* button = pause->GetComponent<Button>()) button->onClick.Subscribe(buttons_, [this] { PauseOnClick(); });
}

void GamePlayScene::Start() {
    // The order matters: OnInit fetches the camp data and level that OnLoadFormation builds from,
    // and OnDisplayUI shows the unit counts and the emptyCamp_ flag that OnLoadFormation leaves
    // behind.
    OnInit();
    OnLoadFormation();
    OnDisplayUI();
    ProfileSaver::Instance().TellIfNotKept();
    AudioManager& audio = AudioManager::Instance();
    // Must come before Play, or it would silence the prepare track as well.
    audio.StopAll();
    audio.Play("bg-ingame-prepare");
}

void GamePlayScene::OnDestroy() {
    // The hub's events are static and their listeners capture this, so a subscription left behind
    // would call into a destroyed scene.
    hub_.Clear();
    buttons_.Clear();
    ProfileSaver::SaveNow();
}

void GamePlayScene::OnInit() {
    battleResult = BattleResult::None;
    _myFormationData = MainModel::campData;
    // A copy of the level being played, so the result tracking still names this level if the
    // model's level moves on.
    _level = MainModel::level;
}

void GamePlayScene::OnLoadFormation() {
    BattleField* field = BattleField::Instance;
    Formation* mine = _myFormation.Get();
    if (!field || !mine) return;
    mine->LoadUnits(_myFormationData);
    mine->DefineAllUnits(Team::Player);

    Formation* bot = BuildLevelArmy(Object(), _level);
    if (bot) _botFormation = ComponentRef<Formation>(bot->Object().Ref(), bot);
    field->playerFormation = mine;
    field->botFormation = bot;
    field->RandomKey();
    field->CalculatePlaySoundProb();
    // Judged by the soldiers that reached the field, not by the size of the camp data, so a camp
    // whose positions are all null counts as empty too.
    emptyCamp_ = field->playerUnits.empty();
    if (field->botUnits.empty())
        Log::Error(std::string(LogMarker::Designer) + " level " + std::to_string(_level) +
                   " has an army without soldiers; the battle is won at the tap");
}

void GamePlayScene::OnDisplayUI() {
    if (LoadingScreen* mask = _mask.Get()) mask->TransiteIn();
    // Level 1 has no pause button, and with it the back key cannot pause either, since BackKey
    // asks for an active button.
    if (_level < 2)
        _btnPause.SetActive(false);
    if (MoneyManager* money = MoneyManager::InstanceIfExists()) money->HideMoneyBox();
    if (Text* label = _textLevel.Get()) label->SetValue("LEVEL " + std::to_string(_level));
    if (FightProgress* bar = _fightProgressBar.Get()) {
        bar->OnInit();
        bar->OnDisplay();
    }
    if (PanelSkill* panel = _panelSkill.Get()) panel->Init();
    if (emptyCamp_)
        if (Text* label = _textTapToStart.Get()) label->SetValue(kEmptyCampText);
}

Formation* GamePlayScene::BotFormation() const { return _botFormation.Get(); }

void GamePlayScene::TapToStartOnClick() {
    GameObject* panel = _panelTapToStart.Get();
    // A hidden panel means the tap was already handled, so a second tap cannot start the battle or
    // leave for home again.
    if (panel && !panel->ActiveSelf()) return;
    if (emptyCamp_) {
        if (panel) panel->SetActive(false);
        GameController::LoadSceneHome();
        return;
    }
    AudioManager& audio = AudioManager::Instance();
    audio.Stop("bg-ingame-prepare");
    audio.Play("bg-ingame");
    if (panel) panel->SetActive(false);
    GameController::StartBattle();
    // A level without enemies is over as soon as it starts.
    if (BattleField* field = BattleField::Instance; field && field->end()) GameController::EndBattle();
}

void GamePlayScene::PauseOnClick() { GameController::OpenPopup(PopupType::Pause); }

// The back key leaves the pause popup, or pauses when the pause button could.
void GamePlayScene::BackKey() {
    const PopupManager* popups = _popups.Get();
    if (!popups) return;
    if (const GameObject* pause = popups->PopupOf(PopupType::Pause); pause && pause->ActiveSelf()) {
        GameController::ClosePopup(PopupType::Pause);
        return;
    }
    const GameObject* button = _btnPause.Get();
    const auto* pauseButton = button ? button->GetComponent<Button>() : nullptr;
    // Holds the key to the button's own conditions, so it cannot pause once HideUI has hidden the
    // button or while another popup is open.
    if (popups->nPopupOpening() == 0 && button && button->ActiveInHierarchy() && pauseButton && pauseButton->Clickable())
        PauseOnClick();
}

void GamePlayScene::SetPauseInteractable(bool interactable) {
    if (GameObject* pause = _btnPause.Get())
        if (auto* button = pause->GetComponent<Button>()) button->SetInteractable(interactable);
}

void GamePlayScene::StartBattle() {
    const PanelSkill* panel = _panelSkill.Get();
    // The tutorial needs a skill to point at and runs only while the first-time flag is set.
    if (panel && panel->isHaveSkill() && MainModel::isFirstTimeShowSkill) StartRoutine(SkillTutorial());
}

Routine GamePlayScene::SkillTutorial() {
    co_await WaitSeconds{kSkillTutorialDelaySeconds};
    // The battle may be over before the tutorial's second.
    if (BattleField::Instance && BattleField::Instance->end()) co_return;
    GameController::FreezeBattle();
    if (PanelSkill* panel = _panelSkill.Get()) panel->ActiveTutorial();
    // Stays off until a teammate's skill is used: onDoSkillTeamate then leads to EnableButtons,
    // which turns the button back on.
    SetPauseInteractable(false);
}

void GamePlayScene::EnableButtons(const std::string& /*dummy*/) {
    if (MainModel::isFirstTimeShowSkill) SetPauseInteractable(true);
}

void GamePlayScene::SummarizeResult() {
    const BattleField* field = BattleField::Instance;
    if (!field) return;
    // The winner is read at once, but battleResult stays None until the routine's delay is over.
    // Every winner other than Team::Bot leads to WinRoutine.
    StartRoutine(field->winner() == Team::Bot ? LoseRoutine() : WinRoutine());
    // Counts the battle as played whether it was won or lost.
    MissionManager::DoMission("play", 1);
}

Routine GamePlayScene::WinRoutine() {
    co_await WaitSeconds{kResultDelaySeconds};
    // Set before the popup is opened, so that listeners of the open event already find the result.
    battleResult = BattleResult::Win;
    MainModel::ResetCountLoseTime();
    GameController::OpenPopup(PopupType::Win);
    // Comes after the popup event, so the picked-up keys are not yet reset while its listeners
    // run.
    MainModel::ResetPickUpKey();
    TrackingManager::CompleteLevelXX(_level);
    TrackingManager::CompleteLevel(_level);
}

Routine GamePlayScene::LoseRoutine() {
    co_await WaitSeconds{kResultDelaySeconds};
    battleResult = BattleResult::Lose;
    MainModel::IncreaseCountLoseTime();
    GameController::OpenPopup(PopupType::Lose);
}

void GamePlayScene::HideUI() {
    _fightProgressBar.SetActive(false);
    _btnPause.SetActive(false);
    _textLevel.SetActive(false);
    _panelSkill.SetActive(false);
    _tripleKey.SetActive(false);
}

void GamePlayScene::PickUpKey(ObjectKey& objectKey) {
    // Without a key display the object gets no flight, but the key still counts, because
    // GameController::PickUpKey adds it to the model before raising the event.
    if (TripleKey* keys = _tripleKey.Get()) objectKey.FlyTo(*keys);
}

}  // namespace korvane
