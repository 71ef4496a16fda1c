#pragma once

#include <array>
#include <random>
#include <vector>

#include "data/enums.h"
#include "data/reward_config.h"
#include "korvane_sim/economy_ledger.h"
#include "korvane_sim/play_style.h"
#include "korvane_sim/popup_layouts.h"

namespace korvane {
class Content;
}

namespace korvane::sim {

class PlayClock;

// What a simulated player does on the home screens around the troops: the daily reward,
// the spins, missions and the pass, the VIP diamonds, the treasure, the offers that follow
// a battle, the shop's market, chests and free items. Each goes through the game's own
// model and controller calls, only where the player's level has opened it, and each
// rewarded video the player chooses to watch costs play time. Amounts are booked in the
// ledger of the level being played.
class HomeEconomy {
public:
    HomeEconomy(const Content& content, const PlayHabits& habits, PlayClock& clock, std::mt19937_64& choices);

    // At each launch of the game: the login count of a new day, the day's market.
    void Launch();
    // Back home after a battle (and at launch): the offer of the first arrival, the treasure.
    void Arrive(BattleResult lastBattle, Ledger& ledger);
    // Everything free or offered for a video that is due now.
    void ClaimRewards(Ledger& ledger);
    // Diamonds and gold into the market's troops and the diamond chests.
    void Shop(Ledger& ledger);
    // Whether the player watches an offered video; one watched costs its play time.
    bool WatchesVideo(Ledger& ledger);
    // Whether something happens that the player does with this chance.
    bool Chance(double share);
    void Watch(Ledger& ledger);

private:
    struct MarketSlot {
        int price = 0;
        CurrencyUnit currency = CurrencyUnit::Gold;
        ItemOfferConfig offer;
        int fullStock = 0;
    };

    void OpenMarket();
    void CloseMarket();
    void ClaimDaily(Ledger& ledger);
    void ClaimMissions(Ledger& ledger);
    void Spin(Ledger& ledger);
    void OpenTreasure(Ledger& ledger);
    void OfferMysteryChest(Ledger& ledger);
    void OfferFlashTroop(Ledger& ledger);
    void TakeFreeShopItems(Ledger& ledger);
    static int PriceOf(const MarketSlot& slot);
    void Buy(MarketSlot& slot, Ledger& ledger);
    int Roll(int outcomes);

    HomeLayouts layouts_;
    PlayHabits habits_;
    PlayClock& clock_;
    std::mt19937_64& choices_;
    std::vector<MarketSlot> market_;
};

}  // namespace korvane::sim
