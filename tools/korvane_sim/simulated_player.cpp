#include "korvane_sim/simulated_player.h"

#include <algorithm>
#include <array>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/reward_config.h"
#include "data/unit_rarity_data.h"
#include "korvane_sim/camp_text.h"
#include "korvane_sim/headless_game.h"

namespace korvane::sim {
namespace {

using K = GameConstant;

constexpr std::array<float, 4> kCommonPackOdds = {0.85f, 0.15f, 0.0f, 0.0f};
// Every third pack draws from the classes the player already owns of the rolled rarity.
constexpr int kOwnedClassPackEvery = 3;

bool IsShooter(UnitClass unitClass) {
    return unitClass == UnitClass::Archer || unitClass == UnitClass::Gandalf || unitClass == UnitClass::Shotgun;
}

// The troop statistics' linear fight model: soldiers x damage x health.
double Power(const UnitGroupInfo& troop) {
    return static_cast<double>(troop.count) * troop.damage * troop.health;
}

void RecordObtained(const UnitGroupInfo& troop) {
    if (MainModel::IsNewUnitLevel(troop.unitClass, troop.level)) MainModel::UnlockNewUnitLevel(troop);
}

// The active camp positions, front line first: column by column, top row first.
std::vector<int> ActiveSlotsFrontToBack() {
    std::vector<int> slots;
    for (int column = 0; column < K::MAX_COLUMN_CAMP; ++column)
        for (int row = 0; row < K::MAX_ROW_CAMP; ++row)
            if (const int slot = row * K::MAX_COLUMN_CAMP + column; MainModel::IsActiveSlot(slot)) slots.push_back(slot);
    return slots;
}

}  // namespace

void SimulatedPlayer::Win(const BattleReport& battle) {
    int gold = battle.enemy.gold + K::DEFAULT_REWARD_PER_UNIT * battle.outcome.botUnits;
    if (takesBonus_) gold *= battle.enemy.nXGold;
    MainModel::GainMoney(gold, battle.enemy.diamond);
    MainModel::UnlockNewLevel();
    UnitRarityData::Update();
    if (MainModel::IsLevelUnLockFeature()) UnlockFeature();
}

void SimulatedPlayer::Lose(const BattleReport& battle) {
    const int killed = battle.outcome.botUnits - battle.outcome.botLeft;
    const int share = static_cast<int>(lossShare_ * battle.enemy.gold);
    MainModel::GainMoney(K::DEFAULT_REWARD_LOSE + K::DEFAULT_REWARD_PER_UNIT * killed + share, 0);
}

void SimulatedPlayer::Prepare() {
    while (MainModel::totalGold >= K::PRICE_UNIT_PACK_COMMON) {
        MainModel::SpendMoney(K::PRICE_UNIT_PACK_COMMON, 0);
        Receive(OpenCommonPack());
    }
    MergeEverything();
    Deploy();
}

int SimulatedPlayer::ArmyStrength() { return CampStrength() + Strength(MainModel::barrackData); }

int SimulatedPlayer::CampStrength() { return Strength(MainModel::campData); }

UnitGroupInfo* SimulatedPlayer::OpenCommonPack() {
    ++packsOpened_;
    if (MainModel::isFirstTimeOpenUnitPack) {
        MainModel::OpenFirstUnitPack();
        return MainModel::unitSystem.Find(UnitClass::Archer, 1);
    }
    RandomTroop pack(kCommonPackOdds, 1);
    return pack.Generate(true, packsOpened_ % kOwnedClassPackEvery == 0);
}

void SimulatedPlayer::Receive(UnitGroupInfo* troop) {
    if (!troop) return;
    RecordObtained(*troop);
    auto& camp = MainModel::campData;
    for (int slot = 0; slot < static_cast<int>(camp.size()); ++slot)
        if (MainModel::IsActiveSlot(slot) && !camp[static_cast<std::size_t>(slot)]) {
            camp[static_cast<std::size_t>(slot)] = troop;
            return;
        }
    MainModel::AddUnitToBarrack(troop);
}

void SimulatedPlayer::MergeEverything() {
    for (UnitGroupInfo*& troop : MainModel::campData)
        if (troop) {
            MainModel::AddUnitToBarrack(troop);
            troop = nullptr;
        }
    MainModel::MergeAllBarrack();
    for (const UnitGroupInfo* troop : MainModel::barrackData) RecordObtained(*troop);
}

void SimulatedPlayer::Deploy() {
    auto& troops = MainModel::barrackData;
    std::stable_sort(troops.begin(), troops.end(),
                     [](const UnitGroupInfo* a, const UnitGroupInfo* b) { return Power(*a) > Power(*b); });
    const std::vector<int> slots = ActiveSlotsFrontToBack();
    const auto deployed = static_cast<std::ptrdiff_t>(std::min(slots.size(), troops.size()));
    std::vector<UnitGroupInfo*> chosen(troops.begin(), troops.begin() + deployed);
    troops.erase(troops.begin(), troops.begin() + deployed);
    std::stable_partition(chosen.begin(), chosen.end(), [](const UnitGroupInfo* t) { return !IsShooter(t->unitClass); });
    for (std::size_t i = 0; i < chosen.size(); ++i) MainModel::campData[static_cast<std::size_t>(slots[i])] = chosen[i];
}

void SimulatedPlayer::UnlockFeature() {
    // The feature this level opens is the next one in unlock order.
    const std::vector<FeatureType> features = MainModel::remoteConfigValue.listFeature();
    const int next = MainModel::featureUnlockId;
    MainModel::UnlockNewFeature();
    if (next < 0 || next >= static_cast<int>(features.size())) return;
    const FeatureType feature = features[static_cast<std::size_t>(next)];
    if (feature == FeatureType::Extra3Slots || feature == FeatureType::Extra6Slots) MainModel::AddNewSpaces();
}

}  // namespace korvane::sim
