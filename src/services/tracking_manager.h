#pragma once

#include <string_view>

#include "services/ad_impression.h"
#include "services/analytics_sink.h"

namespace korvane {

// The game's reports to the analytics and the attribution service. Each operation sends
// its events at once, each event to the analytics service and then to the attribution
// service.
class TrackingManager {
public:
    // GameConstant::COUNT_TOTAL_LEVEL; this layer cannot include the game's constants.
    static constexpr int COUNT_TOTAL_LEVEL = 100;
    // The name of the advertising service in use, sent with every impression.
    static constexpr std::string_view AD_PLATFORM = "korvane-ads";

    TrackingManager() = delete;

    // Null for either drops that service's events. The sinks must outlive their use.
    static void Use(AnalyticsSink* analytics, AnalyticsSink* attribution);

    static void StartLevel(int level);
    // Only for levels up to COUNT_TOTAL_LEVEL.
    static void StartLevelXX(int level);
    static void CompleteLevel(int level);
    // Only for levels up to COUNT_TOTAL_LEVEL.
    static void CompleteLevelXX(int level);
    // type: "COMMON" or "RARE".
    static void BuyUnitPack(std::string_view type);
    static void WatchAdsGetFreeUnitPack(std::string_view type);
    static void WatchAdsX4Reward();
    static void WatchAdsOpenMysteryChest(std::string_view id);
    static void WatchAdsOpenMysteryChestAppOpen(std::string_view id);
    static void WatchAdsSpin();
    static void WatchAdsRefreshShopOffer();
    static void GetFreeKeys();
    // id: the index of the offer shown, 0 to 2.
    static void WatchAdsGetFlashTroop(int id);
    static void WatchAdsFreeNoviceChest();
    static void WatchAdsGetFreeGoldInShop();
    static void WatchAdsGetFreeDiamondInShop();
    static void BuyGold(int id);
    static void BuyDiamond(int id);
    static void PassMissionLevel(int level);
    // Null (an impression without data) sends nothing.
    static void AdsImpression(const AdImpression* impression);

private:
    static void Send(std::string_view event, const AnalyticsParams& params = {});
};

}  // namespace korvane
