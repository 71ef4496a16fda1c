/*
 * Calls the static tracking operations and compares what two in-memory sinks recorded, event
 * names, parameters and order included. The fixture installs both sinks before a test and detaches
 * them after it, because the manager is reached through static calls and would carry them over.
 * One test walks a table of operations and expects the same events in both sinks, the other runs
 * with a single sink attached.
 */
#include "services/tracking_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/memory_analytics_sink.h"

namespace korvane {
namespace {

using Sent = MemoryAnalyticsSink::Sent;

class TrackingManagerTest : public ::testing::Test {
protected:
    void SetUp() override { TrackingManager::Use(&analytics, &attribution); }
    // The sinks are members and die with the fixture, so the manager must let go of them first.
    void TearDown() override { TrackingManager::Use(nullptr, nullptr); }

    MemoryAnalyticsSink analytics;
    MemoryAnalyticsSink attribution;
};

// The parameters both impression cases expect. Only the value varies, and it is compared as text;
// ad_format carries the third field of the impression, here inst-7.
AnalyticsParams Impression(std::string value) {
    return {{"ad_platform", "korvane-ads"}, {"ad_source", "net-a"},  {"ad_unit_name", "rewarded_video"},
            {"ad_format", "inst-7"},        {"currency", "USD"},     {"value", std::move(value)}};
}

TEST_F(TrackingManagerTest, EveryOperationSendsItsEventsToBothServicesInOrder) {
    // The revenue has to arrive with all its decimals: std::to_string would turn it into 0.001235
    // and fail the case.
    const AdImpression paid{"net-a", "rewarded_video", "inst-7", 0.0012345678};
    // An impression without revenue is still sent, with the value "0"; only a null impression
    // sends nothing.
    const AdImpression unpaid{"net-a", "rewarded_video", "inst-7", std::nullopt};
    // One row of the table: the label shown on a failure, the call to make, and the events each
    // sink must hold afterwards. An empty list means that nothing may be sent.
    struct Case {
        std::string operation;
        std::function<void()> call;
        std::vector<Sent> expected;
    };
    // Levels are tried on both sides of a limit: StartLevelXX(100) sends LEVEL_START_100 and
    // StartLevelXX(101) sends nothing, while StartLevel(101) sends one fixed name with the level
    // as a parameter. Rows with two events, such as the unit packs and the mystery chests, also
    // fix which comes first.
    const std::vector<Case> cases = {
        {"StartLevelXX(100)", [] { TrackingManager::StartLevelXX(100); }, {{"LEVEL_START_100", {}}}},
        {"StartLevelXX(101)", [] { TrackingManager::StartLevelXX(101); }, {}},
        {"StartLevel(101)", [] { TrackingManager::StartLevel(101); }, {{"LEVEL_START", {{"game_level", 101}}}}},
        {"CompleteLevelXX(0)", [] { TrackingManager::CompleteLevelXX(0); }, {{"LEVEL_COMPLETE_0", {}}}},
        {"CompleteLevelXX(101)", [] { TrackingManager::CompleteLevelXX(101); }, {}},
        {"CompleteLevel(0)", [] { TrackingManager::CompleteLevel(0); }, {{"LEVEL_COMPLETE", {{"game_level", 0}}}}},
        {"BuyUnitPack(COMMON)",
         [] { TrackingManager::BuyUnitPack("COMMON"); },
         {{"BUY_UNIT_PACK_COMMON", {}}, {"OPEN_UNIT_PACK_COMMON", {}}}},
        {"WatchAdsGetFreeUnitPack(RARE)",
         [] { TrackingManager::WatchAdsGetFreeUnitPack("RARE"); },
         {{"WATCH_AD_GET_FREE_PACK_RARE", {}}, {"OPEN_UNIT_PACK_RARE", {}}}},
        {"WatchAdsX4Reward", [] { TrackingManager::WatchAdsX4Reward(); }, {{"WATCH_AD_X4_REWARD", {}}}},
        {"WatchAdsOpenMysteryChest",
         [] { TrackingManager::WatchAdsOpenMysteryChest("chest-wood"); },
         {{"DETAIL_AD_OPEN_MYSTERY_CHEST_chest-wood", {}}, {"WATCH_AD_OPEN_MYSTERY_CHEST", {}}}},
        {"WatchAdsOpenMysteryChestAppOpen",
         [] { TrackingManager::WatchAdsOpenMysteryChestAppOpen("chest-wood"); },
         {{"DETAIL_AD_OPEN_MYSTERY_CHEST_APP_OPEN_chest-wood", {}}, {"WATCH_AD_OPEN_MYSTERY_CHEST_APP_OPEN", {}}}},
        {"WatchAdsSpin", [] { TrackingManager::WatchAdsSpin(); }, {{"WATCH_AD_SPIN", {}}}},
        {"WatchAdsRefreshShopOffer",
         [] { TrackingManager::WatchAdsRefreshShopOffer(); },
         {{"WATCH_AD_REFRESH_SHOP_OFFER", {}}}},
        {"GetFreeKeys", [] { TrackingManager::GetFreeKeys(); }, {{"WATCH_AD_GET_X3_KEYS", {}}}},
        {"WatchAdsGetFlashTroop(2)",
         [] { TrackingManager::WatchAdsGetFlashTroop(2); },
         {{"WATCH_AD_GET_FLASH_TROOP", {{"id", 2}}}}},
        {"WatchAdsFreeNoviceChest",
         [] { TrackingManager::WatchAdsFreeNoviceChest(); },
         {{"WATCH_AD_FREE_NOVICE_CHEST", {}}}},
        {"WatchAdsGetFreeGoldInShop",
         [] { TrackingManager::WatchAdsGetFreeGoldInShop(); },
         {{"WATCH_AD_FREE_GOLD_SHOP", {}}}},
        {"WatchAdsGetFreeDiamondInShop",
         [] { TrackingManager::WatchAdsGetFreeDiamondInShop(); },
         {{"WATCH_AD_FREE_DIAMOND_SHOP", {}}}},
        {"BuyGold(3)", [] { TrackingManager::BuyGold(3); }, {{"BUY_COIN_3", {}}}},
        {"BuyDiamond(1)", [] { TrackingManager::BuyDiamond(1); }, {{"BUY_GEM_1", {}}}},
        {"PassMissionLevel(7)", [] { TrackingManager::PassMissionLevel(7); }, {{"MISSION_PASS_LEVEL_7", {}}}},
        {"AdsImpression with revenue",
         [&] { TrackingManager::AdsImpression(&paid); },
         {{"ad_impression", Impression("0.0012345678")}}},
        {"AdsImpression without revenue",
         [&] { TrackingManager::AdsImpression(&unpaid); },
         {{"ad_impression", Impression("0")}}},
        {"AdsImpression(null)", [] { TrackingManager::AdsImpression(nullptr); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Both sinks are shared by the whole table, so without clearing them a case would also see
        // the events of the cases before it.
        analytics.Clear();
        attribution.Clear();
        c.call();
        EXPECT_EQ(analytics.Sends(), c.expected);
        EXPECT_EQ(attribution.Sends(), c.expected);
    }
}

TEST_F(TrackingManagerTest, AMissingServiceLeavesTheOtherItsEvents) {
    // Replaces the pair that SetUp installed; the null takes the place of the analytics service.
    TrackingManager::Use(nullptr, &attribution);
    TrackingManager::BuyGold(2);
    EXPECT_TRUE(analytics.Sends().empty());
    EXPECT_EQ(attribution.Sends(), (std::vector<Sent>{{"BUY_COIN_2", {}}}));
}

}  // namespace
}  // namespace korvane
