/*
 * Lists the mission pass rewards by level when the page opens and scrolls to where the player
 * should continue. Whether a row is reached comes from the mission level, and whether it is
 * received from two separate lists, free and golden.
 */
#include "economy/page_mission_reward.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/main_model.h"
#include "data/mission_config.h"
#include "data/mission_manager.h"
#include "economy/item_mission_reward.h"
#include "engine/ui/scroll_list.h"

namespace korvane {
namespace {

// Received levels are stored as text, so level 3 is searched for as "3".
bool Holds(const std::vector<std::string>& list, int level) {
    return std::find(list.begin(), list.end(), std::to_string(level)) != list.end();
}

}  // namespace

void PageMissionReward::OnEnable() {
    ScrollList* list = _content.Get();
    if (!list) return;
    const auto& free = MainModel::listMissionRewardFreeConfig.listRewardMission;
    const auto& premium = MainModel::listMissionRewardPremiumConfig.listRewardMission;
    // Levels pair a free and a premium reward: as many rows as both lists have.
    const std::size_t rows = std::min(free.size(), premium.size());
    list->SetCount(static_cast<int>(rows), [&](GameObject& row, int index) {
        // Rows count from 0 and levels from 1.
        const int level = index + 1;
        const std::size_t i = static_cast<std::size_t>(index);
        row.SetName("level-" + std::to_string(level));
        if (auto* item = row.GetComponent<ItemMissionReward>())
            item->Init(free[i], premium[i], level, MissionManager::missionLevel >= level,
                       Holds(MissionManager::missionRewardFreeReceived, level),
                       Holds(MissionManager::missionRewardGoldenReceived, level));
    });
    // The first level still to receive comes into view.
    int first = 0;
    // Skips levels with both rewards received, up to the mission level. At level 5, with free
    // received for 1 to 3 and golden for 1 and 2, it stops at row 2, which is level 3.
    while (first < static_cast<int>(rows) && first < MissionManager::missionLevel &&
           Holds(MissionManager::missionRewardFreeReceived, first + 1) &&
           Holds(MissionManager::missionRewardGoldenReceived, first + 1))
        ++first;
    list->ScrollToRow(first);
}

void PageMissionReward::OnDisable() {
    if (ScrollList* list = _content.Get()) list->SetCount(0, {});
}

}  // namespace korvane
