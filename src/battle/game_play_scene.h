#pragma once

#include <string>
#include <vector>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"

namespace korvane {

class FightProgress;
class Formation;
class LoadingScreen;
class ObjectKey;
class PanelSkill;
class PopupManager;
class Text;
class TripleKey;
struct UnitGroupInfo;

// The battle scene: builds the player's army from the camp and the bot's from the level's
// army, waits for a tap, starts the battle and, one second after one side is gone, asks
// for the win or the lose popup.
//
// A camp without soldiers cannot fight: the tap-to-start panel then says so and its tap
// goes home. A level army without soldiers (broken content, logged) is won at the tap.
// It sits on the scene's root, where the canvas and the armies live.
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

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnInit();
    void OnLoadFormation();
    void OnDisplayUI();
    void SetPauseInteractable(bool interactable);
    Routine SkillTutorial();
    Routine WinRoutine();
    Routine LoseRoutine();

    Part<Formation> _myFormation{this, "myFormation", "myFormation"};
    PartObject _panelTapToStart{this, "panelTapToStart", "Canvas/panelTapToStart"};
    Part<Text> _textTapToStart{this, "textTapToStart", "Canvas/panelTapToStart/label"};
    Part<Text> _textLevel{this, "textLevel", "Canvas/textLevel"};
    PartObject _btnPause{this, "btnPause", "Canvas/btnPause"};
    Part<LoadingScreen> _mask{this, "mask", "Canvas/mask"};
    Part<FightProgress> _fightProgressBar{this, "fightProgressBar", "Canvas/fightProgressBar"};
    Part<PanelSkill> _panelSkill{this, "panelSkill", "Canvas/panelSkill"};
    Part<TripleKey> _tripleKey{this, "tripleKey", "Canvas/tripleKey"};
    Part<PopupManager> _popups{this, "popups", "Canvas/Popups"};
    ComponentRef<Formation> _botFormation;
    std::vector<UnitGroupInfo*> _myFormationData;
    int _level = 0;
    bool emptyCamp_ = false;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
