/*
 * Plays a simulated player's visits to the home screens by calling the game's own model and
 * controllers. Launch fills market_, Shop buys from it and hands the remaining stock back. Gains
 * are wrapped in Earn and purchases in Spend, which book them in the ledger the caller passes. The
 * player's choices and rolls draw from one generator, so adding, dropping or reordering a draw
 * changes every later choice. Videos and spins also move the shared clock.
 */
#include "korvane_sim/home_economy.h"

#include <algorithm>
#include <string>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "economy/count_time_spin.h"
#include "economy/item_chest.h"
#include "economy/item_offer.h"
#include "economy/popup_daily_reward.h"
#include "economy/popup_flash_troop.h"
#include "economy/popup_mystery_chest.h"
#include "economy/popup_treasure.h"
#include "economy/special_chest.h"
#include "engine/content.h"
#include "korvane_sim/play_clock.h"
#include "korvane_sim/popup_layouts.h"
#include "korvane_sim/tally.h"

namespace korvane::sim {
namespace {

using K = GameConstant;

// A rewarded video, and the player's time on a spin.
constexpr double kVideoSeconds = 30.0;
constexpr double kSpinSeconds = 8.0;

// A troop dearer than a pack is bought for gold only by a player this rich.
constexpr int kGoldKeptBeforeRareOffer = 10000;

// The comparison is strict: with an unlock level of 5, a player at level 5 is still shut out and
// one at level 6 gets in.
bool Opened(std::int64_t unlockLevel) { return MainModel::level > unlockLevel; }

bool Contains(const std::vector<std::string>& list, int entry) {
    return std::find(list.begin(), list.end(), std::to_string(entry)) != list.end();
}

}  // namespace

// The habits are copied, but the clock and the generator are held by reference and must outlive
// this object.
HomeEconomy::HomeEconomy(const Content& content, const PlayHabits& habits, PlayClock& clock, std::mt19937_64& choices)
    : layouts_(ReadHomeLayouts(content)), habits_(habits), clock_(clock), choices_(choices) {}

void HomeEconomy::Launch() {
    if (MainModel::isFirstAccessInDay()) MissionManager::DoMission(K::MISSION_KEY_LOGIN, 1);
    OpenMarket();
}

// The model picks at most one offer, and any answer other than 1 or 2 means none. The treasure is
// tried in every case.
void HomeEconomy::Arrive(BattleResult lastBattle, Ledger& ledger) {
    switch (MainModel::IsShowMysteryChestOrFlashTroop(lastBattle, PopupMysteryChest::isShowFirstTime)) {
        case 1: OfferMysteryChest(ledger); break;
        case 2: OfferFlashTroop(ledger); break;
        default: break;
    }
    OpenTreasure(ledger);
}

void HomeEconomy::ClaimRewards(Ledger& ledger) {
    ClaimDaily(ledger);
    ClaimMissions(ledger);
    Spin(ledger);
    TakeFreeShopItems(ledger);
}

// An empty market ends the visit before the chests too. It is empty while the shop is locked, or
// when no slot got a troop.
void HomeEconomy::Shop(Ledger& ledger) {
    if (market_.empty()) return;
    for (MarketSlot& slot : market_) {
        // The reserve is chosen by the slot's base price, while the cost is worked out anew for
        // each purchase because it takes the stock left. If a slot above the pack price now costs
        // 3000 gold, it is bought only with 13000 or more in hand; the other slots may take the
        // player down to nothing. Buy lowers the stock, so the loop ends even for a free slot.
        const bool forGoldAfterPacks = slot.currency == CurrencyUnit::Gold && slot.price > K::PRICE_UNIT_PACK_COMMON;
        const int kept = forGoldAfterPacks ? kGoldKeptBeforeRareOffer : 0;
        while (slot.offer.instock > 0 && MainModel::MoneyIn(slot.currency) >= PriceOf(slot) + kept) Buy(slot, ledger);
    }
    const auto buyChests = [&](SpecialChestType type, const ChestLayout& chest, Sink sink) {
        // A chest at price zero would pass the affordability test below forever.
        if (chest.price <= 0) return;
        const RewardConfig reward = SpecialChest::RewardOf(type);
        while (MainModel::totalDiamond >= chest.price)
            Spend(ledger[sink], [&] { MainController::PurchaseX1SpecialChest(chest.price, reward); });
    };
    // The order sets the priority: diamonds left by the market go to adept chests first, and
    // novice chests get what remains.
    buyChests(SpecialChestType::Adept, layouts_.shop.adept, Sink::AdeptChest);
    buyChests(SpecialChestType::Novice, layouts_.shop.novice, Sink::NoviceChest);
    CloseMarket();
}

// The draw lies in [0, 1), so a share of 0 never succeeds. One number is drawn whatever the
// answer.
bool HomeEconomy::Chance(double share) { return std::uniform_real_distribution<double>(0.0, 1.0)(choices_) < share; }

bool HomeEconomy::WatchesVideo(Ledger& ledger) {
    if (!Chance(habits_.videoShare)) return false;
    Watch(ledger);
    return true;
}

// The same seconds go to the level's play time and to the clock, which keeps the two in step.
void HomeEconomy::Watch(Ledger& ledger) {
    ++ledger.videos;
    ledger.playSeconds += kVideoSeconds;
    clock_.Pass(kVideoSeconds);
}

// Gives 0 to outcomes - 1, each equally likely. outcomes must be at least 1, as the distribution
// has no valid empty range.
int HomeEconomy::Roll(int outcomes) { return std::uniform_int_distribution<int>(0, outcomes - 1)(choices_); }

// The old slots are dropped before the unlock check, so a locked shop leaves the market empty.
void HomeEconomy::OpenMarket() {
    market_.clear();
    if (!Opened(MainModel::remoteConfigValue.levelUnlockFeatureShop)) return;
    // The day's offers, as stored when the shop last closed today, else new ones.
    const auto& stored = MainModel::listItemOffer;
    for (std::size_t i = 0; i < layouts_.shop.market.size(); ++i) {
        const MarketSlotLayout& kind = layouts_.shop.market[i];
        // Price, currency and full stock come from the layout each time; only the offer itself,
        // with its remaining stock, can come from the stored list.
        MarketSlot slot{.price = kind.price, .currency = kind.currency, .offer = {}, .fullStock = kind.stock};
        if (stored && i < stored->size() && (*stored)[i].unitInfo) {
            slot.offer = (*stored)[i];
        } else {
            // All the weight sits on the slot's own rarity: index 2 gives {0, 0, 1, 0}. The index
            // must stay below 4.
            std::array<float, 4> odds{};
            odds[static_cast<std::size_t>(kind.rarity)] = 1.0f;
            slot.offer = ItemOfferConfig(kind.stock, RandomTroop(odds, kind.level).Generate(false, true));
        }
        // Buy dereferences unitInfo, so a slot without a troop must not get into the market.
        if (slot.offer.unitInfo) market_.push_back(slot);
    }
    CloseMarket();
}

// market_ itself is kept, so this can run once after opening and again after shopping. An empty
// market leaves the stored offers untouched.
void HomeEconomy::CloseMarket() {
    if (market_.empty()) return;
    std::vector<ItemOfferConfig> offers;
    for (const MarketSlot& slot : market_) offers.push_back(slot.offer);
    MainController::CloseShopOffer(std::move(offers));
}

int HomeEconomy::PriceOf(const MarketSlot& slot) {
    return ItemOffer::PriceOf(slot.price == 0, slot.price, slot.offer.instock, slot.fullStock);
}

// The price is taken before the stock goes down, since PriceOf depends on the stock. A price of
// zero is booked as income, anything else as spending in the slot's currency.
void HomeEconomy::Buy(MarketSlot& slot, Ledger& ledger) {
    const int price = PriceOf(slot);
    const auto buy = [&] { MainController::BuyItemOffer(price, slot.currency, *slot.offer.unitInfo); };
    if (price == 0)
        Earn(ledger[Source::FreeMarketTroop], buy);
    else
        Spend(ledger[slot.currency == CurrencyUnit::Gold ? Sink::MarketForGold : Sink::MarketForDiamonds], buy);
    --slot.offer.instock;
}

void HomeEconomy::ClaimDaily(Ledger& ledger) {
    if (Opened(MainModel::remoteConfigValue.levelUnlockFeatureDailyReward) && !MainModel::checkedIn) {
        auto& rewards = PopupDailyReward::rewards();
        // A day outside the table is pulled to its nearest end: with seven days, an attendanceDay
        // of 9 reads index 6 and a negative one reads index 0.
        const auto day = static_cast<std::size_t>(std::clamp(MainModel::attendanceDay, 0, PopupDailyReward::kDays - 1));
        // The controller gets a copy, so the shared reward table is not what it works on.
        RewardConfig reward = rewards[day].Copy();
        Earn(ledger[Source::DailyReward], [&] { MainController::ClaimDailyGift(reward); });
    }
}

void HomeEconomy::ClaimMissions(Ledger& ledger) {
    if (!Opened(MainModel::remoteConfigValue.levelUnlockFeatureMission)) return;
    if (!MissionManager::isClaimVip) {
        RewardConfig vip = RewardConfig::ParseString(std::to_string(K::VIP_GEM_REWARD) + "-diamond");
        Earn(ledger[Source::VipReward], [&] { MainController::ClaimVIPReward(vip); });
    }
    // A mission without an entry in the stats has no progress and is skipped. The rest need the
    // full quantity and an id not yet in the claimed list.
    const auto claimDone = [](const ListMissionConfig& list, const std::vector<std::string>& claimed,
                              const TextIntMap& stats) {
        for (const MissionConfig& mission : list.listMission) {
            const int* count = stats.Find(mission.key);
            if (count && *count >= mission.quantity && !Contains(claimed, mission.id))
                MainController::ClaimMissionReward(mission);
        }
    };
    claimDone(MainModel::listMissionDailyConfig, MissionManager::missionDailyClaimed, MissionManager::missionDailyStats);
    claimDone(MainModel::listMissionWeeklyConfig, MissionManager::missionWeeklyClaimed,
              MissionManager::missionWeeklyStats);
    const auto& free = MainModel::listMissionRewardFreeConfig.listRewardMission;
    const auto& premium = MainModel::listMissionRewardPremiumConfig.listRewardMission;
    // Runs after the missions are claimed, so a pass level gained by those claims is paid in the
    // same visit. Pass levels count from 1 and the lists from 0: level 3 reads index 2. The two
    // lists are checked separately, and a level past the end of one pays nothing from it.
    for (int level = 1; level <= MissionManager::missionLevel; ++level) {
        const auto index = static_cast<std::size_t>(level - 1);
        if (index < free.size() && !Contains(MissionManager::missionRewardFreeReceived, level)) {
            RewardMissionConfig reward = free[index];
            Earn(ledger[Source::MissionPass], [&] { MainController::ClaimFreePassReward(reward, level); });
        }
        if (index < premium.size() && !Contains(MissionManager::missionRewardGoldenReceived, level)) {
            RewardMissionConfig reward = premium[index];
            Earn(ledger[Source::MissionPass], [&] { MainController::ClaimPremiumPassReward(reward, level); });
        }
    }
}

void HomeEconomy::Spin(Ledger& ledger) {
    if (layouts_.spinSegments.empty() || !Opened(MainModel::remoteConfigValue.levelUnlockFeatureSpin)) return;
    // Each segment is equally likely, and one that appears twice in the layout is twice as likely.
    const auto spin = [&](Source source) {
        RewardConfig landed = layouts_.spinSegments[static_cast<std::size_t>(Roll(static_cast<int>(layouts_.spinSegments.size())))].Copy();
        Earn(ledger[source], [&] { MainController::CompleteSpin(landed); });
        ledger.playSeconds += kSpinSeconds;
        clock_.Pass(kSpinSeconds);
    };
    // While the countdown runs there is no video spin either; one is considered only straight
    // after a free spin.
    if (CountTimeSpin::SecondsLeft() > 0) return;
    spin(Source::Spin);
    CountTimeSpin::UseFreeSpin();
    // Watch is called directly because this choice has its own share, not the general videoShare.
    if (Chance(habits_.videoSpinShare)) {
        Watch(ledger);
        spin(Source::VideoSpin);
    }
}

void HomeEconomy::TakeFreeShopItems(Ledger& ledger) {
    if (!Opened(MainModel::remoteConfigValue.levelUnlockFeatureShop)) return;
    // The day's count is tested first, so no random number is drawn and no video is watched once
    // the limit is reached. The first refused video ends the loop.
    while (MainModel::freeCountShopGold < layouts_.shop.freeGoldPerDay && WatchesVideo(ledger)) {
        RewardConfig gold = layouts_.shop.freeGold.Copy();
        Earn(ledger[Source::FreeShopMoney], [&] { MainController::GetFreeMoneyInShop(gold); });
    }
    while (MainModel::freeCountShopDiamond < layouts_.shop.freeDiamondsPerDay && WatchesVideo(ledger)) {
        RewardConfig diamonds = layouts_.shop.freeDiamonds.Copy();
        Earn(ledger[Source::FreeShopMoney], [&] { MainController::GetFreeMoneyInShop(diamonds); });
    }
    // Unlike the money above, at most one chest is taken per call, however many the day allows.
    if (MainModel::freeCountSpecialChest < layouts_.shop.novice.freePerDay && WatchesVideo(ledger)) {
        RewardConfig chest = SpecialChest::RewardOf(SpecialChestType::Novice).Copy();
        Earn(ledger[Source::FreeNoviceChest], [&] { MainController::GetFreeSpecialChest(chest); });
    }
}

void HomeEconomy::OfferMysteryChest(Ledger& ledger) {
    if (!PopupMysteryChest::CanOffer()) return;
    const auto& chests = MainModel::listChestConfig.chestConfigs;
    // The chest is rolled before the player decides, so this draw is used up even when the video
    // is refused.
    const ChestConfig& chest = chests[static_cast<std::size_t>(Roll(static_cast<int>(chests.size())))];
    if (WatchesVideo(ledger)) {
        RewardConfig reward = PopupMysteryChest::RollReward(chest);
        Earn(ledger[Source::MysteryChest], [&] { MainController::OpenMysteryChest(reward); });
    }
    // The first showing is over whether or not the video was watched, but not when the chest could
    // not be offered at all.
    PopupMysteryChest::isShowFirstTime = false;
}

void HomeEconomy::OfferFlashTroop(Ledger& ledger) {
    // The dereferences below rely on CanOffer: the stored list must exist and hold kOffers entries
    // with troops.
    if (!PopupFlashTroop::CanOffer() || !WatchesVideo(ledger)) return;
    const ItemOfferConfig& offer = (*MainModel::listItemOffer)[static_cast<std::size_t>(Roll(PopupFlashTroop::kOffers))];
    RewardConfig troop;
    troop.troop = offer.unitInfo->ToString();
    Earn(ledger[Source::FlashTroop], [&] { MainController::HitReward(troop); });
}

void HomeEconomy::OpenTreasure(Ledger& ledger) {
    if (!MainModel::IsShowTreasure()) return;
    const std::vector<RewardConfig> chests = PopupTreasure::DealChests(PopupTreasure::RollBestPrize());
    std::size_t opened = 0;
    // opened carries over between rounds, so each one continues where the last stopped. With nine
    // chests and three keys, the first round opens chests 0 to 2 and two watched videos open the
    // rest.
    const auto openRound = [&] {
        Earn(ledger[Source::Treasure], [&] {
            for (int key = 0; key < PopupTreasure::kKeys && opened < chests.size(); ++key)
                ItemChest::PayReward(chests[opened++]);
        });
    };
    openRound();
    while (opened < chests.size() && WatchesVideo(ledger)) {
        MainController::GetFreeKeys();
        openRound();
    }
    // The keys are used up even if a refused video left chests closed.
    MainModel::SetKeyCount(0);
}

}  // namespace korvane::sim
