/*
 * Collects the shop offers and wheel segments that simulated players use, by building the game's
 * own popup layouts in a private world and reading their components. ReadHomeLayouts makes one
 * LayoutReader, lets the spin and shop readers query it in turn, and returns plain copies before
 * that world is destroyed. A layout that cannot be built gives empty defaults, while one lacking
 * expected parts also logs a warning here.
 */
#include "korvane_sim/popup_layouts.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/scene_wiring.h"
#include "economy/item_offer.h"
#include "economy/item_shop_money.h"
#include "economy/item_spin.h"
#include "economy/page_shop.h"
#include "economy/special_chest.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace korvane::sim {
namespace {

// A layout built by the game's templates in a world of its own, read, then let go.
class LayoutReader {
public:
    explicit LayoutReader(const Content& content) : content_(content.Root()) {
        world_.SetContent(&content_);
        WireScenes(world_);
    }

    // The layout's root; null (logged by the templates) when it cannot be read.
    const GameObject* Layout(std::string_view layout) { return world_.GetTemplates().Get(layout); }

private:
    // world_ is given the address of this member, so it is declared first and outlives the world.
    Content content_;
    World world_;
};

constexpr std::string_view kShop = "popups/shop";
constexpr std::string_view kSpin = "popups/spin";

void Missing(std::string_view layout, std::string_view what) {
    Log::Warning("korvane-sim: " + std::string(layout) + " has no " + std::string(what) + "; the players go without");
}

template <class T>
std::vector<T*> Components(const GameObject& layout) {
    std::vector<T*> found;
    layout.GetComponentsInChildren(found, true);
    return found;
}

ShopLayout ReadShopLayout(LayoutReader& reader) {
    ShopLayout shop;
    const GameObject* layout = reader.Layout(kShop);
    if (!layout) return shop;
    for (const ItemOffer* offer : Components<ItemOffer>(*layout))
        shop.market.push_back({.rarity = offer->_troopRarity,
                               .level = offer->_level,
                               .stock = offer->_maxInstock,
                               .price = offer->_price,
                               .currency = offer->_currencyUnit});
    if (shop.market.empty()) Missing(kShop, "black-market offers");

    for (const PageShop* page : Components<PageShop>(*layout)) {
        const bool gold = page->isGold;
        (gold ? shop.freeGoldPerDay : shop.freeDiamondsPerDay) = page->_maxFree;
    }
    // Only the item with id 0 is the free one. Its type picks the currency: the amount and "-gold"
    // or "-diamond" form the text that RewardConfig parses.
    const auto freeItem = [&](const auto* item, RewardConfig& reward) {
        if (item->id != 0) return;
        const bool gold = dynamic_cast<const ItemShopCoin*>(item) != nullptr;
        reward = RewardConfig::ParseString(std::to_string(item->value.Get()) + (gold ? "-gold" : "-diamond"));
    };
    for (const ItemShopCoin* item : Components<ItemShopCoin>(*layout)) freeItem(item, shop.freeGold);
    for (const ItemShopGem* item : Components<ItemShopGem>(*layout)) freeItem(item, shop.freeDiamonds);
    // Without a free item to give, the daily count read from the page drops to zero too, so the
    // two agree.
    if (shop.freeGold.gold <= 0) shop.freeGoldPerDay = 0;
    if (shop.freeDiamonds.diamond <= 0) shop.freeDiamondsPerDay = 0;

    // Any type other than Novice lands in adept, and of two chests with one type the later one
    // read wins.
    for (const SpecialChest* chest : Components<SpecialChest>(*layout))
        (chest->type == SpecialChestType::Novice ? shop.novice : shop.adept) = {chest->_priceX1, chest->_maxFreeInDay};
    if (shop.novice.price <= 0 || shop.adept.price <= 0) Missing(kShop, "priced diamond chests");
    return shop;
}

std::vector<RewardConfig> ReadSpinSegments(LayoutReader& reader) {
    const GameObject* layout = reader.Layout(kSpin);
    if (!layout) return {};
    std::vector<ItemSpin*> items = Components<ItemSpin>(*layout);
    // Segment order follows the ids, not the places in the layout; items with equal ids keep the
    // order they were found in.
    std::stable_sort(items.begin(), items.end(), [](const ItemSpin* a, const ItemSpin* b) { return a->id < b->id; });
    std::vector<RewardConfig> segments;
    // Copied because the items belong to the reader's world, which ends with ReadHomeLayouts.
    for (const ItemSpin* item : items) segments.push_back(item->data.Copy());
    if (segments.empty()) Missing(kSpin, "wheel segments");
    return segments;
}

}  // namespace

HomeLayouts ReadHomeLayouts(const Content& content) {
    LayoutReader reader(content);
    return {.spinSegments = ReadSpinSegments(reader), .shop = ReadShopLayout(reader)};
}

}  // namespace korvane::sim
