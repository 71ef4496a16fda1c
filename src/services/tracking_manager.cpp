/*
 * Turns things that happen in the game into named events and passes each one to whichever of two
 * sinks is installed. Each public operation builds an event name, some with parameters, and goes
 * through Send, which reads the one sink pair shared by the whole process. Use replaces that pair;
 * until it has been called both sinks are null and Send drops the event, so installation has to
 * come before the first event that matters.
 */
#include "services/tracking_manager.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace korvane {
namespace {

struct Sinks {
    AnalyticsSink* analytics = nullptr;
    AnalyticsSink* attribution = nullptr;
};

// A static inside the function is built on the first call, so a caller that runs during start-up
// still finds the pair initialised.
Sinks& Installed() {
    static Sinks sinks;
    return sinks;
}

std::string Named(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix).append(suffix);
}

// The temporary text lives until the end of the full expression, so the view of it stays valid
// while the other overload copies it: "BUY_COIN_" and 3 give "BUY_COIN_3".
std::string Named(std::string_view prefix, int number) { return Named(prefix, std::to_string(number)); }

AnalyticsParams GameLevel(int level) { return {{"game_level", std::int64_t{level}}}; }

// The shortest decimal text that reads back as the same revenue.
std::string RevenueText(std::optional<double> revenue) {
    // Unknown revenue is sent as the same text that a revenue of exactly 0.0 gives.
    if (!revenue) return "0";
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room. It writes no terminating zero, hence the length taken from the returned pointer.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, *revenue);
    return std::string(text, result.ptr);
}

}  // namespace

void TrackingManager::Use(AnalyticsSink* analytics, AnalyticsSink* attribution) {
    Installed() = {analytics, attribution};
}

void TrackingManager::Send(std::string_view event, const AnalyticsParams& params) {
    const Sinks& sinks = Installed();
    if (sinks.analytics) sinks.analytics->Send(event, params);
    if (sinks.attribution) sinks.attribution->Send(event, params);
}

void TrackingManager::StartLevel(int level) { Send("LEVEL_START", GameLevel(level)); }

void TrackingManager::StartLevelXX(int level) {
    // The limit is inclusive: level 100 sends LEVEL_START_100, level 101 sends nothing. It keeps
    // the number of distinct event names bounded.
    if (level <= COUNT_TOTAL_LEVEL) Send(Named("LEVEL_START_", level));
}

void TrackingManager::CompleteLevel(int level) { Send("LEVEL_COMPLETE", GameLevel(level)); }

void TrackingManager::CompleteLevelXX(int level) {
    if (level <= COUNT_TOTAL_LEVEL) Send(Named("LEVEL_COMPLETE_", level));
}

// The first event tells how the pack was obtained; the second is shared with
// WatchAdsGetFreeUnitPack, so it counts openings of a type from both sources.
void TrackingManager::BuyUnitPack(std::string_view type) {
    Send(Named("BUY_UNIT_PACK_", type));
    Send(Named("OPEN_UNIT_PACK_", type));
}

void TrackingManager::WatchAdsGetFreeUnitPack(std::string_view type) {
    Send(Named("WATCH_AD_GET_FREE_PACK_", type));
    Send(Named("OPEN_UNIT_PACK_", type));
}

void TrackingManager::WatchAdsX4Reward() { Send("WATCH_AD_X4_REWARD"); }

// The event with the chest's id goes first, then one without it that counts these videos over all
// chests.
void TrackingManager::WatchAdsOpenMysteryChest(std::string_view id) {
    Send(Named("DETAIL_AD_OPEN_MYSTERY_CHEST_", id));
    Send("WATCH_AD_OPEN_MYSTERY_CHEST");
}

void TrackingManager::WatchAdsOpenMysteryChestAppOpen(std::string_view id) {
    Send(Named("DETAIL_AD_OPEN_MYSTERY_CHEST_APP_OPEN_", id));
    Send("WATCH_AD_OPEN_MYSTERY_CHEST_APP_OPEN");
}

void TrackingManager::WatchAdsSpin() { Send("WATCH_AD_SPIN"); }

void TrackingManager::WatchAdsRefreshShopOffer() { Send("WATCH_AD_REFRESH_SHOP_OFFER"); }

void TrackingManager::GetFreeKeys() { Send("WATCH_AD_GET_X3_KEYS"); }

void TrackingManager::WatchAdsGetFlashTroop(int id) { Send("WATCH_AD_GET_FLASH_TROOP", {{"id", std::int64_t{id}}}); }

void TrackingManager::WatchAdsFreeNoviceChest() { Send("WATCH_AD_FREE_NOVICE_CHEST"); }

void TrackingManager::WatchAdsGetFreeGoldInShop() { Send("WATCH_AD_FREE_GOLD_SHOP"); }

void TrackingManager::WatchAdsGetFreeDiamondInShop() { Send("WATCH_AD_FREE_DIAMOND_SHOP"); }

void TrackingManager::BuyGold(int id) { Send(Named("BUY_COIN_", id)); }

void TrackingManager::BuyDiamond(int id) { Send(Named("BUY_GEM_", id)); }

void TrackingManager::PassMissionLevel(int level) { Send(Named("MISSION_PASS_LEVEL_", level)); }

void TrackingManager::AdsImpression(const AdImpression* impression) {
    if (!impression) return;
    Send("ad_impression", {{"ad_platform", std::string(AD_PLATFORM)},
                           {"ad_source", impression->adNetwork},
                           {"ad_unit_name", impression->adUnit},
                           {"ad_format", impression->instanceName},
                           {"currency", "USD"},
                           {"value", RevenueText(impression->revenue)}});
}

}  // namespace korvane
