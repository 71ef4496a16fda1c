/*
 * Rewarded videos and the banner are run here in simulated time, and what reaches the player is
 * checked. A test opens a video with ShowVideoReward, steps the driver, then taps the close
 * button, and the time stepped before that tap decides between payment and nothing. Results are
 * read from MainModel's static values, from the events that subscribers record, and from the log.
 * The manager, the network and the model are reached through statics, so tests set the values they
 * depend on first or compare with a value taken before the video.
 */
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "army/main_controller.h"
#include "battle/game_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/reward_config.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/test_driver.h"
#include "engine/world.h"
#include "screens/message_manager.h"
#include "services/ad_network.h"
#include "services/app_open_ad_manager.h"
#include "services/memory_analytics_sink.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

// The ads manager over the network stand-in, in a world without content: videos are
// watched or closed early by tapping the overlay's close button, as a player would.
class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() : driver_(world_) {}

    // The sink is installed before the first frame, so anything sent during that frame is recorded
    // too. The remote configuration is static, so it is put back to its defaults here; otherwise
    // the banner switch set by one test would carry into the next.
    void SetUp() override {
        TrackingManager::Use(&analytics_, nullptr);
        MainModel::remoteConfigValue = RemoteConfigValue{};
        world_.Step(kStep);
    }
    // The tracking manager holds a pointer to analytics_, which dies with the fixture. TearDown
    // runs before the members are destroyed, so the pointer is cleared while it is still valid.
    void TearDown() override { TrackingManager::Use(nullptr, nullptr); }

    // Shows a video and closes it after the given seconds (past the countdown: watched).
    void Watch(std::string_view placement, const std::any& data, double seconds) {
        // A failed ASSERT returns from this helper only; the calling test carries on and its own
        // checks then fail as well.
        ASSERT_TRUE(ads().ShowVideoReward(placement, data));
        driver_.StepSeconds(seconds);
        const DriverResult closed = driver_.Tap("AdVideo/btnClose");
        ASSERT_TRUE(closed.ok) << closed.why;
        // The outcome is checked only after these further frames, not straight after the tap.
        driver_.StepSeconds(0.2);
    }
    void WatchToTheEnd(std::string_view placement, const std::any& data = {}) {
        // Half a second past the countdown, so the tap counts as a full watch and not as an early
        // close.
        Watch(placement, data, AdNetwork::kDefaultVideoSeconds + 0.5);
    }
    AdsManager& ads() { return AdsManager::Instance(); }

    static constexpr float kStep = 1.0f / 60.0f;
    // The order of declaration matters: driver_ is built from world_, so world_ must come first.
    World world_;
    TestDriver driver_;
    MemoryAnalyticsSink analytics_;
    // Holds the tests' event subscriptions. Their callbacks capture locals of a test body by
    // reference, so no event may be raised once that body has returned.
    Subscriptions hubs_;
};

TEST_F(AdsManagerTest, AWatchedVideoPaysItsPlacementWhenItCloses) {
    std::vector<int> bonuses;
    GameController::onClaimBonusReward.Subscribe(hubs_, [&bonuses](int reward) { bonuses.push_back(reward); });
    int spins = 0;
    MainController::onSpin.Subscribe(hubs_, [&spins] { ++spins; });
    // Gold is static and may hold any amount by now, so the test checks the difference and not a
    // total.
    const int goldBefore = MainModel::totalGold;

    // The amount travels as an int inside std::any. The subscriber above merely records it, so the
    // rise in gold checked below comes from the game's own handling of the reward.
    WatchToTheEnd(GameConstant::ADS_BONUS_GOLD, 3000);
    EXPECT_EQ(bonuses, std::vector<int>{3000});
    EXPECT_EQ(MainModel::totalGold, goldBefore + 3000);
    EXPECT_FALSE(ads().IsShowingVideo());

    WatchToTheEnd(GameConstant::ADS_SPIN);
    EXPECT_EQ(spins, 1);
    // Starting from zero makes the expected 3 exactly the keys this one video paid.
    MainModel::keyCount = 0;
    WatchToTheEnd(GameConstant::ADS_GET_FREE_KEYS);
    EXPECT_EQ(MainModel::keyCount, 3);
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds) << "no app-open advertisement after a rewarded video";
}

TEST_F(AdsManagerTest, AVideoClosedEarlyPaysNothingAndTheNextStartsClean) {
    std::vector<int> bonuses;
    GameController::onClaimBonusReward.Subscribe(hubs_, [&bonuses](int reward) { bonuses.push_back(reward); });
    int continued = 0;
    ASSERT_TRUE(ads().ShowVideoReward(GameConstant::ADS_BONUS_GOLD, 3000, [&continued] { ++continued; }));
    // One second is short of the countdown, so the tap below is an early close.
    driver_.StepSeconds(1.0);
    ASSERT_TRUE(driver_.Tap("AdVideo/btnClose").ok);
    driver_.StepSeconds(0.2);
    EXPECT_TRUE(bonuses.empty());
    EXPECT_EQ(continued, 0) << "an early close neither runs nor clears the continuation";
    EXPECT_FALSE(ads().IsShowingVideo());

    // Had the first video's data survived its early close, 3000 would appear in the list beside or
    // instead of 500.
    WatchToTheEnd(GameConstant::ADS_BONUS_GOLD, 500);
    EXPECT_EQ(bonuses, std::vector<int>{500}) << "the watched video pays its own data only";
}

TEST_F(AdsManagerTest, AVideoThatFailsRunsTheContinuationAndPaysNothing) {
    AdNetwork::Instance().ForceVideoFill(AdNetwork::VideoFill::Fail);
    int spins = 0, continued = 0;
    MainController::onSpin.Subscribe(hubs_, [&spins] { ++spins; });
    // With a forced failure the call still returns true, because the video is accepted first and
    // fails during the steps that follow. No tap is needed to end it.
    ASSERT_TRUE(ads().ShowVideoReward(GameConstant::ADS_SPIN, {}, [&continued] { ++continued; }));
    driver_.StepSeconds(0.5);
    EXPECT_EQ(spins, 0);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(ads().IsShowingVideo());
}

TEST_F(AdsManagerTest, WithNoVideoTheMessageShowsAndNothingChanges) {
    // A completed video first, so that there is an earlier placement for the refused request to
    // leave in place.
    WatchToTheEnd(GameConstant::ADS_SPIN);
    AdNetwork::Instance().ForceVideoFill(AdNetwork::VideoFill::NoFill);
    // Unlike a failure, no fill is known at once: the call returns false and no frame has to be
    // stepped before the message shows.
    EXPECT_FALSE(ads().ShowVideoReward(GameConstant::ADS_BONUS_GOLD, 100));
    EXPECT_TRUE(MessageManager::Instance().IsShowing());
    EXPECT_FALSE(ads().IsShowingVideo());
    EXPECT_EQ(ads().CurrentPlacement(), GameConstant::ADS_SPIN) << "the last video's placement stays";
}

TEST_F(AdsManagerTest, ARewardWhoseScreenIsGoneIsStillPaidFromItsOwnCopy) {
    auto reward = std::make_shared<RewardConfig>(RewardConfig::ParseString("250-gold"));
    const int goldBefore = MainModel::totalGold;
    std::vector<PopupType> closed;
    MainController::closePopupEvent.Subscribe(hubs_, [&closed](PopupType type) { closed.push_back(type); });
    // The std::any receives a copy of the shared pointer. After the reset below, the test no
    // longer keeps the reward alive, so the 250 gold can come only from what the manager kept.
    ASSERT_TRUE(ads().ShowVideoReward(GameConstant::ADS_GET_FLASH_TROOP, reward));
    reward.reset();  // the offer's popup let go of it
    driver_.StepSeconds(AdNetwork::kDefaultVideoSeconds + 0.5);
    ASSERT_TRUE(driver_.Tap("AdVideo/btnClose").ok);
    driver_.StepSeconds(0.2);
    EXPECT_EQ(MainModel::totalGold, goldBefore + 250);
    // Comparing the whole list also proves that the popup was asked to close exactly once.
    EXPECT_EQ(closed, std::vector<PopupType>{PopupType::FlashTroop});
}

TEST_F(AdsManagerTest, APackWhoseScreenIsGoneIsNotOpened) {
    int opened = 0;
    MainController::onWatchAdsBuyUnitPack.Subscribe(hubs_, [&opened](UnitPack&) { ++opened; });
    GameObject& pack = world_.CreateObject("pack");
    LogCapture log;
    // The reference names the object but carries a null component. The object is destroyed while
    // the video is still running, so by closing time there is no pack to hand to the event, which
    // takes a UnitPack by reference.
    ASSERT_TRUE(ads().ShowVideoReward(GameConstant::ADS_GET_FREE_UNIT_PACK, ComponentRef<UnitPack>(pack.Ref(), nullptr)));
    pack.Destroy();
    driver_.StepSeconds(AdNetwork::kDefaultVideoSeconds + 0.5);
    ASSERT_TRUE(driver_.Tap("AdVideo/btnClose").ok);
    driver_.StepSeconds(0.2);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(log.Contains("pays nothing")) << log.Text();
}

TEST_F(AdsManagerTest, TheBannerFollowsTheRemoteSwitchAndIsAskedForAgainWhenItFails) {
    // With the switch off, neither loading nor showing has an effect, even after a full second.
    MainModel::remoteConfigValue.isShowBanner = false;
    ads().LoadBanner();
    ads().ShowBanner();
    driver_.StepSeconds(1.0);
    EXPECT_FALSE(ads().isBannerLoaded);
    EXPECT_FALSE(AdNetwork::Instance().IsBannerVisible());

    MainModel::remoteConfigValue.isShowBanner = true;
    AdNetwork::Instance().ForceBannerFill(AdNetwork::BannerFill::Fail);
    LogCapture log;
    // This is the only load request made with the switch on. The later success comes from the
    // manager's own retry: one second of failing, then one second with fill, which spans two
    // half-second intervals.
    ads().LoadBanner();
    driver_.StepSeconds(1.0);
    EXPECT_TRUE(log.Contains("BANNER LOAD FAIL::")) << log.Text();
    AdNetwork::Instance().ForceBannerFill(AdNetwork::BannerFill::Fill);
    driver_.StepSeconds(1.0);
    EXPECT_TRUE(ads().isBannerLoaded) << "retried every half second until one loads";
    ads().ShowBanner();
    driver_.StepSeconds(0.1);
    EXPECT_TRUE(AdNetwork::Instance().IsBannerVisible());
    ads().HideBanner();
    EXPECT_FALSE(AdNetwork::Instance().IsBannerVisible());
}

TEST_F(AdsManagerTest, ImpressionsAreReportedAndTheAudienceIsSetAtStart) {
    WatchToTheEnd(GameConstant::ADS_SPIN);
    // Must be an ASSERT, since calling front() on an empty list is undefined.
    ASSERT_FALSE(analytics_.Sends().empty());
    EXPECT_EQ(analytics_.Sends().front().event, "ad_impression");
    const auto& metaData = AdNetwork::Instance().MetaData();
    // The size is checked first because the loop below would pass on an empty map.
    EXPECT_EQ(metaData.size(), 5u);
    for (const auto& [key, value] : metaData) EXPECT_EQ(value, "false") << key;
    EXPECT_TRUE(AdNetwork::Instance().TracksNetworkState());
}

}  // namespace
}  // namespace korvane
