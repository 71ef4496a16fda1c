#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace korvane {

class FightProgress;
class Formation;
class JsonReader;
class LoadingScreen;
class ObjectKey;
class PanelSkill;
class TripleKey;
struct UnitGroupInfo;

// The battle scene: builds the player's army from the camp and the bot's from the level's
// army, waits for a tap, starts the battle and, one second after one side is gone, asks
// for the win or the lose popup.
//
// A camp without soldiers cannot fight: the tap-to-start panel then says so and its tap
// goes home. A level army without soldiers (broken content, logged) is won at the tap.
//
// Template fields (paths of objects in the scene): "myFormation", "panelTapToStart",
// "textTapToStart", "textLevel", "btnPause", "mask", "fightProgressBar", "panelSkill",
// "tripleKey", "popups".
class GamePlayScene : public ComponentOf<GamePlayScene> {
public:
    static constexpr float kResultDelaySeconds = 1.0f;
    static constexpr float kSkillTutorialDelaySeconds = 1.0f;
    static constexpr const char* kEmptyCampText = "YOUR CAMP HAS NO TROOPS\nTAP TO GO HOME";

    static BattleResult battleResult;

    void TapToStartOnClick();
    void PauseOnClick();
    void BackKey();
    void StartBattle();
    void SummarizeResult();
    void HideUI();
    void PickUpKey(ObjectKey& objectKey);
    void EnableButtons(const std::string& dummy);

    int PlayedLevel() const { return _level; }
    Formation* BotFormation() const;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnInit();
    void OnLoadFormation();
    void OnDisplayUI();
    // The bot army's template for the level: its entry, else level 0's; null if neither.
    GameObject* CreateBotFormation();
    void SetPauseInteractable(bool interactable);
    Routine SkillTutorial();
    Routine WinRoutine();
    Routine LoseRoutine();

    struct Paths {
        std::string myFormation = "myFormation";
        std::string panelTapToStart = "Canvas/panelTapToStart";
        std::string textTapToStart = "Canvas/panelTapToStart/label";
        std::string textLevel = "Canvas/textLevel";
        std::string btnPause = "Canvas/btnPause";
        std::string mask = "Canvas/mask";
        std::string fightProgressBar = "Canvas/fightProgressBar";
        std::string panelSkill = "Canvas/panelSkill";
        std::string tripleKey = "Canvas/tripleKey";
        std::string popups = "Canvas/Popups";
    } paths_;

    ComponentRef<Formation> _myFormation;
    ObjectRef _panelTapToStart;
    ObjectRef _textTapToStart;
    ObjectRef _textLevel;
    ObjectRef _btnPause;
    ComponentRef<LoadingScreen> _mask;
    ComponentRef<FightProgress> _fightProgressBar;
    ComponentRef<PanelSkill> _panelSkill;
    ComponentRef<TripleKey> _tripleKey;
    ComponentRef<Formation> _botFormation;
    std::vector<UnitGroupInfo*> _myFormationData;
    int _level = 0;
    bool emptyCamp_ = false;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
