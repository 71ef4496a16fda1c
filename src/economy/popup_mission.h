#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class LevelMissionProgressBar;

// The missions popup: the pass page and the missions page behind two tabs (each tab's
// "noti" lit while its page has something to claim), and the pass's exp bar above them.
class PopupMission : public ComponentOf<PopupMission> {
public:
    static constexpr int kPassPage = 0, kMissionsPage = 1;
    static constexpr float kInactiveTabAlpha = 110.0f / 255.0f;

    void TabOnClick(int id);
    void CloseOnClick();
    int ShownPage() const { return _shownPage; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowPage(int id);
    void UpdateTabNotices();

    PartObjects _pages{this, "pages", {"content/pages/pass", "content/pages/missions"}};
    PartObjects _tabs{this, "tabs", {"content/tabs/tab-pass", "content/tabs/tab-missions"}};
    Part<LevelMissionProgressBar> _expProgress{this, "expProgress", "content/expBar"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    int _shownPage = kMissionsPage;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
