#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/chest_config.h"
#include "data/enums.h"
#include "data/level_config.h"
#include "data/mission_config.h"
#include "data/remote_config_value.h"
#include "data/reward_config.h"
#include "data/text_int_map.h"
#include "data/unit_system.h"

namespace korvane {

class Content;

// The player's profile and the game model: stored fields, the configuration loaded at
// start-up, and the rules and camp/barrack operations that change the profile in memory.
// The profile reaches the store only through SaveGame.
class MainModel {
public:
    // Stored profile.
    static int level;
    static std::vector<std::string> activeSlots;
    static std::vector<UnitGroupInfo*> campData;  // null: an empty position
    static std::vector<UnitGroupInfo*> barrackData;
    static int totalGold;
    static int totalDiamond;
    static bool isFirstTimeOpenUnitPack;
    static bool isFirstTimeOpenBarrack;
    static bool isFirstTimeOpenGame;
    static bool isFirstTimeShowSkill;
    static int attendanceDay;
    static bool checkedIn;
    static std::optional<std::vector<ItemOfferConfig>> listItemOffer;
    static int keyCount;
    static int freeCountSpecialChest;
    static int freeCountShopGold;
    static int freeCountShopDiamond;
    static int soundState;
    static int musicState;
    static int vibraState;
    static int featureUnlockId;
    static bool isUnlockBarrack;
    static TextIntMap unitsUnlocked;
    static std::int64_t lastTimeAccess;
    static int timeRemainSpin;
    static int lastDayOpenShopOffer;
    static int nTimeGetRewardWithoutWatchAdsInDay;
    static int nConsecutiveLoseTime;
    static bool isPickUpKey;
    static int timeRemainSaleOffGold;
    static int timeRemainSaleOffDiamond;
    // Stored troop entries that name no troop of this content (a class or level it lacks).
    // They stay out of play and are written back as they were: a camp entry at its
    // position while that stays empty, else with the barrack's.
    static std::vector<std::string> unknownCampEntries;  // by position, "" for none
    static std::vector<std::string> unknownBarrackEntries;

    // Set at load.
    static int lastDayAccess;
    static int currentDay;
    static int timeElapsedOffline;

    // Configuration.
    static UnitSystem unitSystem;
    static ListChestConfig listChestConfig;
    static ListMissionConfig listMissionDailyConfig;
    static ListMissionConfig listMissionWeeklyConfig;
    static ListRewardMissionConfig listMissionRewardFreeConfig;
    static ListRewardMissionConfig listMissionRewardPremiumConfig;
    static RemoteConfigValue remoteConfigValue;
    static LevelConfig levelConfig;

    // Profile load and save. A load never changes the store, except to move aside a
    // profile that reads as mostly unusable, or to keep a copy of one some of whose values
    // were refused. SaveGame is false (logged) when nothing of it was written.
    static void LoadGame();
    static bool SaveGame();
    static void LoadCamp();
    static void LoadBarrack();
    static void LoadListItemOffer();
    static void LoadTimeRemainSaleOff();
    static void SaveCamp();
    static void SaveBarrack();
    static void SaveListItemOffer();
    static bool isFirstAccessInDay();
    static bool isFirstAccessInWeek();

    // Content.
    static void LoadUnitConfig(const Content& content);
    static void LoadChestConfig(const Content& content);
    static void LoadMissionConfig(const Content& content);
    // A troop by its text form; null (logged) when the table has no such troop.
    static UnitGroupInfo* GetUnitGroupInfoFromSystem(std::string_view name);
    static UnitClass GetRandomUnitUnlocked(Rarity rarity);

    // Level and features.
    static void UnlockNewLevel();
    static bool IsLevelUnLockFeature();
    static void UnlockNewFeature();
    static void SetFeatureUnlockId(int id);
    static void UnlockFeatureBarrack();

    // Troops obtained.
    static bool IsNewUnitLevel(UnitClass unitClass, int unitLevel);
    static void UnlockNewUnitLevel(const UnitGroupInfo& record);

    // Money.
    static void GainMoney(int gold, int diamond);
    static void SpendMoney(int gold, int diamond);
    // What the player holds of a currency.
    static int MoneyIn(CurrencyUnit currency);

    // Keys and streaks.
    static void AddKey();
    static void SetKeyCount(int n);
    static void ResetPickUpKey();
    static bool IsShowTreasure();
    static void IncreaseCountLoseTime();
    static void ResetCountLoseTime();

    // Daily counters, offers, timers, flags and settings.
    static void CheckIn();
    static void CountGetFreeSpecialChest();
    static void CountGetFreeGoldInShop();
    static void CountGetFreeDiamondInShop();
    static void SetListItemOffer(std::optional<std::vector<ItemOfferConfig>> list);
    static void SetLastDayOpenShopOffer();
    static void SetTimeRemainSpin(int value);
    static void OpenFirstUnitPack();
    static void OpenBarrackFirstTime();
    static void ShowSkillFirstTime();
    static void UpdateSettingOption(int music, int sound, int vibra);

    // Decisions.
    static bool IsShowx4RewardAds(int completedLevel);
    // 0 nothing, 1 the mystery chest, 2 the flash troop offer. The caller passes the last
    // battle's result and whether the mystery chest has not been closed yet in this run.
    static int IsShowMysteryChestOrFlashTroop(BattleResult lastBattleResult, bool mysteryChestNotClosedYet);

    // Camp and barrack.
    static bool IsActiveSlot(int slotIndex);
    static void AddNewSpaces();
    static void UpdateCampData(int i, UnitClass unitClass, int unitLevel);
    static void UpdateCampData(int i, int j, bool merge);
    static void AddUnitToBarrack(UnitGroupInfo* unitGroupInfo);
    static void RemoveUnitFromBarrack(int index);
    static void MergeAllBarrack();
    static bool IsCanMergeBarrack();
    static bool IsNoticeBarrack();

    // Screen shape.
    static bool isTabletScreen();
};

}  // namespace korvane
