#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/scene_fields.h"

namespace korvane {

class FightProgress;
class Formation;
class LevelSimulatorPicker;
class PanelSkill;
class Text;
class World;

// The designers' battle scene "Simulator": any level's army against the army placed in
// the scene's formation, with both armies' strength shown, troops added from the two
// packs, and the level stepped through. The battle is the game's own; when it ends only
// the result is shown. It reads the profile (for the troops a pack may give) and never
// changes it.
class Simulator : public ComponentOf<Simulator> {
public:
    static constexpr const char* kSceneName = "Simulator";
    static constexpr const char* kTapToStartText = "TAP TO START";
    static constexpr const char* kEmptyArmyText = "ADD TROOPS FIRST";

    // The level army simulated, 0 to the number of armies - 1; kept across reloads.
    static int level;

    // Sets the level and opens the scene on it.
    static void SimulateLevel(World& world, int newLevel);

    void Simulate();
    void TapToStartOnClick();
    void ReplayOnClick();
    void NextOnClick();
    void PrevOnClick();
    void SelectLevelOnClick();
    void CommonPackOnClick();
    void RarePackOnClick();

    Formation* PlayerFormation() const;
    Formation* BotFormation() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoadFormation();
    void OnDisplayUI();
    // Sums, level summaries, the bar and the skills, as the armies stand now.
    void ShowArmies();
    // A troop of the recruit popup's pack of this type joins the army.
    void AddPackTroop(std::string_view packType);
    void ShowResult();
    void ConnectButton(const PartObject& object, void (Simulator::*handler)());

    Part<Formation> _myFormation{this, "myFormation", "myFormation"};
    PartObject _panelTapToStart{this, "panelTapToStart", "Canvas/panelTapToStart"};
    Part<Text> _textTapToStart{this, "textTapToStart", "Canvas/panelTapToStart/label"};
    Part<Text> _textLevel{this, "textLevel", "Canvas/function/btnSelectLevel/textLevel"};
    Part<LevelSimulatorPicker> _levelPicker{this, "levelPicker", "Canvas/levelPicker"};
    PartObject _function{this, "function", "Canvas/function"};
    PartObject _btnReplay{this, "btnReplay", "Canvas/function/btnReplay"};
    PartObject _btnNext{this, "btnNext", "Canvas/function/btnNext"};
    PartObject _btnPrev{this, "btnPrev", "Canvas/function/btnPrev"};
    PartObject _btnSelectLevel{this, "btnSelectLevel", "Canvas/function/btnSelectLevel"};
    Part<FightProgress> _fightProgressBar{this, "fightProgressBar", "Canvas/fightProgressBar"};
    Part<PanelSkill> _panelSkill{this, "panelSkill", "Canvas/panelSkill"};
    PartObject _btnOpenPack{this, "btnOpenPack", "Canvas/btnOpenPack"};
    PartObject _btnCommonPack{this, "btnCommonPack", "Canvas/btnOpenPack/btnCommonPack"};
    PartObject _btnRarePack{this, "btnRarePack", "Canvas/btnOpenPack/btnRarePack"};
    PartObject _stats{this, "stats", "Canvas/stats"};
    Part<Text> _textStatsLevelBot{this, "textStatsLevelBot", "Canvas/stats/bot/textStatsLevelBot"};
    Part<Text> _textStatsLevelPlayer{this, "textStatsLevelPlayer", "Canvas/stats/player/textStatsLevelPlayer"};
    Part<Text> _textSumPlayer{this, "textSumPlayer", "Canvas/stats/player/textSumPlayer"};
    Part<Text> _textSumBot{this, "textSumBot", "Canvas/stats/bot/textSumBot"};
    PartObject _result{this, "result", "Canvas/result"};
    Part<Text> _textResult{this, "textResult", "Canvas/result/textResult"};
    ComponentRef<Formation> _botFormation;
    double startTime_ = 0.0;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
