/*
 * Turns battle results into changes of the game's global profile and rebuilds the camp for the
 * next fight. Win and Lose pay for the battle and end in ComeHome, which passes time, opens
 * features and makes one home visit, or two when the session is over. A visit spends gold on
 * packs, then pools all troops in the barrack, merges them and deploys the strongest. Gold, level,
 * camp and barrack are statics of MainModel; Earn and Spend book each action by comparing those
 * holdings before and after it.
 */
#include "korvane_sim/simulated_player.h"

#include <algorithm>
#include <optional>

#include "battle/game_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "data/pack_odds.h"
#include "data/reward_config.h"
#include "data/unit_rarity_data.h"
#include "korvane_sim/camp_text.h"
#include "korvane_sim/headless_game.h"
#include "korvane_sim/tally.h"
#include "screens/run_state.h"

namespace korvane::sim {
namespace {

using K = GameConstant;

// A rare pack is bought only by a player this rich; the common ones are the cheaper army.
constexpr int kGoldForRarePack = 15000;
// Between two battles: the result popup, the camp, the shop's screens.
constexpr double kHomeSeconds = 30.0;

// Deploy puts these classes behind all others; a class not listed here counts as melee.
bool IsShooter(UnitClass unitClass) {
    return unitClass == UnitClass::Archer || unitClass == UnitClass::Gandalf || unitClass == UnitClass::Shotgun;
}

// The troop statistics' linear fight model: soldiers x damage x health.
double Power(const UnitGroupInfo& troop) {
    // The cast on the first factor makes the whole product floating point, so large troops cannot
    // overflow an integer.
    return static_cast<double>(troop.count) * troop.damage * troop.health;
}

void RecordObtained(const UnitGroupInfo& troop) {
    if (MainModel::IsNewUnitLevel(troop.unitClass, troop.level)) MainModel::UnlockNewUnitLevel(troop);
}

// The active camp positions, front line first: column by column, top row first.
std::vector<int> ActiveSlotsFrontToBack() {
    std::vector<int> slots;
    // Slots are numbered row by row, so the column loop has to be the outer one. With 5 columns
    // and every slot active the order is 0, 5, 10, ..., then 1, 6, 11, ...
    for (int column = 0; column < K::MAX_COLUMN_CAMP; ++column)
        for (int row = 0; row < K::MAX_ROW_CAMP; ++row)
            if (const int slot = row * K::MAX_COLUMN_CAMP + column; MainModel::IsActiveSlot(slot)) slots.push_back(slot);
    return slots;
}

// A reward troop into a full camp parks the feature being announced (the barrack's
// announcement comes first); home then announces it again.
void ResumeFeatureAnnouncement() {
    // With any id other than -1 nothing is parked and the call changes nothing.
    if (MainModel::featureUnlockId == -1) MainModel::UnlockNewFeature();
}

}  // namespace

Holdings Holdings::Now() {
    return {MainModel::totalGold, MainModel::totalDiamond, SimulatedPlayer::ArmyStrength()};
}

// home_ is built from clock_ and choices_, so the class must declare both before it: members are
// initialised in declaration order.
SimulatedPlayer::SimulatedPlayer(HeadlessGame& game, PlayStyle style, double lossShare, std::uint64_t seed)
    : game_(game),
      lossShare_(lossShare),
      choices_(seed),
      clock_(HabitsOf(style)),
      home_(game.GameContent(), HabitsOf(style), clock_, choices_) {}

void SimulatedPlayer::Start(Ledger& ledger) {
    game_.NewProfile();
    ResetRunState();
    home_.Launch();
    VisitHome(BattleResult::None, ledger);
}

void SimulatedPlayer::Win(const BattleReport& battle, Ledger& ledger) {
    // Asked before NextLevel, while MainModel::level is still the level just won.
    const bool bonusNeedsVideo = MainModel::IsShowx4RewardAds(MainModel::level);
    GameController::NextLevel();
    // A win pays for every enemy unit, a loss only for the killed ones.
    const int gold = battle.enemy.gold + K::DEFAULT_REWARD_PER_UNIT * battle.outcome.botUnits;
    Earn(ledger[Source::WinGold], [&] { GameController::GetReward(gold, battle.enemy.diamond); });
    // The base gold is already paid, so the bonus adds the rest: 300 gold at nXGold 4 gives 900
    // more, 1200 in all. WatchesVideo is asked only when there is a bonus and it needs a video.
    if (battle.enemy.nXGold > 1 && (!bonusNeedsVideo || home_.WatchesVideo(ledger)))
        Earn(ledger[Source::WinBonus], [&] { GameController::ClaimBonusReward(gold * (battle.enemy.nXGold - 1)); });
    MainModel::ResetCountLoseTime();
    MainModel::ResetPickUpKey();
    ComeHome(BattleResult::Win, ledger);
}

void SimulatedPlayer::Lose(const BattleReport& battle, Ledger& ledger) {
    const int killed = battle.outcome.botUnits - battle.outcome.botLeft;
    // The cast drops the fraction: a share of 0.25 of 250 gold pays 62.
    const int share = static_cast<int>(lossShare_ * battle.enemy.gold);
    Earn(ledger[Source::LossGold],
         [&] { GameController::GetReward(K::DEFAULT_REWARD_LOSE + K::DEFAULT_REWARD_PER_UNIT * killed + share, 0); });
    MainModel::IncreaseCountLoseTime();
    ComeHome(BattleResult::Lose, ledger);
}

// Camp and barrack are summed together, so moving a troop between them does not show up as a gain
// or loss in Holdings.
int SimulatedPlayer::ArmyStrength() { return CampStrength() + Strength(MainModel::barrackData); }

int SimulatedPlayer::CampStrength() { return Strength(MainModel::campData); }

void SimulatedPlayer::ComeHome(BattleResult lastBattle, Ledger& ledger) {
    ledger.playSeconds += kHomeSeconds;
    clock_.Pass(kHomeSeconds);
    // Features come before the visit, so that Deploy can already fill camp spaces they add.
    UnlockFeatures();
    VisitHome(lastBattle, ledger);
    if (!clock_.SessionOver()) return;
    // The next session starts with a launch and a second visit, which gets None because the
    // battle's result was handled in the first.
    clock_.NextSession();
    home_.Launch();
    VisitHome(BattleResult::None, ledger);
}

// The order matters: BuyPacks spends what rewards and shop leave, and MergeEverything must empty
// the camp before Deploy fills it.
void SimulatedPlayer::VisitHome(BattleResult lastBattle, Ledger& ledger) {
    // The first two levels are fought straight from the start of the game.
    if (MainModel::level <= MainModel::remoteConfigValue.levelUnlockFeatureCamp) return;
    home_.Arrive(lastBattle, ledger);
    home_.ClaimRewards(ledger);
    home_.Shop(ledger);
    BuyPacks(ledger);
    MergeEverything();
    Deploy();
    ResumeFeatureAnnouncement();
}

void SimulatedPlayer::BuyPacks(Ledger& ledger) {
    const bool rareOpen = MainModel::level >= MainModel::remoteConfigValue.levelUnlockUnitPackRare;
    // The limit is the wealth threshold, not the price: below 15000 gold the rest goes to common
    // packs. Both loops end because each round lowers totalGold.
    while (rareOpen && MainModel::totalGold >= kGoldForRarePack)
        Spend(ledger[Sink::RarePack], [&] {
            // Payment and troop belong in one action, so that Spend books the gold and the
            // strength got for it together.
            MainModel::SpendMoney(K::PRICE_UNIT_PACK_RARE, 0);
            Receive(OpenPack("RARE"));
        });
    while (MainModel::totalGold >= K::PRICE_UNIT_PACK_COMMON)
        Spend(ledger[Sink::CommonPack], [&] {
            MainModel::SpendMoney(K::PRICE_UNIT_PACK_COMMON, 0);
            Receive(OpenPack("COMMON"));
        });
    // The popup offers one pack for a video to a player who cannot pay for it.
    if (home_.WatchesVideo(ledger)) Earn(ledger[Source::FreePack], [&] { Receive(OpenPack("COMMON")); });
}

UnitGroupInfo* SimulatedPlayer::OpenPack(std::string_view packType) {
    MissionManager::DoMission(K::MISSION_KEY_RECRUIT, 1);
    // Counted before use, so the first pack is number 1; free packs and packs that yield no troop
    // count too.
    ++packsOpened_;
    std::optional<RandomTroop> pack = PackTroop(packType);
    return pack ? OpenPackTroop(*pack, packsOpened_) : nullptr;
}

// Takes the first empty active slot, or the barrack when there is none. The place is provisional,
// since a visit ends by pooling and redeploying everything.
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
            // A troop left in both lists would be counted twice by ArmyStrength and could be
            // deployed while still in its old slot.
            troop = nullptr;
        }
    MainModel::MergeAllBarrack();
    // Merging can produce levels the player never held, so the barrack is recorded again
    // afterwards.
    for (const UnitGroupInfo* troop : MainModel::barrackData) RecordObtained(*troop);
}

void SimulatedPlayer::Deploy() {
    auto& troops = MainModel::barrackData;
    // The stable sort keeps troops of equal power in their barrack order, so ties are settled the
    // same way each time.
    std::stable_sort(troops.begin(), troops.end(),
                     [](const UnitGroupInfo* a, const UnitGroupInfo* b) { return Power(*a) > Power(*b); });
    const std::vector<int> slots = ActiveSlotsFrontToBack();
    // With 9 slots and 12 troops, 9 are deployed and 3 stay in the barrack; with 4 troops, only
    // the 4 foremost slots are filled.
    const auto deployed = static_cast<std::ptrdiff_t>(std::min(slots.size(), troops.size()));
    std::vector<UnitGroupInfo*> chosen(troops.begin(), troops.begin() + deployed);
    troops.erase(troops.begin(), troops.begin() + deployed);
    // Power has decided who fights; class now decides only where, with the power order kept within
    // each group.
    std::stable_partition(chosen.begin(), chosen.end(), [](const UnitGroupInfo* t) { return !IsShooter(t->unitClass); });
    for (std::size_t i = 0; i < chosen.size(); ++i) MainModel::campData[static_cast<std::size_t>(slots[i])] = chosen[i];
}

void SimulatedPlayer::UnlockFeatures() {
    ResumeFeatureAnnouncement();
    // Each feature this level opens, in unlock order, as the home's announcements do.
    const std::vector<FeatureType> features = MainModel::remoteConfigValue.listFeature();
    while (MainModel::IsLevelUnLockFeature()) {
        // Read before UnlockNewFeature, which moves the profile on to the following feature.
        const int next = MainModel::featureUnlockId;
        MainModel::UnlockNewFeature();
        // An id outside the list, including -1, names no feature to apply and ends the loop.
        if (next < 0 || next >= static_cast<int>(features.size())) break;
        const FeatureType feature = features[static_cast<std::size_t>(next)];
        if (feature == FeatureType::Extra3Slots || feature == FeatureType::Extra6Slots) MainModel::AddNewSpaces();
    }
}

}  // namespace korvane::sim
