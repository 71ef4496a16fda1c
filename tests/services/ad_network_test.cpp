/*
 * Exercises the ad network, which plays rewarded videos in an overlay with a countdown and shows
 * banners, by writing its events down as strings and comparing their order. Settings such as video
 * length and fill are given first, then the network is created through AdNetwork::Instance(), then
 * a video or banner is requested. Events come on a later frame than the request, so the tests step
 * the world before they read the reports. Tests that loop over settings make a new world for each
 * case, and with it a new network.
 */
#include "services/ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/test_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"
#include "services/ad_video_overlay.h"

namespace korvane {
namespace {

using Reports = std::vector<std::string>;

// Writes down what the network reports, as the game's ads manager listens to it.
void Listen(AdNetwork& network, Subscriptions& owner, Reports& reports) {
    // The handlers keep a reference to reports, so it has to stay alive for as long as the network
    // can still raise events.
    network.onRewardedVideoOpened.Subscribe(owner, [&reports] { reports.push_back("opened"); });
    network.onRewardedVideoRewarded.Subscribe(owner, [&reports] { reports.push_back("rewarded"); });
    network.onRewardedVideoClosed.Subscribe(owner, [&reports] { reports.push_back("closed"); });
    network.onRewardedVideoShowFailed.Subscribe(
        owner, [&reports](const std::string& error) { reports.push_back("failed: " + error); });
    // std::to_string writes six decimals, so a revenue of 0.012 reads 0.012000 and a banner's
    // 0.0008 reads 0.000800. An impression without revenue would read 0.000000.
    network.onImpression.Subscribe(owner, [&reports](const AdImpression& impression) {
        reports.push_back("impression " + impression.adUnit + " " + std::to_string(impression.revenue.value_or(0.0)));
    });
    network.onBannerLoaded.Subscribe(owner, [&reports] { reports.push_back("banner loaded"); });
    network.onBannerLoadFailed.Subscribe(
        owner, [&reports](const std::string& error) { reports.push_back("banner failed: " + error); });
}

// A listener that belongs to a scene and goes with it.
class SceneListener : public ComponentOf<SceneListener> {
public:
    explicit SceneListener(Reports* reports) : reports_(reports) {}

protected:
    void Awake() override { Listen(AdNetwork::Instance(), subscriptions_, *reports_); }

private:
    // Not owned: the list belongs to the test, which reads it after this component has been
    // destroyed.
    Reports* reports_;
    // Being a member, it goes with the component, and that ends the subscriptions when the scene
    // is left.
    Subscriptions subscriptions_;
};

// Asks for a video from its first update, as a popup's button handler would.
class VideoCaller : public ComponentOf<VideoCaller> {
public:
    // The frame of the request; 0 means not asked yet, which also keeps Update from asking twice.
    std::uint64_t calledOnFrame = 0;

protected:
    void Update(float) override {
        if (calledOnFrame != 0) return;
        calledOnFrame = GetWorld().FrameCount();
        AdNetwork::Instance().ShowRewardedVideo();
    }
};

class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() { Settings::Use(&settings); }
    // Runs before the members are destroyed, so the global settings pointer is let go while the
    // settings still exist.
    ~AdNetworkTest() override { Settings::Use(nullptr); }

    // The network as the game creates it at start-up, with the settings given so far.
    AdNetwork& Start() {
        AdNetwork& network = AdNetwork::Instance();
        Listen(network, subscriptions, reports);
        return network;
    }

    Settings settings;
    // Declared before the driver, which is built from it.
    World world;
    TestDriver driver{world};
    Subscriptions subscriptions;
    Reports reports;
    const std::string closeButton = std::string(AdVideoOverlay::kObjectName) + "/" +
                                    std::string(AdVideoOverlay::kCloseButton);
};

// A length from the settings beyond an hour (or below nothing) is held to that range, so
// the countdown always counts whole seconds.
TEST_F(AdNetworkTest, VideoLengthsBeyondTheirRangeAreHeldToIt) {
    const struct {
        const char* seconds;
        const char* shown;
    } cases[] = {{"99999999999999", "Reward in 3600"}, {"-40", "Reward granted"}};
    // The first length is cut to 3600 seconds. The second, -40, is raised to 0, so there is
    // nothing to count down and the reward shows on the first frame.
    for (const auto& c : cases) {
        settings.Set("ads-video-seconds", c.seconds);
        // Made after the setting, so that the network created in it takes this case's length.
        World fresh;
        TestDriver local(fresh);
        AdNetwork& network = AdNetwork::Instance();
        network.ShowRewardedVideo();
        local.StepFrames(1);
        EXPECT_EQ(local.ReadText("textCountdown"), c.shown) << c.seconds;
    }
}

TEST_F(AdNetworkTest, VideoWatchedToTheEndReportsTheRewardThenTheClose) {
    settings.Set("ads-video-seconds", "2");
    AdNetwork& network = Start();
    ASSERT_TRUE(network.IsRewardedVideoAvailable());

    network.ShowRewardedVideo();
    // The overlay and its countdown are there as soon as the call returns; the events are what has
    // to wait for a frame.
    EXPECT_TRUE(network.IsShowingVideo());
    EXPECT_EQ(driver.ReadText("textCountdown"), "Reward in 2");
    driver.StepSeconds(1.5);
    // After 1.5 of 2 seconds, half a second is left, and a second that has begun still shows as 1.
    // The next 0.6 seconds bring the total to 2.1, past the end.
    EXPECT_EQ(driver.ReadText("textCountdown"), "Reward in 1");
    EXPECT_EQ(reports, (Reports{"opened", "impression rewarded_video 0.012000"}));

    driver.StepSeconds(0.6);
    EXPECT_EQ(driver.ReadText("textCountdown"), "Reward granted");
    driver.StepSeconds(3.0);
    EXPECT_TRUE(driver.Find(closeButton)) << "the player closes the video, not the countdown";
    ASSERT_TRUE(driver.Tap(closeButton).ok);
    // Leaves frames for the close to be reported and the overlay object to be removed.
    driver.StepFrames(2);

    EXPECT_EQ(reports, (Reports{"opened", "impression rewarded_video 0.012000", "rewarded", "closed"}));
    EXPECT_FALSE(network.IsShowingVideo());
    EXPECT_EQ(driver.Find(std::string(AdVideoOverlay::kObjectName)), nullptr);
}

TEST_F(AdNetworkTest, VideoClosedBeforeTheEndReportsOnlyTheClose) {
    AdNetwork& network = Start();
    network.ShowRewardedVideo();
    driver.StepSeconds(2.0);
    ASSERT_TRUE(driver.Tap(closeButton).ok);
    // Steps a full video length past the early close, so a countdown that kept running would show
    // up as a reward in the reports.
    driver.StepSeconds(AdNetwork::kDefaultVideoSeconds);

    EXPECT_EQ(reports, (Reports{"opened", "impression rewarded_video 0.012000", "closed"}));
    EXPECT_TRUE(network.IsRewardedVideoAvailable()) << "the next video starts clean";
}

TEST_F(AdNetworkTest, VideoOverlayCoversTheGameAndSwallowsTouches) {
    // A full-screen button of the game, on a sorted canvas of its own like the money boxes.
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>().sortingOrder = 10;
    GameObject& gameButton = canvas.CreateChild("btnGame");
    gameButton.AddComponent<RectTransform>().Stretch();
    gameButton.AddComponent<Image>();
    gameButton.AddComponent<Button>();
    // Shows that the button can be tapped before the video, so the refusal below must come from
    // the overlay.
    ASSERT_TRUE(driver.Tap("Canvas/btnGame").ok);

    Start().ShowRewardedVideo();
    const DriverResult tap = driver.Tap("Canvas/btnGame");
    EXPECT_FALSE(tap.ok);
    // Only the start of the covering object's path is compared, so any part of the overlay may be
    // the one in the way.
    EXPECT_NE(tap.why.find("covered by \"AdVideo/"), std::string::npos) << tap.why;
}

TEST_F(AdNetworkTest, FillDecidesWhetherAVideoIsAvailableAndWhetherItShows) {
    struct Case {
        const char* setting;
        bool force;
        // Used only when force is set; the other cases leave it at its zero value.
        AdNetwork::VideoFill forced;
        bool available;
        Reports reports;
    };
    // A video set to fail still counts as available and fails only when it is shown, whereas
    // no-fill is already unavailable. The last two cases force the opposite of their setting, and
    // the forced fill wins both times.
    const std::vector<Case> cases = {
        {"no-fill", false, {}, false, {"failed: Show Fail - no ads to show"}},
        {"fail", false, {}, true, {"failed: Show Fail - the video could not be played"}},
        {"fill", true, AdNetwork::VideoFill::NoFill, false, {"failed: Show Fail - no ads to show"}},
        {"no-fill", true, AdNetwork::VideoFill::Fill, true, {"opened", "impression rewarded_video 0.012000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + (c.force ? " forced" : ""));
        Settings fill;
        fill.Set("ads-fill", c.setting);
        Settings::Use(&fill);
        World run;
        Subscriptions owner;
        Reports seen;
        AdNetwork& network = AdNetwork::Instance();
        Listen(network, owner, seen);
        // Forced after the network exists and before it is asked for anything, so both the
        // availability and the showing follow it.
        if (c.force) network.ForceVideoFill(c.forced);

        EXPECT_EQ(network.IsRewardedVideoAvailable(), c.available);
        network.ShowRewardedVideo();
        TestDriver(run).StepFrames(2);
        EXPECT_EQ(seen, c.reports);
        // The expected reports begin with "opened" just in the case where a video really plays, so
        // they also tell whether one should be showing.
        EXPECT_EQ(network.IsShowingVideo(), c.reports.front() == "opened");
    }
}

TEST_F(AdNetworkTest, EventsArriveOnALaterFrameThanTheCall) {
    // Made before the network, so it updates first in each frame.
    VideoCaller& caller = world.CreateObject("caller").AddComponent<VideoCaller>();
    Start();
    std::uint64_t openedOnFrame = 0;
    AdNetwork::Instance().onRewardedVideoOpened.Subscribe(subscriptions,
                                                          [&] { openedOnFrame = world.FrameCount(); });

    // In this frame the caller asks first and the network updates after it, so an event sent one
    // frame too early would already be in the reports.
    driver.StepFrames(1);
    ASSERT_NE(caller.calledOnFrame, 0u);
    EXPECT_TRUE(reports.empty()) << "nothing inside the call or in the frame of the call";
    driver.StepFrames(1);
    EXPECT_EQ(openedOnFrame, caller.calledOnFrame + 1);
}

TEST_F(AdNetworkTest, ListenerOfAFinishedSceneIsNotCalledAndTheVideoGoesOn) {
    // An empty scene is enough, since the test needs only the change of scene to destroy the popup
    // object.
    world.RegisterScene("Next", [](World&) {});
    Reports sceneReports;
    world.CreateObject("popup").AddComponent<SceneListener>(&sceneReports);
    AdNetwork& network = Start();
    network.ShowRewardedVideo();
    driver.StepFrames(1);
    // The opening and the impression, both delivered by the first frame after the call.
    ASSERT_EQ(sceneReports.size(), 2u);

    world.LoadScene("Next");
    driver.StepSeconds(AdNetwork::kDefaultVideoSeconds + 0.5);
    ASSERT_TRUE(driver.Tap(closeButton).ok) << "the overlay outlives the scene";
    driver.StepFrames(2);

    EXPECT_EQ(sceneReports.size(), 2u) << "the destroyed listener heard nothing more";
    // This listener's subscriptions belong to the fixture and not to the scene, so it hears the
    // video through to its close.
    EXPECT_EQ(reports, (Reports{"opened", "impression rewarded_video 0.012000", "rewarded", "closed"}));
}

TEST_F(AdNetworkTest, PausedApplicationHoldsTheCountdown) {
    AdNetwork& network = Start();
    network.ShowRewardedVideo();
    network.SetPaused(true);
    // Three video lengths pass while paused, and the countdown must still show its full 5 seconds.
    driver.StepSeconds(AdNetwork::kDefaultVideoSeconds * 3);
    EXPECT_EQ(driver.ReadText("textCountdown"), "Reward in 5");
    network.SetPaused(false);
    driver.StepSeconds(AdNetwork::kDefaultVideoSeconds + 0.1);
    // Nobody has tapped the close button, so it is the end of the countdown that reports the
    // reward.
    EXPECT_EQ(reports.back(), "rewarded");
}

TEST_F(AdNetworkTest, FailingBannerFailsOnEveryRetryUntilOneFills) {
    settings.Set("ads-banner-fill", "fail");
    AdNetwork& network = Start();
    int failures = 0;
    // The game asks again after each failure.
    network.onBannerLoadFailed.Subscribe(subscriptions, [&](const std::string&) {
        ++failures;
        network.LoadBanner(BannerPosition::Bottom, BannerSize::Standard());
    });
    // Answers come at about 0.3, 0.6 and 0.9 seconds, and each failure asks again, so after one
    // second there are three failures and a fourth request waiting.
    network.LoadBanner(BannerPosition::Bottom, BannerSize::Standard());
    // Asked for once, before any banner has loaded; the wish is kept through the failures, and the
    // banner appears when one fills.
    network.DisplayBanner();
    driver.StepSeconds(1.0);
    EXPECT_EQ(failures, 3) << "one answer about 0.3 s after each request";
    EXPECT_FALSE(network.IsBannerVisible());

    // The fourth request is still open and is due at about 1.2 seconds. The fill is decided when
    // the answer comes, so that request succeeds without a new one.
    network.ForceBannerFill(AdNetwork::BannerFill::Fill);
    driver.StepSeconds(1.0);
    EXPECT_EQ(failures, 3) << "the pending request is answered with the fill";
    // A filled banner reports its loading first and its impression after that, which makes these
    // the last two reports.
    EXPECT_EQ(reports.back(), "impression banner 0.000800");
    EXPECT_EQ(reports[reports.size() - 2], "banner loaded");
    EXPECT_TRUE(network.IsBannerVisible());
}

TEST_F(AdNetworkTest, BannerShowsAtTheBottomCentreOnceLoadedAndHides) {
    AdNetwork& network = Start();
    network.LoadBanner(BannerPosition::Bottom, BannerSize::Standard());
    network.DisplayBanner();
    // A load takes about 0.3 seconds: 0.2 is too early, and the second step brings it to 0.4.
    driver.StepSeconds(0.2);
    EXPECT_FALSE(network.IsBannerVisible()) << "still loading";
    driver.StepSeconds(0.2);
    ASSERT_TRUE(network.IsBannerVisible());
    const GameObject* strip = driver.Find("AdBanner/banner");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(CanvasCenterOf(*strip), (Vec2{960.0f, 45.0f}));

    network.HideBanner();
    EXPECT_FALSE(network.IsBannerVisible());
    network.DisplayBanner();
    EXPECT_TRUE(network.IsBannerVisible());
    // Hiding the loaded banner and showing it again must not count as a second impression.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "impression banner 0.000800"), 1);
}

TEST_F(AdNetworkTest, KeysAndMetaDataValuesStayOutOfTheLog) {
    settings.Set("ads-app-key", "publisher-key-1234");
    // Capturing begins before Start because the line about the app key is written when the network
    // starts.
    LogCapture log;
    AdNetwork& network = Start();
    network.SetMetaData("is_child_directed", "meta-value-5678");
    network.TrackNetworkState(true);

    // The value itself is kept in full and can be read back; the log carries just the name it is
    // stored under.
    EXPECT_EQ(network.MetaData().at("is_child_directed"), "meta-value-5678");
    EXPECT_TRUE(network.TracksNetworkState());
    EXPECT_TRUE(log.Contains("started with the publisher's app key")) << log.Text();
    EXPECT_TRUE(log.Contains("is_child_directed")) << log.Text();
    EXPECT_FALSE(log.Contains("publisher-key-1234"));
    EXPECT_FALSE(log.Contains("meta-value-5678"));
}

}  // namespace
}  // namespace korvane
