/*
 * Keeps mission progress in static state: events add to a daily and a weekly counter map, the
 * check methods compare those counters with the configured missions, and claims record ids and
 * turn exp into pass levels. LoadData must run first, because it overwrites that state from the
 * store and then applies the resets. Changes stay in memory until SaveData is called; no count or
 * claim saves by itself.
 */
#include "data/mission_manager.h"

#include <algorithm>
#include <limits>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "engine/log.h"
#include "services/tracking_manager.h"

namespace korvane {

int MissionManager::missionLevel = 0;
int MissionManager::missionExp = 0;
// The single empty entry is what an empty stored text reads back as, so an untouched list keeps
// its form across a save. It matches no id or level, since a written number is never empty.
std::vector<std::string> MissionManager::missionRewardFreeReceived{""};
std::vector<std::string> MissionManager::missionRewardGoldenReceived{""};
TextIntMap MissionManager::missionDailyStats;
TextIntMap MissionManager::missionWeeklyStats;
std::vector<std::string> MissionManager::missionDailyClaimed{""};
std::vector<std::string> MissionManager::missionWeeklyClaimed{""};
bool MissionManager::isClaimVip = false;

namespace {

constexpr std::string_view kLevel = "mission-level";
constexpr std::string_view kExp = "mission-exp";
constexpr std::string_view kFreeReceived = "mission-reward-free-received";
constexpr std::string_view kGoldenReceived = "mission-reward-golden-received";
constexpr std::string_view kDailyStats = "mission-daily-stats";
constexpr std::string_view kWeeklyStats = "mission-weekly-stats";
constexpr std::string_view kDailyClaimed = "mission-daily-claimed";
constexpr std::string_view kWeeklyClaimed = "mission-weekly-claimed";
constexpr std::string_view kVipClaimed = "mission-vip-claimed";

constexpr int kDailyCap = 1'999'999'999;

bool Contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// Adds value to the counter under key, creating it on first use. From 1,999,999,998 an add of 5
// gives 2,000,000,003, and later adds are ignored.
void Count(TextIntMap& stats, std::string_view key, int value, bool countAtCap) {
    int* current = stats.Find(key);
    if (!current) {
        stats.Set(key, value);
    } else if (*current < kDailyCap || (countAtCap && *current == kDailyCap)) {
        // Saturates instead of wrapping into a negative count.
        const long long sum = static_cast<long long>(*current) + value;
        *current = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    }
}

}  // namespace

void MissionManager::LoadData() {
    // Only these can be saved; a stored number beyond them is damage, read as the nearest.
    missionLevel = std::clamp(PrefsExtension::GetInt(kLevel, 0), 0, GameConstant::MAX_LEVEL_MISSION);
    missionExp = std::clamp(PrefsExtension::GetInt(kExp, 0), 0, GameConstant::MAX_EXP);
    missionRewardFreeReceived = PrefsExtension::GetListString(kFreeReceived, "");
    missionRewardGoldenReceived = PrefsExtension::GetListString(kGoldenReceived, "");
    missionDailyStats = PrefsExtension::GetDictionary(kDailyStats, "");
    missionWeeklyStats = PrefsExtension::GetDictionary(kWeeklyStats, "");
    missionDailyClaimed = PrefsExtension::GetListString(kDailyClaimed, "");
    missionWeeklyClaimed = PrefsExtension::GetListString(kWeeklyClaimed, "");
    isClaimVip = PrefsExtension::GetBool(kVipClaimed, false);
    // Runs last so that it clears the loaded counters; run earlier, the loads would bring the old
    // ones back.
    CheckResetMission();
}

void MissionManager::SaveData() {
    PrefsExtension::SetInt(kLevel, missionLevel);
    PrefsExtension::SetInt(kExp, missionExp);
    PrefsExtension::SetListString(kFreeReceived, missionRewardFreeReceived);
    PrefsExtension::SetListString(kGoldenReceived, missionRewardGoldenReceived);
    PrefsExtension::SetDictionary(kDailyStats, missionDailyStats);
    PrefsExtension::SetDictionary(kWeeklyStats, missionWeeklyStats);
    PrefsExtension::SetListString(kDailyClaimed, missionDailyClaimed);
    PrefsExtension::SetListString(kWeeklyClaimed, missionWeeklyClaimed);
    PrefsExtension::SetBool(kVipClaimed, isClaimVip);
}

// Pass level, exp and the pass reward lists survive both resets.
void MissionManager::CheckResetMission() {
    if (MainModel::isFirstAccessInDay()) {
        missionDailyStats.Clear();
        missionDailyClaimed = {""};
        isClaimVip = false;
    }
    if (MainModel::isFirstAccessInWeek()) {
        missionWeeklyStats.Clear();
        missionWeeklyClaimed = {""};
    }
}

void MissionManager::DoMission(std::string_view key, int value) {
    // The daily count still adds at exactly the cap; the weekly one stops there.
    Count(missionDailyStats, key, value, true);
    Count(missionWeeklyStats, key, value, false);
}

// Does not check that the mission is complete or still unclaimed, so the caller must; a second
// call would add the exp again.
void MissionManager::ClaimMissionReward(int id, std::string_view type, int exp) {
    if (type == "daily")
        missionDailyClaimed.push_back(std::to_string(id));
    else if (type == "weekly")
        missionWeeklyClaimed.push_back(std::to_string(id));
    else
        Log::Error("Mission type is invalid!!!");
    missionExp += exp;
    if (missionExp >= GameConstant::MAX_EXP) {
        const int levels = missionExp / GameConstant::MAX_EXP;
        // Reports each level gained, up to the last one. If MAX_EXP were 100, level 3 with 80 exp
        // claiming 250 would hold 330, report levels 4, 5 and 6 and keep 30. It must precede
        // UpLevelMission because it counts from the old missionLevel.
        for (int level = missionLevel + 1; level <= missionLevel + levels && level <= GameConstant::MAX_LEVEL_MISSION; ++level)
            TrackingManager::PassMissionLevel(level);
        UpLevelMission(levels);
    }
}

// Expects missionExp to still hold the full sum, since the cost of the levels is taken off here by
// the remainder.
void MissionManager::UpLevelMission(int deltaLevel) {
    missionLevel += deltaLevel;
    if (missionLevel <= GameConstant::MAX_LEVEL_MISSION) {
        missionExp %= GameConstant::MAX_EXP;
    } else {
        // Past the last level the exp is pinned full, and later gains that overflow end here
        // again.
        missionLevel = GameConstant::MAX_LEVEL_MISSION;
        missionExp = GameConstant::MAX_EXP;
    }
}

void MissionManager::ClaimFreePassReward(int level) { missionRewardFreeReceived.push_back(std::to_string(level)); }

void MissionManager::ClaimPremiumPassReward(int level) { missionRewardGoldenReceived.push_back(std::to_string(level)); }

void MissionManager::ClaimVIPReward() { isClaimVip = true; }

bool MissionManager::CheckMissionComplete(const std::vector<MissionConfig>& list, const std::vector<std::string>& claimed,
                                          const TextIntMap& stats) {
    return std::any_of(list.begin(), list.end(), [&](const MissionConfig& mission) {
        // A key that was never counted has no entry, so even a mission with quantity 0 waits for
        // its first count.
        const int* count = stats.Find(mission.key);
        return count && *count >= mission.quantity && !Contains(claimed, std::to_string(mission.id));
    });
}

// An unclaimed VIP reward also counts as something to collect, so this stays true until
// ClaimVIPReward, even with no mission done.
bool MissionManager::CheckMissionDailyComplete() {
    return CheckMissionComplete(MainModel::listMissionDailyConfig.listMission, missionDailyClaimed, missionDailyStats) ||
           !isClaimVip;
}

bool MissionManager::CheckMissionWeeklyComplete() {
    return CheckMissionComplete(MainModel::listMissionWeeklyConfig.listMission, missionWeeklyClaimed, missionWeeklyStats);
}

bool MissionManager::haveMissionCompleted() { return CheckMissionDailyComplete() || CheckMissionWeeklyComplete(); }

// Looks only at levels already reached and stops at the first one missing from either track's
// list; at level 0 the answer is false.
bool MissionManager::haveMissionLevelPass() {
    for (int level = 1; level <= missionLevel; ++level) {
        const std::string text = std::to_string(level);
        if (!Contains(missionRewardFreeReceived, text) || !Contains(missionRewardGoldenReceived, text)) return true;
    }
    return false;
}

}  // namespace korvane
