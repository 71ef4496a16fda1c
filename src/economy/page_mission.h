#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class ScrollList;
struct ListMissionConfig;
class TextIntMap;

// The missions page: the daily and the weekly lists behind their two tabs (each tab's
// "noti" lit while its list has a mission to claim), and the VIP row above them.
class PageMission : public ComponentOf<PageMission> {
public:
    static constexpr int kDaily = 0, kWeekly = 1;
    static constexpr float kActiveTabScale = 1.15f;

    void TabOnClick(int id);
    int ShownTab() const { return _shownTab; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowTab(int id);
    void UpdateTabNotices();
    static void Fill(ScrollList* list, const ListMissionConfig& missions, const TextIntMap& counts,
                     const std::vector<std::string>& claimed);

    Part<ScrollList> _contentDaily{this, "contentDaily", "daily"};
    Part<ScrollList> _contentWeekly{this, "contentWeekly", "weekly"};
    PartObjects _tabs{this, "tabs", {"tabs/tab-daily", "tabs/tab-weekly"}};
    Field<std::string> _textColorActiveTab{this, "textColorActiveTab", "#ffe14d"};
    int _shownTab = kDaily;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
