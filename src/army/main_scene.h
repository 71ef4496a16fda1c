#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

class Camp;
class PopupManager;
class JsonReader;
class LoadingScreen;
class MainUI;
class Text;
class Tutorial;
struct UnitGroupInfo;

// The home scene: uncovers the screen, shows the money boxes and the level, opens what
// is due on arrival, starts the merge guide at level 1, plays the home music and the
// banner, answers the home buttons and switches between the normal view and the deploy
// and merge-guide views (a dark panel with its instruction behind the camp). The back
// key closes the top popup or leaves the deploy view. Saves the profile when it ends and when the application
// is paused or resumed.
//
// Template fields (paths from this object): "textLevel", "mainUI", "blackPanel",
// "mask" (the transition), "tutorial", "camp", "popups".
class MainScene : public ComponentOf<MainScene> {
public:
    void LevelInfoOnClick();
    void SettingOnClick();
    void BarrackOnClick();
    void CampOnClick();
    void ShopOnClick();
    void SpinOnClick();
    void DailyRewardOnClick();
    void MissionOnClick();

    void ShowDeployUI(UnitGroupInfo* unitGroupInfo, int index);
    void HideDeployUI();
    void ShowTutorialMergeUI();
    void HideTutorialMergeUI();
    void BackKey();

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void WireButtons();
    static bool CanMergeInGuideSlots();
    void OpenArrivalPopups();
    void OpenFeaturePopup(PopupType type, int noticeButton);
    void ShowBlackPanel(const std::string& text, bool withBack);
    void HideBlackPanel();

    struct Paths {
        std::string textLevel = "Canvas/textLevel";
        std::string mainUI = "Canvas/MainUI";
        std::string blackPanel = "Canvas/blackPanel";
        std::string mask = "Canvas/mask";
        std::string tutorial = "Canvas/tutorial";
        std::string camp = "Canvas/camp";
        std::string popups = "Canvas/Popups";
    } paths_;

    ComponentRef<Text> _textLevel;
    ComponentRef<MainUI> _mainUI;
    ObjectRef _blackPanel;
    ComponentRef<LoadingScreen> _mask;
    ComponentRef<Tutorial> _tutorial;
    ComponentRef<Camp> _camp;
    ComponentRef<PopupManager> _popups;
    int _level = 0;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
