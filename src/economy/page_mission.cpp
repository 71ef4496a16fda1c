/*
 * Fills the daily and weekly mission lists from the configured missions and the player's stored
 * counts and claims, and switches between them. Opening the page refills both lists and selects
 * the daily tab; closing it empties them. Lists, tabs and notices share one order, daily at 0 and
 * weekly at 1, and that order must stay the same throughout.
 */
#include "economy/page_mission.h"

#include <algorithm>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_config.h"
#include "data/mission_manager.h"
#include "data/text_int_map.h"
#include "economy/item_mission.h"
#include "economy/tab_row.h"
#include "engine/render/color.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
#include "screens/audio_manager.h"

namespace korvane {

void PageMission::Awake() {
    WireTabs(_tabs, buttons_, [this](int id) { TabOnClick(id); });
    // A claim refreshes the tab notices here; the rows are not filled again.
    MainController::onClaimMissionReward.Subscribe(hub_, [this](int) { UpdateTabNotices(); });
}

void PageMission::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

void PageMission::OnEnable() {
    UpdateTabNotices();
    Fill(_contentDaily.Get(), MainModel::listMissionDailyConfig, MissionManager::missionDailyStats,
         MissionManager::missionDailyClaimed);
    Fill(_contentWeekly.Get(), MainModel::listMissionWeeklyConfig, MissionManager::missionWeeklyStats,
         MissionManager::missionWeeklyClaimed);
    // The daily list comes first: it is the one that changes every day.
    ShowTab(kDaily);
}

// Rows are hidden and kept for the next showing.
void PageMission::OnDisable() {
    for (ScrollList* list : {_contentDaily.Get(), _contentWeekly.Get()})
        if (list) list->SetCount(0, {});
}

// Progress is looked up by mission key and claims by mission id, which is stored as text. A
// mission with no stored count starts at 0.
void PageMission::Fill(ScrollList* list, const ListMissionConfig& missions, const TextIntMap& counts,
                       const std::vector<std::string>& claimed) {
    if (!list) return;
    const auto& rows = missions.listMission;
    list->SetCount(static_cast<int>(rows.size()), [&](GameObject& row, int index) {
        const MissionConfig& mission = rows[static_cast<std::size_t>(index)];
        row.SetName("mission-" + std::to_string(index + 1));
        const int* count = counts.Find(mission.key);
        const bool isClaimed = std::find(claimed.begin(), claimed.end(), std::to_string(mission.id)) != claimed.end();
        if (auto* item = row.GetComponent<ItemMission>()) item->Init(mission, count ? *count : 0, isClaimed);
    });
    list->SetScroll(0.0f);
}

void PageMission::UpdateTabNotices() {
    // The flags go by tab position, so daily has to come first.
    ShowTabNotices(_tabs, {MissionManager::CheckMissionDailyComplete(), MissionManager::CheckMissionWeeklyComplete()});
}

// The click sound is kept out of ShowTab, so opening the page selects a tab silently.
void PageMission::TabOnClick(int id) {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    ShowTab(id);
}

void PageMission::ShowTab(int id) {
    _shownTab = id;
    Color active = Color::White();
    Color::Parse(_textColorActiveTab.Get().c_str(), active);
    ScrollList* lists[] = {_contentDaily.Get(), _contentWeekly.Get()};
    // Both tabs are set on each call, so the one left behind loses its scale and colour; an id
    // that is neither tab hides both lists.
    for (int other : {kDaily, kWeekly}) {
        const bool shown = other == id;
        if (ScrollList* list = lists[other]) list->Object().SetActive(shown);
        if (GameObject* tab = _tabs[static_cast<std::size_t>(other)]) {
            tab->SetLocalScale(shown ? Vec2{kActiveTabScale, kActiveTabScale} : Vec2{1.0f, 1.0f});
            if (GameObject* label = tab->Find("label"))
                if (auto* text = label->GetComponent<Text>()) text->color = shown ? active : Color::White();
        }
    }
}

}  // namespace korvane
