/*
 * Runs one battle per scene load: Start loads the data, checks the level and builds both armies,
 * and the tap on the start panel begins the fight. The static level is what survives a reload, so
 * replay, next and previous set it and load the scene again instead of resetting objects. Armies
 * are handed over through BattleField::Instance, which the start and the result read back. While
 * the start panel is active the player's army can still grow; onEndBattle then brings up the
 * result.
 */
#include "battle/simulator.h"

#include <cstdio>
#include <optional>

#include "battle/battle_field.h"
#include "battle/fight_progress.h"
#include "battle/formation.h"
#include "battle/game_controller.h"
#include "battle/level_army.h"
#include "battle/level_simulator_picker.h"
#include "battle/panel_skill.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/pack_odds.h"
#include "data/reward_config.h"
#include "data/startup_data.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "screens/audio_manager.h"

namespace korvane {
namespace {

std::string Sum(const Formation* army) { return army ? std::to_string(army->CountSum()) : "0"; }

// A missing army and one with an empty summary both read "none".
std::string LevelSummary(const Formation* army) {
    const std::string text = army ? army->StatsLevel() : std::string();
    return text.empty() ? "none" : text;
}

void SetText(const Part<Text>& part, const std::string& value) {
    if (Text* text = part.Get()) text->SetValue(value);
}

}  // namespace

int Simulator::level = 0;

void Simulator::SimulateLevel(World& world, int newLevel) {
    // Set before the load, because the new scene's Start reads it.
    level = newLevel;
    world.LoadScene(kSceneName);
}

// A missing object or one without a Button is skipped, so the scene may leave buttons out.
void Simulator::ConnectButton(const PartObject& object, void (Simulator::*handler)()) {
    if (GameObject* found = object.Get())
        if (auto* button = found->GetComponent<Button>()) button->onClick.Subscribe(buttons_, [this, handler] { (this->*handler)(); });
}

void Simulator::Awake() {
    ConnectButton(_panelTapToStart, &Simulator::TapToStartOnClick);
    ConnectButton(_btnReplay, &Simulator::ReplayOnClick);
    ConnectButton(_btnNext, &Simulator::NextOnClick);
    ConnectButton(_btnPrev, &Simulator::PrevOnClick);
    ConnectButton(_btnSelectLevel, &Simulator::SelectLevelOnClick);
    ConnectButton(_btnCommonPack, &Simulator::CommonPackOnClick);
    ConnectButton(_btnRarePack, &Simulator::RarePackOnClick);
    GameController::onEndBattle.Subscribe(hub_, [this] { ShowResult(); });
    // The back key only closes the level picker; it does not leave the scene.
    GetWorld().onBackKey.Subscribe(hub_, [this] {
        if (LevelSimulatorPicker* picker = _levelPicker.Get()) picker->Hide();
    });
}

void Simulator::Start() {
    // Must come first: the range check and the army building below depend on the loaded tables.
    if (const Content* content = GetWorld().GetContent()) LoadSimulatorData(*content);
    const int count = MainModel::levelConfig.Count();
    // With 10 levels, 0 to 9 pass and 10 or -1 falls back to 0. An empty table skips the check, as
    // it has no valid level to fall back to.
    if (count > 0 && (level < 0 || level >= count)) {
        Log::Error("simulator: there is no level " + std::to_string(level) + " (the table has levels 0.." +
                   std::to_string(count - 1) + "); level 0 is simulated");
        level = 0;
    }
    _panelTapToStart.SetActive(true);
    _function.SetActive(true);
    _result.SetActive(false);
    Simulate();
    AudioManager& audio = AudioManager::Instance();
    // The sounds of the battle before a reload could otherwise play on under the preparation
    // music.
    audio.StopAll();
    audio.Play(GameConstant::AUDIO_BG_INGAME_PREPARE);
}

void Simulator::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

void Simulator::Simulate() {
    OnLoadFormation();
    OnDisplayUI();
}

void Simulator::OnLoadFormation() {
    BattleField* field = BattleField::Instance;
    Formation* mine = _myFormation.Get();
    // Without a field or a player formation nothing is built, and BotFormation() stays null; the
    // display code accepts that.
    if (!field || !mine) return;
    mine->DefineUnitGroups();
    mine->DefineAllUnits(Team::Player);
    Formation* bot = BuildLevelArmy(Object(), level);
    // Kept as a ComponentRef because the army is an object of its own that can be destroyed before
    // this one.
    if (bot) _botFormation = ComponentRef<Formation>(bot->Object().Ref(), bot);
    field->playerFormation = mine;
    field->botFormation = bot;
}

void Simulator::OnDisplayUI() {
    SetText(_textLevel, "LEVEL " + std::to_string(level));
    ShowArmies();
}

// Runs after loading and again after each added troop, so it reads everything afresh and keeps no
// totals of its own.
void Simulator::ShowArmies() {
    if (FightProgress* bar = _fightProgressBar.Get()) bar->Init();
    if (PanelSkill* panel = _panelSkill.Get()) panel->Init();
    const Formation* mine = _myFormation.Get();
    const Formation* bot = BotFormation();
    SetText(_textStatsLevelBot, LevelSummary(bot));
    SetText(_textStatsLevelPlayer, LevelSummary(mine));
    SetText(_textSumBot, Sum(bot));
    SetText(_textSumPlayer, Sum(mine));
    const BattleField* field = BattleField::Instance;
    // The caption follows the same test that TapToStartOnClick uses to refuse a start.
    SetText(_textTapToStart, field && !field->playerUnits.empty() ? kTapToStartText : kEmptyArmyText);
}

Formation* Simulator::PlayerFormation() const { return _myFormation.Get(); }

Formation* Simulator::BotFormation() const { return _botFormation.Get(); }

void Simulator::TapToStartOnClick() {
    GameObject* panel = _panelTapToStart.Get();
    // The panel's active state marks the time before the battle; once it is hidden, a second tap
    // cannot start the battle again.
    if (!panel || !panel->ActiveSelf()) return;
    BattleField* field = BattleField::Instance;
    if (!field) return;
    // A battle without player soldiers would never end.
    if (field->playerUnits.empty()) return;
    AudioManager& audio = AudioManager::Instance();
    audio.Play(GameConstant::AUDIO_CLICK);
    audio.Stop(GameConstant::AUDIO_BG_INGAME_PREPARE);
    audio.Play(GameConstant::AUDIO_BG_INGAME);
    panel->SetActive(false);
    _btnOpenPack.SetActive(false);
    _stats.SetActive(false);
    if (LevelSimulatorPicker* picker = _levelPicker.Get()) picker->Hide();
    // Taken before StartBattle, since the battle may end within this very call and ShowResult
    // needs the start time.
    startTime_ = GetWorld().Time();
    GameController::StartBattle();
    // A battle that is already decided at the start has to be ended here, without waiting for a
    // blow to decide it.
    if (field->end()) GameController::EndBattle();
}

void Simulator::ShowResult() {
    const BattleField* field = BattleField::Instance;
    Text* label = _textResult.Get();
    if (!field || !label) return;
    // Any winner other than the player is shown as the enemy, with the bot's survivors counted.
    const bool won = field->winner() == Team::Player;
    const std::size_t left = won ? field->playerUnits.size() : field->botUnits.size();
    char line[96];
    // A player win from time 12.0 to 30.5 with 7 units left reads "PLAYER WINS IN 18.5 S" and "7
    // SOLDIERS LEFT".
    std::snprintf(line, sizeof line, "%s WINS IN %.1f S\n%zu SOLDIERS LEFT", won ? "PLAYER" : "ENEMY",
                  GetWorld().Time() - startTime_, left);
    label->SetValue(line);
    label->color = won ? Color{156, 238, 98, 255} : Color{255, 149, 128, 255};
    _result.SetActive(true);
    _panelSkill.SetActive(false);
    AudioManager::Instance().Play(won ? GameConstant::AUDIO_WIN : GameConstant::AUDIO_LOSE);
}

void Simulator::ReplayOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    SimulateLevel(GetWorld(), level);
}

void Simulator::NextOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    const int count = MainModel::levelConfig.Count();
    // Wraps at the end: with 10 levels, level 9 gives 10 % 10 = 0. The count is tested first
    // because a modulo by zero is undefined.
    SimulateLevel(GetWorld(), count > 0 ? (level + 1) % count : 0);
}

void Simulator::PrevOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    const int count = MainModel::levelConfig.Count();
    // Adding count keeps the left side from going negative, which % would carry into the result:
    // with 10 levels, level 0 gives 9 % 10 = 9.
    SimulateLevel(GetWorld(), count > 0 ? (level - 1 + count) % count : 0);
}

void Simulator::SelectLevelOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (LevelSimulatorPicker* picker = _levelPicker.Get()) picker->ShowLevelPicker();
}

void Simulator::CommonPackOnClick() { AddPackTroop("COMMON"); }

void Simulator::RarePackOnClick() { AddPackTroop("RARE"); }

void Simulator::AddPackTroop(std::string_view packType) {
    const GameObject* panel = _panelTapToStart.Get();
    Formation* mine = _myFormation.Get();
    // Troops can join only before the start, while the panel is still active.
    if (!mine || !panel || !panel->ActiveSelf()) return;
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    std::optional<RandomTroop> pack = PackTroop(packType);
    // A pack that yields nothing and a troop that cannot be generated both end as null and share
    // the error below.
    const UnitGroupInfo* troop = pack ? pack->Generate(true, false) : nullptr;
    if (!troop) {
        Log::Error(std::string(LogMarker::Designer) + " the pack's troop is not in the unit table");
        return;
    }
    mine->AddUnit(*troop);
    // Refreshes the display only; calling Simulate here would build the level's army a second
    // time.
    ShowArmies();
}

}  // namespace korvane
