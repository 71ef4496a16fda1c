/*
 * Applies the game's rules to the static profile fields: progress, features, money, keys, daily
 * counts and the choice of reward after a battle. Most methods change memory only and rely on a
 * later SaveGame, but SetFeatureUnlockId writes to the store at once. Some questions also change
 * state: IsShowx4RewardAds uses up a count and IsShowMysteryChestOrFlashTroop can reset the losing
 * streak, so neither should be called just to look.
 */
#include <algorithm>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "data/prefs_extension.h"
#include "data/random_extensions.h"
#include "data/saturating.h"
#include "engine/date_time.h"

namespace korvane {
namespace {

bool ContainsText(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

void MainModel::UnlockNewLevel() { level = std::min(SaturatingAdd(level, 1), GameConstant::MAX_MAP_LEVEL); }

bool MainModel::IsLevelUnLockFeature() {
    const auto levels = remoteConfigValue.levelsUnlockFeature();
    // Looks for the level before the current one.
    const auto found = std::find(levels.begin(), levels.end(), static_cast<std::int64_t>(level) - 1);
    if (found == levels.end()) return false;
    // The index in the list is the feature's id. With levels 3, 6, 10 and level 7, index 1 is
    // found: true for a featureUnlockId of 1, false for 2.
    return found - levels.begin() >= featureUnlockId;
}

void MainModel::UnlockNewFeature() {
    // Undoes a SetFeatureUnlockId(-1): the id stored there comes back without being raised.
    if (featureUnlockId == -1)
        featureUnlockId = PrefsExtension::GetInt(GameConstant::PLAYER_PREF_FEATURE_UNLOCK, 0);
    else
        ++featureUnlockId;
}

void MainModel::SetFeatureUnlockId(int id) {
    // The old id is stored before it is replaced; the other order would lose it.
    PrefsExtension::SetInt(GameConstant::PLAYER_PREF_FEATURE_UNLOCK, featureUnlockId);
    featureUnlockId = id;
}

void MainModel::UnlockFeatureBarrack() { isUnlockBarrack = true; }

bool MainModel::IsNewUnitLevel(UnitClass unitClass, int unitLevel) {
    const int* best = unitsUnlocked.Find(ToString(unitClass));
    // A class with no entry yet counts as new at any level.
    return !best || *best < unitLevel;
}

// Overwrites without comparing, so ask IsNewUnitLevel first or the best level could drop.
void MainModel::UnlockNewUnitLevel(const UnitGroupInfo& record) { unitsUnlocked.Set(ToString(record.unitClass), record.level); }

void MainModel::GainMoney(int gold, int diamond) {
    totalGold = SaturatingAdd(totalGold, gold);
    totalDiamond = SaturatingAdd(totalDiamond, diamond);
    // Only gold counts towards the mission.
    MissionManager::DoMission(GameConstant::MISSION_KEY_EARN_GOLD, gold);
}

int MainModel::MoneyIn(CurrencyUnit currency) { return currency == CurrencyUnit::Diamond ? totalDiamond : totalGold; }

void MainModel::SpendMoney(int gold, int diamond) {
    // Widened before negating, since the lowest int has no positive counterpart. The balance is
    // not compared here, so settle that with MoneyIn beforehand.
    totalGold = SaturatingAdd(totalGold, -static_cast<long long>(gold));
    totalDiamond = SaturatingAdd(totalDiamond, -static_cast<long long>(diamond));
}

void MainModel::AddKey() {
    keyCount = std::min(SaturatingAdd(keyCount, 1), GameConstant::MAX_KEY_COUNT);
    isPickUpKey = true;
}

void MainModel::SetKeyCount(int n) { keyCount = n; }
void MainModel::ResetPickUpKey() { isPickUpKey = false; }
bool MainModel::IsShowTreasure() { return keyCount > 2; }
void MainModel::IncreaseCountLoseTime() { nConsecutiveLoseTime = SaturatingAdd(nConsecutiveLoseTime, 1); }
void MainModel::ResetCountLoseTime() { nConsecutiveLoseTime = 0; }

void MainModel::CheckIn() {
    checkedIn = true;
    attendanceDay = SaturatingAdd(attendanceDay, 1);
}

void MainModel::CountGetFreeSpecialChest() { freeCountSpecialChest = SaturatingAdd(freeCountSpecialChest, 1); }
void MainModel::CountGetFreeGoldInShop() { freeCountShopGold = SaturatingAdd(freeCountShopGold, 1); }
void MainModel::CountGetFreeDiamondInShop() { freeCountShopDiamond = SaturatingAdd(freeCountShopDiamond, 1); }

void MainModel::SetListItemOffer(std::optional<std::vector<ItemOfferConfig>> list) { listItemOffer = std::move(list); }

void MainModel::SetLastDayOpenShopOffer() {
    lastDayOpenShopOffer = Clock::Current().Now().DayOfYear();
}

void MainModel::SetTimeRemainSpin(int value) { timeRemainSpin = value; }
void MainModel::OpenFirstUnitPack() { isFirstTimeOpenUnitPack = false; }
void MainModel::OpenBarrackFirstTime() { isFirstTimeOpenBarrack = false; }
void MainModel::ShowSkillFirstTime() { isFirstTimeShowSkill = false; }

void MainModel::UpdateSettingOption(int music, int sound, int vibra) {
    musicState = music;
    soundState = sound;
    vibraState = vibra;
}

bool MainModel::IsShowx4RewardAds(int completedLevel) {
    if (nTimeGetRewardWithoutWatchAdsInDay > GameConstant::VIP_MAX_ADS_REWARD_FREE_PER_DAY)
        return completedLevel >= remoteConfigValue.levelShowRewardx4;
    // Up to the limit, each call uses one of the day's counts and answers false; only after that
    // does the completed level decide.
    nTimeGetRewardWithoutWatchAdsInDay = SaturatingAdd(nTimeGetRewardWithoutWatchAdsInDay, 1);
    return false;
}

int MainModel::IsShowMysteryChestOrFlashTroop(BattleResult lastBattleResult, bool mysteryChestNotClosedYet) {
    // Kind 2 is possible only with an offer list; 0 is kept for showing nothing.
    const int kind = listItemOffer ? RandomExtensions::RandomDependOnProbability({0.85f, 0.15f}) + 1 : 1;
    // A chest still open from before takes precedence over the battle result.
    if (!isFirstTimeOpenGame && level > 1 && mysteryChestNotClosedYet) return kind;
    // A win looks up level - 1 and a loss looks up level: at level 8, "7" after a win and "8"
    // after a loss.
    if (lastBattleResult == BattleResult::Win)
        return ContainsText(remoteConfigValue.winLevelsShowMysteryChest, std::to_string(level - 1)) ? kind : 0;
    if (lastBattleResult != BattleResult::Lose) return 0;
    if (ContainsText(remoteConfigValue.loseLevelsShowMysteryChest, std::to_string(level))) return kind;
    const std::int64_t streak = remoteConfigValue.countConsecutiveLoseLevelsShowMysteryChest;
    // A setting of 0 or less turns this off. With 3, the third loss in a row shows it and the
    // count starts again.
    if (streak > 0 && nConsecutiveLoseTime >= streak) {
        nConsecutiveLoseTime = 0;
        return kind;
    }
    return 0;
}

}  // namespace korvane
