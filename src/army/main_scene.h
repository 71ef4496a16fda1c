#pragma once

#include <string>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Camp;
class PopupManager;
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

    Part<Text> _textLevel{this, "textLevel", "Canvas/textLevel"};
    Part<MainUI> _mainUI{this, "mainUI", "Canvas/MainUI"};
    // With the children "label" and "btn-back".
    PartObject _blackPanel{this, "blackPanel", "Canvas/blackPanel"};
    // The transition.
    Part<LoadingScreen> _mask{this, "mask", "Canvas/mask"};
    Part<Tutorial> _tutorial{this, "tutorial", "Canvas/tutorial"};
    Part<Camp> _camp{this, "camp", "Canvas/camp"};
    Part<PopupManager> _popups{this, "popups", "Canvas/Popups"};
    int _level = 0;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
