/*
 * Turns the home screens' requests into model changes, mission progress and static events. Rewards
 * share one path: HitReward or HitRewardSeries grants them, which recruits troops or adds money,
 * and then opens the congratulation popup with copies. A troop level reached for the first time is
 * recorded at once, while its popup usually waits in unitUnlockQueue until AnnounceNextUnitUnlock
 * takes it. Where a command changes the model, the matching event follows the change, so listeners
 * can read the new values from the model.
 */
#include "army/main_controller.h"

#include <span>
#include <utility>

#include "battle/unit_group.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_config.h"
#include "data/mission_manager.h"
#include "data/reward_config.h"
#include "screens/audio_manager.h"

namespace korvane {

// The pointers are not owned; they refer to the unit table's shared records, which must outlive
// the queue.
std::deque<UnitGroupInfo*> MainController::unitUnlockQueue;

// These events outlive a scene, so a listener that does not must drop its subscriptions before it
// goes, as MainScene does in OnDestroy.
Event<int> MainController::onMoveUnit;
Event<> MainController::onMergeUnit;
Event<UnitGroup&> MainController::onDragUnit;
Event<> MainController::onDropUnit;
Event<PopupType, const std::any&> MainController::openPopupEvent;
Event<PopupType> MainController::closePopupEvent;
Event<UnitPack&> MainController::onBuyUnitPack;
Event<UnitPack&> MainController::onWatchAdsBuyUnitPack;
Event<> MainController::onUpdateMoneyInfo;
Event<> MainController::onUpMoney;
Event<int> MainController::onRecruitNewUnit;
Event<> MainController::onMergeAllBarrack;
Event<UnitGroupInfo*, int> MainController::onDeployUnit;
Event<> MainController::onDoneDeployUnit;
Event<> MainController::onCancelDeployUnit;
Event<int> MainController::onSwapUnitBetweenCampAndBarrack;
Event<> MainController::onChangeCamp;
Event<> MainController::onChangeBarrack;
Event<> MainController::onPassTutorialMerge;
Event<> MainController::onUnlockNewFeature;
Event<> MainController::onUnlockNewSpaces;
Event<FeatureType> MainController::onPlayTutorialPointButtonFeature;
Event<> MainController::onStopTutorialPointButtonFeature;
Event<> MainController::onPlayTutorialBuyUnitPack;
Event<> MainController::onStopTutorialBuyUnitPack;
Event<> MainController::onPlayTutorialBarrack;
Event<> MainController::on2FingersOnCamp;
Event<> MainController::onLess2FingersOnCamp;
Event<> MainController::onSpin;
Event<> MainController::onSpinAvailable;
Event<> MainController::onRefreshShopOffer;
Event<int> MainController::onClaimMissionReward;
Event<> MainController::onClaimPassReward;
Event<> MainController::onGetFreeKeys;
Event<> MainController::onShowRewardTreasure;
Event<> MainController::onTreasureHitBestPrize;
Event<> MainController::onGetFreeSpecialChest;
Event<> MainController::onGetFreeMoneyInShop;

namespace {

using K = GameConstant;

// Spending raises onUpdateMoneyInfo and gaining raises onUpMoney, so listeners can tell the two
// apart.
void SpendAndAnnounce(int gold, int diamond) {
    MainModel::SpendMoney(gold, diamond);
    MainController::onUpdateMoneyInfo.Raise();
}

void SpendIn(CurrencyUnit currencyUnit, int price) {
    // Any currency other than Diamond is charged as gold.
    if (currencyUnit == CurrencyUnit::Diamond)
        SpendAndAnnounce(0, price);
    else
        SpendAndAnnounce(price, 0);
}

void GainAndAnnounce(int gold, int diamond) {
    MainModel::GainMoney(gold, diamond);
    MainController::onUpMoney.Raise();
}

// Places the troop, then queues its announcement when its level is new.
void RecruitAndAnnounce(UnitGroupInfo* record) {
    if (!record) return;  // the table lookup has logged the unknown troop
    MainController::RecruitNewUnit(record->unitClass, record->level);
    // The announcement is queued, not shown at once, because HitReward and HitRewardSeries open
    // the congratulation popup right after granting.
    if (MainModel::IsNewUnitLevel(record->unitClass, record->level)) MainController::UnlockNewUnitLevel(record, false);
}

void Grant(RewardConfig& reward) {
    switch (reward.type()) {
        case RewardType::Gold: GainAndAnnounce(reward.gold, 0); break;
        case RewardType::Diamond: GainAndAnnounce(0, reward.diamond); break;
        case RewardType::Troop: RecruitAndAnnounce(reward.unitInfo()); break;
        case RewardType::RandomTroop:
            // The roll is written into the caller's object, so the troop recruited here is the one
            // PaidCopies shows afterwards.
            if (!reward.randomTroop->HasRolled()) reward.randomTroop->Generate(false, false);
            RecruitAndAnnounce(reward.randomTroop->info);
            break;
    }
}

// The popup's own copies of what was paid. A plain copy starts unrolled, so each roll is
// carried over; the copies are made in place because moving one would drop it too.
std::vector<RewardConfig> PaidCopies(std::span<const RewardConfig> paid) {
    std::vector<RewardConfig> copies;
    // Reserving the full size keeps emplace_back from reallocating, which would move the earlier
    // copies and lose their rolls. For ten rewards, room for ten is made before the first copy.
    copies.reserve(paid.size());
    for (const RewardConfig& reward : paid) {
        RewardConfig& copy = copies.emplace_back(reward);
        // This relies on a copy having a randomTroop of its own whenever its source has one.
        if (reward.randomTroop) copy.randomTroop->info = reward.randomTroop->info;
    }
    return copies;
}

void HitCopies(const RewardConfig& reward, int count) {
    std::vector<RewardConfig> copies;
    // Growing this vector loses no roll, since the copies are rolled later, one by one, in Grant.
    for (int i = 0; i < count; ++i) copies.push_back(reward.Copy());
    MainController::HitRewardSeries(copies);
}

void PayPassReward(RewardMissionConfig& reward) {
    // A single reward is paid in place and keeps the troop already shown. With a quantity of 3,
    // three copies are made and each rolls its own random troop.
    if (reward.quantity == 1)
        MainController::HitReward(reward);
    else
        HitCopies(reward, reward.quantity);
}

bool HoldsTroop(const UnitGroup* unit) { return unit && unit->unitClass != UnitClass::Null; }

}  // namespace

// Raises events only and leaves the model alone, so onChangeCamp tells the truth only if the
// onMoveUnit listeners have made the change by then.
void MainController::MoveUnit(int des) {
    onMoveUnit.Raise(des);
    onDropUnit.Raise();
    onChangeCamp.Raise();
}

void MainController::MergeUnit() {
    onMergeUnit.Raise();
    // A merge made by deploying a troop does not come through here; SwapUnitBetweenCampAndBarrack
    // counts its own.
    MissionManager::DoMission(K::MISSION_KEY_MERGE, 1);
}

void MainController::OnDragUnit(UnitGroup& unit) { onDragUnit.Raise(unit); }

void MainController::RecruitNewUnit(UnitClass unitClass, int unitLevel) {
    const int slotCount = static_cast<int>(MainModel::campData.size());
    int index = 0;
    // Skips slots that are filled or not active. With slots 0 and 1 filled and 2 inactive, the
    // search stops at 3 if that one is empty and active; when no slot fits, index ends equal to
    // slotCount.
    while (index < slotCount && (MainModel::campData[static_cast<std::size_t>(index)] || !MainModel::IsActiveSlot(index)))
        ++index;
    // An index equal to slotCount is no camp slot: it tells the model to put the troop in the
    // barrack.
    MainModel::UpdateCampData(index, unitClass, unitLevel);

    if (index < slotCount) {
        onRecruitNewUnit.Raise(index);
    } else {
        if (!MainModel::isUnlockBarrack) {
            MainModel::UnlockFeatureBarrack();
            // The id is set before the popup opens, so whatever reads it in answer to the popup
            // event finds the new value.
            MainModel::SetFeatureUnlockId(-1);
            OpenPopup(PopupType::UnlockFeature);
        }
        onChangeBarrack.Raise();
    }
    // Raised in both cases, even when the troop went to the barrack.
    onChangeCamp.Raise();
}

void MainController::MergeAllBarrack() {
    MainModel::MergeAllBarrack();
    // Recording each level as it is queued keeps a second identical troop from queueing again.
    for (UnitGroupInfo* record : MainModel::barrackData)
        if (MainModel::IsNewUnitLevel(record->unitClass, record->level)) UnlockNewUnitLevel(record, false);
    // Opens one popup at most, for the oldest entry. If three levels are queued, two stay for
    // later calls.
    AnnounceNextUnitUnlock();
    onMergeAllBarrack.Raise();
}

bool MainController::AnnounceNextUnitUnlock() {
    if (unitUnlockQueue.empty()) return false;
    UnitGroupInfo* first = unitUnlockQueue.front();
    // Taken off before the popup opens, so a listener that asks for the next announcement cannot
    // get the same one again.
    unitUnlockQueue.pop_front();
    // The popup's data holds a UnitGroupInfo*, so a reader must any_cast to exactly that type,
    // without const.
    OpenPopup(PopupType::UnlockUnit, first);
    return true;
}

void MainController::UnlockNewUnitLevel(UnitGroupInfo* unitGroupInfo, bool immediate) {
    // Recording comes first whether the popup opens now or later, so that the same level is not
    // taken for new again. The pointer is dereferenced and must not be null.
    MainModel::UnlockNewUnitLevel(*unitGroupInfo);
    if (immediate)
        OpenPopup(PopupType::UnlockUnit, unitGroupInfo);
    else
        unitUnlockQueue.push_back(unitGroupInfo);
}

void MainController::DeployUnit(UnitGroupInfo* unitGroupInfo, int index) { onDeployUnit.Raise(unitGroupInfo, index); }
void MainController::CancelDeployUnit() { onCancelDeployUnit.Raise(); }

void MainController::SwapUnitBetweenCampAndBarrack(int campIndex, const UnitGroup* unitCamp, int barrackIndex,
                                                   UnitGroupInfo* unitBarrack) {
    // The index is a position in the list as it stands on entry, so the removal must come before
    // AddUnitToBarrack can change the list. The record belongs to the unit table and stays
    // readable after its removal.
    MainModel::RemoveUnitFromBarrack(barrackIndex);
    const UnitClass unitClass = unitBarrack->unitClass;
    const int level = unitBarrack->level;
    const bool identical = HoldsTroop(unitCamp) && unitCamp->unitClass == unitClass && unitCamp->level == level;

    // Two identical troops below the top level become one of the next: a level 2 troop put on its
    // level 2 twin leaves a level 3 in the camp and the barrack one troop shorter. At the top
    // level the two change places, as different troops do.
    if (identical && level < K::MAX_UNIT_LEVEL) {
        MainModel::UpdateCampData(campIndex, unitClass, level + 1);
        if (MainModel::IsNewUnitLevel(unitClass, level + 1))
            UnlockNewUnitLevel(MainModel::unitSystem.Find(unitClass, level + 1), true);
        MissionManager::DoMission(K::MISSION_KEY_MERGE, 1);
        if (AudioManager* audio = AudioManager::InstanceIfExists()) audio->Play(K::AUDIO_MERGE_TROOP);
    } else {
        MainModel::UpdateCampData(campIndex, unitClass, level);
        // unitCamp is the troop shown in the slot, and its listeners are told only further down.
        // Raising the swap event earlier could make this line read the new troop instead of the
        // old one.
        if (HoldsTroop(unitCamp)) MainModel::AddUnitToBarrack(MainModel::unitSystem.Find(unitCamp->unitClass, unitCamp->level));
    }

    // MainScene leaves deploy mode on onDoneDeployUnit, so the slot's own event goes out while
    // that mode is still on.
    onSwapUnitBetweenCampAndBarrack.Raise(campIndex);
    onDoneDeployUnit.Raise();
    onChangeCamp.Raise();
    onChangeBarrack.Raise();
}

void MainController::UnlockNewSpaces() {
    MainModel::AddNewSpaces();
    onUnlockNewSpaces.Raise();
}

void MainController::UnlockNewFeature() {
    MainModel::UnlockNewFeature();
    onUnlockNewFeature.Raise();
}

void MainController::DisableRaycastOnCamp() { on2FingersOnCamp.Raise(); }
void MainController::EnableRaycastOnCamp() { onLess2FingersOnCamp.Raise(); }

void MainController::OpenPopup(PopupType popupType, const std::any& data) { openPopupEvent.Raise(popupType, data); }
void MainController::ClosePopup(PopupType popupType) { closePopupEvent.Raise(popupType); }

void MainController::BuyUnitPack(UnitPack& pack, int price, CurrencyUnit currencyUnit) {
    SpendIn(currencyUnit, price);
    onBuyUnitPack.Raise(pack);
    MissionManager::DoMission(K::MISSION_KEY_RECRUIT, 1);
}

void MainController::WatchAdsBuyUnitPack(UnitPack& pack) {
    onWatchAdsBuyUnitPack.Raise(pack);
    // An advert takes the place of the price: no money is spent, but the recruit mission advances
    // as it does for a bought pack.
    MissionManager::DoMission(K::MISSION_KEY_RECRUIT, 1);
}

void MainController::HitReward(RewardConfig& reward) {
    // Granting first fixes a random troop's roll in the reward; copies made before that would have
    // no troop to show.
    Grant(reward);
    OpenPopup(PopupType::Congratulation, PaidCopies(std::span(&reward, 1)));
}

void MainController::HitRewardSeries(std::vector<RewardConfig>& listReward) {
    for (RewardConfig& reward : listReward) Grant(reward);
    // One popup serves the whole series, once all of it has been granted.
    OpenPopup(PopupType::Congratulation, PaidCopies(listReward));
}

void MainController::OpenMysteryChest(RewardConfig& reward) {
    HitReward(reward);
    ClosePopup(PopupType::MysteryChest);
}

void MainController::OpenMoneyTreasure(int value, bool isGold) {
    if (isGold)
        GainAndAnnounce(value, 0);
    else
        GainAndAnnounce(0, value);
}

void MainController::HitBestPrizeTreasure(UnitGroupInfo* unitGroupInfo) {
    onTreasureHitBestPrize.Raise();
    RecruitAndAnnounce(unitGroupInfo);
}

void MainController::GetFreeKeys() {
    // Sets the count instead of adding to it: a player with 1 key ends with 3, not 4.
    MainModel::SetKeyCount(3);
    onGetFreeKeys.Raise();
}

void MainController::ShowRewardTreasure() { onShowRewardTreasure.Raise(); }

void MainController::GetFreeSpecialChest(RewardConfig& rewardConfig) {
    MainModel::CountGetFreeSpecialChest();
    HitReward(rewardConfig);
    onGetFreeSpecialChest.Raise();
}

void MainController::PurchaseX1SpecialChest(int price, const RewardConfig& rewardConfig) {
    SpendAndAnnounce(0, price);
    // The roll must not end up in the chest's own reward, or the next purchase would give the same
    // troop again.
    RewardConfig copy = rewardConfig.Copy();
    HitReward(copy);
}

void MainController::PurchaseX10SpecialChest(int price, const RewardConfig& rewardConfig) {
    SpendAndAnnounce(0, price);
    HitCopies(rewardConfig, 10);
}

void MainController::Spin() { onSpin.Raise(); }

void MainController::CompleteSpin(RewardConfig& reward) {
    HitReward(reward);
    // The mission advances when a spin has paid out, not when Spin starts one.
    MissionManager::DoMission(K::MISSION_KEY_SPIN, 1);
}

void MainController::OnSpinAvailable() { onSpinAvailable.Raise(); }

void MainController::ClaimDailyGift(RewardConfig& reward) {
    HitReward(reward);
    MainModel::CheckIn();
}

// Pays into the model with no popup and no event; the overload that takes a reward does both.
void MainController::ClaimVIPReward() { MainModel::GainMoney(0, K::VIP_GEM_REWARD); }

void MainController::ClaimMissionReward(const MissionConfig& missionConfig) {
    MissionManager::ClaimMissionReward(missionConfig.id, missionConfig.type, missionConfig.exp);
    onClaimMissionReward.Raise(missionConfig.exp);
}

void MainController::ClaimVIPReward(RewardConfig& reward) {
    MissionManager::ClaimVIPReward();
    HitReward(reward);
    // The 0 stands where a mission's exp would be, so the same listeners hear of the claim with
    // nothing to add.
    onClaimMissionReward.Raise(0);
}

void MainController::ClaimFreePassReward(RewardMissionConfig& rewardMissionConfig, int level) {
    MissionManager::ClaimFreePassReward(level);
    PayPassReward(rewardMissionConfig);
    onClaimPassReward.Raise();
}

void MainController::ClaimPremiumPassReward(RewardMissionConfig& rewardMissionConfig, int level) {
    MissionManager::ClaimPremiumPassReward(level);
    PayPassReward(rewardMissionConfig);
    onClaimPassReward.Raise();
}

void MainController::BuyItemOffer(int price, CurrencyUnit currencyUnit, const UnitGroupInfo& unitInfo) {
    SpendIn(currencyUnit, price);
    RewardConfig reward;
    // The troop is handed over as text, and Grant gets the record back through unitInfo().
    reward.troop = unitInfo.ToString();
    HitReward(reward);
    // A free offer, with price 0, does not advance the mission for buying troops.
    if (price > 0) MissionManager::DoMission(K::MISSION_KEY_BUY_TROOP, 1);
}

void MainController::BuyMoney(int gold, int diamond, int price) {
    // The price is in diamonds, whatever is bought: 1000 gold for 50 calls SpendMoney(0, 50) and
    // then GainMoney(1000, 0).
    SpendAndAnnounce(0, price);
    GainAndAnnounce(gold, diamond);
}

void MainController::BuyDiamonds(int diamond, int goldPrice) {
    SpendAndAnnounce(goldPrice, 0);
    GainAndAnnounce(0, diamond);
}

void MainController::GetFreeMoneyInShop(RewardConfig& reward) {
    const RewardType type = reward.type();
    // Only the counter of the matching currency moves; a reward of another type is paid without
    // being counted.
    if (type == RewardType::Gold) MainModel::CountGetFreeGoldInShop();
    if (type == RewardType::Diamond) MainModel::CountGetFreeDiamondInShop();
    HitReward(reward);
    onGetFreeMoneyInShop.Raise();
}

void MainController::CloseShopOffer(std::vector<ItemOfferConfig> listItemOffer) {
    MainModel::SetListItemOffer(std::move(listItemOffer));
    MainModel::SetLastDayOpenShopOffer();
}

void MainController::RefreshShopOffer() { onRefreshShopOffer.Raise(); }

void MainController::PassTutorialMerge() {
    // MainScene answers this event by hiding the merge guide and showing the button bar again, so
    // it must come before the hand points at one of the bar's buttons.
    onPassTutorialMerge.Raise();
    PlayTutorialPointButtonFeature(FeatureType::LevelInfo);
}

void MainController::PlayTutorialPointButtonFeature(FeatureType featureType) {
    onPlayTutorialPointButtonFeature.Raise(featureType);
}

void MainController::StopTutorialPointButtonFeature() { onStopTutorialPointButtonFeature.Raise(); }
void MainController::PlayTutorialBuyUnitPack() { onPlayTutorialBuyUnitPack.Raise(); }
void MainController::StopTutorialBuyUnitPack() { onStopTutorialBuyUnitPack.Raise(); }

void MainController::PlayTutorialBarrack() {
    MainModel::OpenBarrackFirstTime();
    onPlayTutorialBarrack.Raise();
}

}  // namespace korvane
