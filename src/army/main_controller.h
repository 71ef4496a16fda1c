#pragma once

#include <any>
#include <deque>
#include <vector>

#include "data/enums.h"
#include "engine/event.h"

namespace korvane {

class UnitGroup;
class UnitPack;
struct UnitGroupInfo;
struct RewardConfig;
struct RewardMissionConfig;
struct MissionConfig;
struct ItemOfferConfig;

// The home scene's hub. Screens call its commands, which change the model first and
// then raise the notifications; listeners are called in subscription order. Troop
// records are the unit table's shared records.
//
// Rewards are paid in place: a random troop not rolled yet is rolled into the caller's
// reward, so a reward shown before it is paid keeps the troop that was shown. The
// congratulation popup receives its own copies (a std::vector<RewardConfig>) holding the
// same rolls.
class MainController {
public:
    // New-troop announcements waiting for a popup to close.
    static std::deque<UnitGroupInfo*> unitUnlockQueue;

    static Event<int> onMoveUnit;
    static Event<> onMergeUnit;
    static Event<UnitGroup&> onDragUnit;
    static Event<> onDropUnit;
    // Data: a boxed int (shop tab), a std::vector<RewardConfig> (congratulation), a
    // UnitGroupInfo* (unlock unit), or empty.
    static Event<PopupType, const std::any&> openPopupEvent;
    static Event<PopupType> closePopupEvent;
    static Event<UnitPack&> onBuyUnitPack;
    static Event<UnitPack&> onWatchAdsBuyUnitPack;
    static Event<> onUpdateMoneyInfo;
    static Event<> onUpMoney;
    static Event<int> onRecruitNewUnit;
    static Event<> onMergeAllBarrack;
    static Event<UnitGroupInfo*, int> onDeployUnit;
    static Event<> onDoneDeployUnit;
    static Event<> onCancelDeployUnit;
    static Event<int> onSwapUnitBetweenCampAndBarrack;
    static Event<> onChangeCamp;
    static Event<> onChangeBarrack;
    static Event<> onPassTutorialMerge;
    static Event<> onUnlockNewFeature;
    static Event<> onUnlockNewSpaces;
    static Event<FeatureType> onPlayTutorialPointButtonFeature;
    static Event<> onStopTutorialPointButtonFeature;
    static Event<> onPlayTutorialBuyUnitPack;
    static Event<> onStopTutorialBuyUnitPack;
    static Event<> onPlayTutorialBarrack;
    static Event<> on2FingersOnCamp;
    static Event<> onLess2FingersOnCamp;
    static Event<> onSpin;
    static Event<> onSpinAvailable;
    static Event<> onRefreshShopOffer;
    static Event<int> onClaimMissionReward;
    static Event<> onClaimPassReward;
    static Event<> onGetFreeKeys;
    static Event<> onShowRewardTreasure;
    static Event<> onTreasureHitBestPrize;
    static Event<> onGetFreeSpecialChest;
    static Event<> onGetFreeMoneyInShop;

    // Camp, barrack and recruiting.
    static void MoveUnit(int des);
    static void MergeUnit();
    static void OnDragUnit(UnitGroup& unit);
    // Into the first empty active camp slot, else to the end of the barrack (unlocking
    // it the first time).
    static void RecruitNewUnit(UnitClass unitClass, int unitLevel);
    static void MergeAllBarrack();
    // Records the level as reached, then opens the unlock-unit popup or queues it.
    static void UnlockNewUnitLevel(UnitGroupInfo* unitGroupInfo, bool immediate);
    static void DeployUnit(UnitGroupInfo* unitGroupInfo, int index);
    static void CancelDeployUnit();
    // unitCamp: the troop shown in the camp slot, null or class Null when it is empty.
    static void SwapUnitBetweenCampAndBarrack(int campIndex, const UnitGroup* unitCamp, int barrackIndex,
                                              UnitGroupInfo* unitBarrack);
    static void UnlockNewSpaces();
    static void UnlockNewFeature();
    static void DisableRaycastOnCamp();
    static void EnableRaycastOnCamp();

    // Popups.
    static void OpenPopup(PopupType popupType, const std::any& data = {});
    // Opens the unlock-unit popup with the first queued announcement; false when none waits.
    static bool AnnounceNextUnitUnlock();
    static void ClosePopup(PopupType popupType);

    // Troop packs.
    static void BuyUnitPack(UnitPack& pack, int price, CurrencyUnit currencyUnit);
    static void WatchAdsBuyUnitPack(UnitPack& pack);

    // Rewards.
    static void HitReward(RewardConfig& reward);
    static void HitRewardSeries(std::vector<RewardConfig>& listReward);
    static void OpenMysteryChest(RewardConfig& reward);
    static void OpenMoneyTreasure(int value, bool isGold);
    static void HitBestPrizeTreasure(UnitGroupInfo* unitGroupInfo);
    static void GetFreeKeys();
    static void ShowRewardTreasure();
    static void GetFreeSpecialChest(RewardConfig& rewardConfig);
    // Both pay copies of the reward, each rolling its own random troop.
    static void PurchaseX1SpecialChest(int price, const RewardConfig& rewardConfig);
    static void PurchaseX10SpecialChest(int price, const RewardConfig& rewardConfig);
    static void Spin();
    static void CompleteSpin(RewardConfig& reward);
    static void OnSpinAvailable();
    static void ClaimDailyGift(RewardConfig& reward);
    static void ClaimVIPReward();

    // Missions and mission pass.
    static void ClaimMissionReward(const MissionConfig& missionConfig);
    static void ClaimVIPReward(RewardConfig& reward);
    static void ClaimFreePassReward(RewardMissionConfig& rewardMissionConfig, int level);
    static void ClaimPremiumPassReward(RewardMissionConfig& rewardMissionConfig, int level);

    // Shop.
    static void BuyItemOffer(int price, CurrencyUnit currencyUnit, const UnitGroupInfo& unitInfo);
    static void BuyMoney(int gold, int diamond, int price);
    // A diamond pack sold for gold: spends the gold, adds the diamonds.
    static void BuyDiamonds(int diamond, int goldPrice);
    static void GetFreeMoneyInShop(RewardConfig& reward);
    static void CloseShopOffer(std::vector<ItemOfferConfig> listItemOffer);
    static void RefreshShopOffer();

    // Tutorial.
    static void PassTutorialMerge();
    static void PlayTutorialPointButtonFeature(FeatureType featureType);
    static void StopTutorialPointButtonFeature();
    static void PlayTutorialBuyUnitPack();
    static void StopTutorialBuyUnitPack();
    static void PlayTutorialBarrack();
};

}  // namespace korvane
