/*
 * Declares one shared, all-static manager: callers need no instance, and they read and write the
 * same counters, claim lists and pass state. LoadData comes before the other calls, and SaveData
 * after the changes worth keeping.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/mission_config.h"
#include "data/text_int_map.h"
#include "engine/event.h"

namespace korvane {

// Bookkeeper of the mission counters, the claimed lists and the mission pass, with their
// stored keys and the daily and weekly resets.
class MissionManager {
public:
    // Stays within 0 and MAX_LEVEL_MISSION; 0 means no pass level has been reached yet.
    static int missionLevel;
    // Progress inside the current level. It drops to the remainder on a level-up and rests at
    // MAX_EXP once the pass is overfilled.
    static int missionExp;
    static std::vector<std::string> missionRewardFreeReceived;
    static std::vector<std::string> missionRewardGoldenReceived;
    static TextIntMap missionDailyStats;
    static TextIntMap missionWeeklyStats;
    static std::vector<std::string> missionDailyClaimed;
    static std::vector<std::string> missionWeeklyClaimed;
    static bool isClaimVip;

    static void LoadData();
    static void SaveData();
    static void CheckResetMission();

    static void DoMission(std::string_view key, int value);
    static void ClaimMissionReward(int id, std::string_view type, int exp);
    static void UpLevelMission(int deltaLevel);
    static void ClaimFreePassReward(int level);
    static void ClaimPremiumPassReward(int level);
    static void ClaimVIPReward();

    static bool CheckMissionComplete(const std::vector<MissionConfig>& list, const std::vector<std::string>& claimed,
                                     const TextIntMap& stats);
    static bool CheckMissionDailyComplete();
    static bool CheckMissionWeeklyComplete();
    static bool haveMissionCompleted();
    static bool haveMissionLevelPass();
};

}  // namespace korvane
