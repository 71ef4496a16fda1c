#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums.h"

namespace korvane {

// The tuning values set from outside, with the built-in defaults the game plays with
// until (or unless) the remote values arrive.
struct RemoteConfigValue {
    std::int64_t levelShowRewardx4 = 0;
    std::int64_t levelUnlockFeatureCamp = 1;
    std::int64_t levelUnlockFeatureSpin = 5;
    std::int64_t levelUnlockFeature3SlotsExtra = 30;
    std::int64_t levelUnlockFeature6SlotsExtra = 80;
    std::int64_t levelUnlockFeatureShop = 2;
    std::int64_t levelUnlockFeatureDailyReward = 3;
    std::int64_t levelUnlockFeatureMission = 10;
    std::int64_t levelUnlockUnitPackRare = 15;
    std::vector<std::string> winLevelsShowMysteryChest;
    std::vector<std::string> loseLevelsShowMysteryChest;
    std::int64_t countConsecutiveLoseLevelsShowMysteryChest = 0;
    std::int64_t timeResetSpin = 5;
    bool isShowBanner = true;
    double timeDelayShowButtonX = 2.0;
    // Lower-case class name -> level from which the class can be drawn.
    std::map<std::string, int, std::less<>> levelUnlockTroops;
    std::int64_t timeLimitShowFlashTroop = 120;
    std::int64_t timeSaleOffGold = 720;
    std::int64_t timeSaleOffDiamond = 720;

    // The features that unlock with the level, sorted by their unlock level (an exchange
    // sort that is not stable), and those levels.
    std::vector<FeatureType> listFeature() const;
    std::vector<std::int64_t> levelsUnlockFeature() const;

    // "orc-5,viking-20": class names lower-cased, entries not trimmed. A class named
    // twice keeps its first level (logged); a malformed entry is logged and skipped.
    void ParseLevelUnlockTroops(std::string_view value);
    // Empty (after trimming) gives the empty list; otherwise split at every ",", entries
    // untrimmed.
    static std::vector<std::string> ParseList(std::string_view value);
};

}  // namespace korvane
