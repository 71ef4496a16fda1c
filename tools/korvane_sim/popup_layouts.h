#pragma once

#include <vector>

#include "data/enums.h"
#include "data/reward_config.h"

namespace korvane {
class Content;
}

namespace korvane::sim {

// One black-market slot as the shop's layout sets it up.
struct MarketSlotLayout {
    Rarity rarity = Rarity::Common;
    int level = 1;
    int stock = 1;
    int price = 0;  // 0: the free slot
    CurrencyUnit currency = CurrencyUnit::Gold;
};

// A diamond chest of the shop.
struct ChestLayout {
    int price = 0;       // one opening
    int freePerDay = 0;  // openings for a video
};

// The shop's offers and prices, as its layout sets them up: what a designer changes there
// reaches the simulated players.
struct ShopLayout {
    std::vector<MarketSlotLayout> market;  // in slot order
    RewardConfig freeGold;                 // the gold page's free item
    RewardConfig freeDiamonds;             // the gem page's free item
    int freeGoldPerDay = 0;
    int freeDiamondsPerDay = 0;
    ChestLayout novice;
    ChestLayout adept;
};

// What the simulated players read from the popups' layouts.
struct HomeLayouts {
    std::vector<RewardConfig> spinSegments;  // the wheel's, in order of their ids
    ShopLayout shop;
};

// Both read in one world, with the game's own component readers. A missing layout is
// logged once, and what it would hold is left out (no wheel; an empty market, no free
// items, no chests).
HomeLayouts ReadHomeLayouts(const Content& content);

}  // namespace korvane::sim
