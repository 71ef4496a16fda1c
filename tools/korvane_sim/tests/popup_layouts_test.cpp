/*
 * Checks what ReadHomeLayouts makes of a content root: the shop's offers, free rewards and chests,
 * and the segments of the spin. Two tests build their own root in a temporary directory, one
 * holding a repriced shop file and one left bare, so their expected values rest on nothing outside
 * the test. The last test reads the content directory of the source tree and mostly asserts
 * relations, so that ordinary repricing does not break it.
 */
#include "korvane_sim/popup_layouts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/content.h"
#include "temp_dir.h"

namespace korvane::sim {
namespace {

// A shop a designer has repriced: the simulated players must see these numbers.
constexpr const char* kRepricedShop = R"({
  "name": "Shop",
  "children": [
    {"name": "slot-1", "components": [{"type": "ItemOffer", "price": 0, "troopRarity": "Common", "level": 3,
                                        "maxInstock": 4, "currency": "Gold"}]},
    {"name": "slot-2", "components": [{"type": "ItemOffer", "price": 75, "troopRarity": "Epic", "level": 2,
                                        "maxInstock": 1, "currency": "Diamond"}]},
    {"name": "gold", "active": false, "components": [{"type": "PageShop", "isGold": true, "maxFree": 5}],
     "children": [{"name": "item-0", "components": [{"type": "ItemShopCoin", "id": 0, "value": 700}]},
                  {"name": "item-1", "components": [{"type": "ItemShopCoin", "id": 1, "value": 9000, "price": 40}]}]},
    {"name": "novice", "components": [{"type": "SpecialChest", "kind": "Novice", "priceX1": 25, "maxFreeInDay": 2}]},
    {"name": "adept", "components": [{"type": "SpecialChest", "kind": "Adept", "priceX1": 120, "maxFreeInDay": 0}]}
  ]
})";

TEST(PopupLayouts, TheShopIsReadAsItsLayoutSetsItUp) {
    TempDir dir("shop-layout");
    // An ofstream creates a file but not its parent folder, so the folder has to exist first.
    std::filesystem::create_directories(dir / "popups");
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the layout is read.
    std::ofstream(dir / "popups/shop.json") << kRepricedShop;

    const ShopLayout shop = ReadHomeLayouts(Content(dir.Path())).shop;

    // Stops the test on a wrong count, since the indexing below would run past the end.
    ASSERT_EQ(shop.market.size(), 2u);
    EXPECT_EQ(shop.market[0].price, 0);
    EXPECT_EQ(shop.market[0].level, 3);
    EXPECT_EQ(shop.market[0].stock, 4);
    EXPECT_EQ(shop.market[1].rarity, Rarity::Epic);
    EXPECT_EQ(shop.market[1].price, 75);
    EXPECT_EQ(shop.market[1].currency, CurrencyUnit::Diamond);
    // Only item 0 is the free one, and its page sets how many a day.
    EXPECT_EQ(shop.freeGold.gold, 700);
    // The gold page is marked inactive in the layout, yet its limit of 5 still has to be read.
    EXPECT_EQ(shop.freeGoldPerDay, 5);
    // No gem page: no free diamonds.
    EXPECT_EQ(shop.freeDiamondsPerDay, 0);
    EXPECT_EQ(shop.novice.price, 25);
    EXPECT_EQ(shop.novice.freePerDay, 2);
    EXPECT_EQ(shop.adept.price, 120);
}

// A root without any popup files is not an error: the lists come back empty and the prices and
// daily limits checked here are zero.
TEST(PopupLayouts, MissingLayoutsLeaveTheFeaturesOut) {
    TempDir dir("no-layouts");
    const HomeLayouts layouts = ReadHomeLayouts(Content(dir.Path()));
    const ShopLayout& shop = layouts.shop;
    EXPECT_TRUE(shop.market.empty());
    EXPECT_EQ(shop.freeGoldPerDay, 0);
    EXPECT_EQ(shop.freeDiamondsPerDay, 0);
    EXPECT_EQ(shop.novice.price, 0);
    EXPECT_TRUE(layouts.spinSegments.empty());
}

TEST(PopupLayouts, TheGamesOwnLayoutsAreReadable) {
    const Content content(KORVANE_TEST_SOURCE_DIR "/content");
    const HomeLayouts layouts = ReadHomeLayouts(content);
    const ShopLayout& shop = layouts.shop;
    // Asserted because front() on an empty vector is undefined.
    ASSERT_FALSE(shop.market.empty());
    EXPECT_EQ(shop.market.front().price, 0) << "the first slot is the free one";
    EXPECT_GT(shop.freeGold.gold, 0);
    EXPECT_GT(shop.freeDiamonds.diamond, 0);
    EXPECT_GT(shop.novice.price, 0);
    EXPECT_GT(shop.adept.price, shop.novice.price);
    EXPECT_EQ(layouts.spinSegments.size(), 6u);
}

}  // namespace
}  // namespace korvane::sim
