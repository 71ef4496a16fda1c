#include "battle/game_play_scene.h"

#include <nlohmann/json.hpp>

#include "battle/battle_field.h"
#include "battle/fight_progress.h"
#include "battle/formation.h"
#include "battle/game_controller.h"
#include "battle/object_key.h"
#include "battle/panel_skill.h"
#include "battle/triple_key.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "economy/money_manager.h"
#include "engine/find_ref.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/loading_screen.h"
#include "screens/popup_manager.h"
#include "screens/profile_saver.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

// The scene's parts are set up in its file; a missing one is the developer's to fix.
template <class T>
ComponentRef<T> ComponentAt(const GameObject& root, const std::string& path) {
    ComponentRef<T> found = FindComponentRef<T>(root, path);
    if (!found) Log::Error(std::string(LogMarker::Dev) + " the battle scene has no " + path);
    return found;
}

ObjectRef ObjectAt(const GameObject& root, const std::string& path) {
    ObjectRef found = FindRef(root, path);
    if (!found) Log::Error(std::string(LogMarker::Dev) + " the battle scene has no " + path);
    return found;
}

}  // namespace

BattleResult GamePlayScene::battleResult = BattleResult::None;

void GamePlayScene::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "myFormation", paths_.myFormation);
    reader.Read(fields, "panelTapToStart", paths_.panelTapToStart);
    reader.Read(fields, "textTapToStart", paths_.textTapToStart);
    reader.Read(fields, "textLevel", paths_.textLevel);
    reader.Read(fields, "btnPause", paths_.btnPause);
    reader.Read(fields, "mask", paths_.mask);
    reader.Read(fields, "fightProgressBar", paths_.fightProgressBar);
    reader.Read(fields, "panelSkill", paths_.panelSkill);
    reader.Read(fields, "tripleKey", paths_.tripleKey);
    reader.Read(fields, "popups", paths_.popups);
}

void GamePlayScene::Awake() {
    // Paths are looked up from the scene's root, where the canvas and the armies live.
    GameObject& root = Object();
    _myFormation = ComponentAt<Formation>(root, paths_.myFormation);
    _panelTapToStart = ObjectAt(root, paths_.panelTapToStart);
    _textTapToStart = ObjectAt(root, paths_.textTapToStart);
    _textLevel = ObjectAt(root, paths_.textLevel);
    _btnPause = ObjectAt(root, paths_.btnPause);
    _mask = ComponentAt<LoadingScreen>(root, paths_.mask);
    _fightProgressBar = ComponentAt<FightProgress>(root, paths_.fightProgressBar);
    _panelSkill = ComponentAt<PanelSkill>(root, paths_.panelSkill);
    _tripleKey = ComponentAt<TripleKey>(root, paths_.tripleKey);

    GameController::onStartBattle.Subscribe(hub_, [this] { StartBattle(); });
    GameController::onEndBattle.Subscribe(hub_, [this] {
        SummarizeResult();
        HideUI();
    });
    GameController::onPickUpKey.Subscribe(hub_, [this](ObjectKey& key) { PickUpKey(key); });
    GameController::onDoSkillTeamate.Subscribe(hub_, [this](const std::string& c) { EnableButtons(c); });
    GetWorld().onApplicationPause.Subscribe(hub_, [](bool) { ProfileSaver::SaveNow(); });
    GetWorld().onBackKey.Subscribe(hub_, [this] { BackKey(); });
    if (LoadingScreen* mask = _mask.Get()) mask->Follow(GameController::onLoadSceneHome, GameController::onLoadSceneGame);

    if (GameObject* panel = _panelTapToStart.Get())
        if (auto* button = panel->GetComponent<Button>()) button->onClick.Subscribe(buttons_, [this] { TapToStartOnClick(); });
    if (GameObject* pause = _btnPause.Get())
        if (auto* button = pause->GetComponent<Button>()) button->onClick.Subscribe(buttons_, [this] { PauseOnClick(); });
}

void GamePlayScene::Start() {
    OnInit();
    OnLoadFormation();
    OnDisplayUI();
    ProfileSaver::Instance().TellIfNotKept();
    AudioManager& audio = AudioManager::Instance();
    audio.StopAll();
    audio.Play("bg-ingame-prepare");
}

void GamePlayScene::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
    ProfileSaver::SaveNow();
}

void GamePlayScene::OnInit() {
    battleResult = BattleResult::None;
    _myFormationData = MainModel::campData;
    _level = MainModel::level;
}

GameObject* GamePlayScene::CreateBotFormation() {
    const LevelConfig& levels = MainModel::levelConfig;
    if (levels.Count() == 0) {
        Log::Error(std::string(LogMarker::Designer) + " there are no level armies under levels/; the battle has no enemy");
        return nullptr;
    }
    Templates& templates = GetWorld().GetTemplates();
    const int index = _level % levels.Count();
    if (const auto& path = levels.Level(index)) {
        if (GameObject* army = templates.Instantiate(*path, &Object())) return army;
        Log::Error(std::string(LogMarker::Designer) + " the army " + *path + " of level " + std::to_string(index) +
                   " cannot be built; the first army stands in");
    }
    const auto& first = levels.Level(0);
    return first ? templates.Instantiate(*first, &Object()) : nullptr;
}

void GamePlayScene::OnLoadFormation() {
    BattleField* field = BattleField::Instance;
    Formation* mine = _myFormation.Get();
    if (!field || !mine) return;
    mine->LoadUnits(_myFormationData);
    mine->DefineAllUnits(Team::Player);

    GameObject* army = CreateBotFormation();
    Formation* bot = army ? army->GetComponent<Formation>() : nullptr;
    if (army && !bot) {
        Log::Error(std::string(LogMarker::Designer) + " the level army " + army->Name() + " has no Formation");
        bot = &army->AddComponent<Formation>();
    }
    if (bot) {
        _botFormation = ComponentRef<Formation>(army->Ref(), bot);
        bot->DefineUnitGroups();
        bot->DefineAllUnits(Team::Bot);
    }
    field->playerFormation = mine;
    field->botFormation = bot;
    field->RandomKey();
    field->CalculatePlaySoundProb();
    emptyCamp_ = field->playerUnits.empty();
    if (field->botUnits.empty())
        Log::Error(std::string(LogMarker::Designer) + " level " + std::to_string(_level) +
                   " has an army without soldiers; the battle is won at the tap");
}

void GamePlayScene::OnDisplayUI() {
    if (LoadingScreen* mask = _mask.Get()) mask->TransiteIn();
    if (_level < 2)
        if (GameObject* pause = _btnPause.Get()) pause->SetActive(false);
    if (MoneyManager* money = MoneyManager::InstanceIfExists()) money->HideMoneyBox();
    if (GameObject* label = _textLevel.Get())
        if (auto* text = label->GetComponent<Text>()) text->SetValue("LEVEL " + std::to_string(_level));
    if (FightProgress* bar = _fightProgressBar.Get()) {
        bar->OnInit();
        bar->OnDisplay();
    }
    if (PanelSkill* panel = _panelSkill.Get()) panel->Init();
    if (emptyCamp_)
        if (GameObject* label = _textTapToStart.Get())
            if (auto* text = label->GetComponent<Text>()) text->SetValue(kEmptyCampText);
}

Formation* GamePlayScene::BotFormation() const { return _botFormation.Get(); }

void GamePlayScene::TapToStartOnClick() {
    GameObject* panel = _panelTapToStart.Get();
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
    const PopupManager* popups = FindComponentRef<PopupManager>(Object(), paths_.popups).Get();
    if (!popups) return;
    if (const GameObject* pause = popups->PopupOf(PopupType::Pause); pause && pause->ActiveSelf()) {
        GameController::ClosePopup(PopupType::Pause);
        return;
    }
    const GameObject* button = _btnPause.Get();
    const auto* pauseButton = button ? button->GetComponent<Button>() : nullptr;
    if (popups->nPopupOpening() == 0 && button && button->ActiveInHierarchy() && pauseButton && pauseButton->Clickable())
        PauseOnClick();
}

void GamePlayScene::SetPauseInteractable(bool interactable) {
    if (GameObject* pause = _btnPause.Get())
        if (auto* button = pause->GetComponent<Button>()) button->SetInteractable(interactable);
}

void GamePlayScene::StartBattle() {
    const PanelSkill* panel = _panelSkill.Get();
    if (panel && panel->isHaveSkill() && MainModel::isFirstTimeShowSkill) StartRoutine(SkillTutorial());
}

Routine GamePlayScene::SkillTutorial() {
    co_await WaitSeconds{kSkillTutorialDelaySeconds};
    // The battle may be over before the tutorial's second.
    if (BattleField::Instance && BattleField::Instance->end()) co_return;
    GameController::FreezeBattle();
    if (PanelSkill* panel = _panelSkill.Get()) panel->ActiveTutorial();
    SetPauseInteractable(false);
}

void GamePlayScene::EnableButtons(const std::string& /*dummy*/) {
    if (MainModel::isFirstTimeShowSkill) SetPauseInteractable(true);
}

void GamePlayScene::SummarizeResult() {
    const BattleField* field = BattleField::Instance;
    if (!field) return;
    StartRoutine(field->winner() == Team::Bot ? LoseRoutine() : WinRoutine());
    MissionManager::DoMission("play", 1);
}

Routine GamePlayScene::WinRoutine() {
    co_await WaitSeconds{kResultDelaySeconds};
    battleResult = BattleResult::Win;
    MainModel::ResetCountLoseTime();
    GameController::OpenPopup(PopupType::Win);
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
    for (const ObjectRef& part : {_fightProgressBar ? _fightProgressBar->Object().Ref() : ObjectRef(), _btnPause, _textLevel,
                                  _panelSkill ? _panelSkill->Object().Ref() : ObjectRef(),
                                  _tripleKey ? _tripleKey->Object().Ref() : ObjectRef()})
        if (GameObject* object = part.Get()) object->SetActive(false);
}

void GamePlayScene::PickUpKey(ObjectKey& objectKey) {
    if (TripleKey* keys = _tripleKey.Get()) objectKey.FlyTo(*keys);
}

}  // namespace korvane
