#pragma once

#include "data/mission_manager.h"

namespace korvane::testing {

// A new player's missions and pass: nothing counted, claimed or received, the VIP gift
// as the test says.
inline void FreshMissions(bool vipClaimed) {
    MissionManager::missionLevel = 0;
    MissionManager::missionExp = 0;
    MissionManager::missionDailyStats.Clear();
    MissionManager::missionWeeklyStats.Clear();
    MissionManager::missionDailyClaimed.clear();
    MissionManager::missionWeeklyClaimed.clear();
    MissionManager::missionRewardFreeReceived.clear();
    MissionManager::missionRewardGoldenReceived.clear();
    MissionManager::isClaimVip = vipClaimed;
}

}  // namespace korvane::testing
