/*
 * App-open advertisements are followed from the launcher's first request, through up to three
 * tiers, to display, closing, expiry and reloading. The manager is a singleton with public state,
 * so the fixture replaces it before and after each test, and some tests write its fields directly
 * to reach a state quickly. Launching starts a load that completes over stepped frames; a loaded
 * advertisement is then shown at once or kept for ShowAdIfAvailable, depending on ConfigOpenApp.
 * Requests are counted from log lines, and a display is recognised by the overlay object in the
 * world.
 */
#include "services/app_open_ad_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/test_driver.h"
#include "engine/world.h"
#include "services/app_open_ad.h"
#include "services/app_open_ad_launcher.h"
#include "services/app_open_ad_overlay.h"

namespace korvane {
namespace {

// Each search resumes one character after the last match, so overlapping matches count: "aa"
// occurs twice in "aaa". The fragments used here cannot overlap themselves.
int CountOf(const std::string& text, std::string_view fragment) {
    int count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// One run of the game: fresh advertising state, fixed settings and clock.
class AppOpenAdTest : public ::testing::Test {
protected:
    // The three switches are static and are not reset by replacing the instance, so they are set
    // one by one. All this has to happen before Launch, which reads the settings and starts
    // loading.
    AppOpenAdTest() {
        AppOpenAdManager::Instance() = AppOpenAdManager();
        AppOpenAdManager::ConfigOpenApp = true;
        AppOpenAdManager::ConfigResumeApp = true;
        AppOpenAdManager::ResumeFromAds = false;
        Settings::Use(&settings);
    }
    // The body runs before the members are destroyed, so the settings pointer is cleared and the
    // manager's advertisement dropped while settings and world still exist.
    ~AppOpenAdTest() override {
        Settings::Use(nullptr);
        AppOpenAdManager::Instance() = AppOpenAdManager();
    }

    // What start-up does: the launcher initialises the service and loads.
    void Launch() { world.CreateObject("launcher").AddComponent<AppOpenAdLauncher>(); }
    // Launches with an ad unit that fills, without the first open's showing.
    void LoadWithoutShowing() {
        settings.Set("ads-app-open-tier-1", "unit-a");
        // With this switch off, a finished load leaves the advertisement waiting in the manager
        // instead of showing it.
        AppOpenAdManager::ConfigOpenApp = false;
        Launch();
        driver.StepSeconds(1.0);
    }
    AppOpenAdManager& Manager() { return AppOpenAdManager::Instance(); }
    // Returns null when no overlay is in the world, which the tests use as the sign that nothing
    // is displayed.
    GameObject* Overlay() const { return driver.Find(std::string(AppOpenAdOverlay::kObjectName)); }
    int Requests() const { return CountOf(log.Text(), "Start request Open App Ads Tier "); }

    // The order of these members matters: the clock is in force and the log is capturing before
    // the world is built, and both outlast it on destruction.
    ManualClock clock{DateTime::FromCivil(2026, 3, 2, 9, 0, 0)};
    ScopedClock scopedClock{clock};
    Settings settings;
    LogCapture log;
    World world;
    TestDriver driver{world};
};

TEST_F(AppOpenAdTest, LoadFallsThroughTheTiersAndStopsAfterTheThird) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        int requests;
        bool loaded;
        std::vector<std::string> lines;
    };
    // A tier without an id still counts as a request, since its start line is logged before it
    // fails. So "no ids" makes three requests, and "tier 2 only" makes two: tier 1 fails for want
    // of an id and tier 2 loads.
    const std::vector<Case> cases = {
        {"no ids", {}, 3, false,
         {"Failed to load the ad. (reason: no ad unit id), tier 1",
          "Failed to load the ad. (reason: no ad unit id), tier 2",
          "Failed to load the ad. (reason: no ad unit id), tier 3"}},
        {"no fill", {{"ads-app-open-tier-1", "unit-a"}, {"ads-app-open-tier-2", "unit-b"},
                     {"ads-app-open-tier-3", "unit-c"}, {"ads-app-open-fill", "no-fill"}},
         3, false, {"Failed to load the ad. (reason: No fill.), tier 3"}},
        {"tier 2 only", {{"ads-app-open-tier-2", "unit-b"}}, 2, true,
         {"Start request Open App Ads Tier 1", "Start request Open App Ads Tier 2"}},
        {"tier 1", {{"ads-app-open-tier-1", "unit-a"}}, 1, true, {"Start request Open App Ads Tier 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh manager and its own settings, or the advertisement and ids of
        // the case before would decide its result.
        Manager() = AppOpenAdManager();
        AppOpenAdManager::ConfigOpenApp = false;
        Settings run;
        for (const auto& [key, value] : c.settings) run.Set(key, value);
        Settings::Use(&run);
        LogCapture runLog;
        {
            // The world ends with this block, but the manager is a singleton, so its state can
            // still be checked afterwards.
            World game;
            game.CreateObject("launcher").AddComponent<AppOpenAdLauncher>();
            TestDriver(game).StepSeconds(5.0);
        }
        EXPECT_EQ(CountOf(runLog.Text(), "Start request Open App Ads Tier "), c.requests) << runLog.Text();
        for (const std::string& line : c.lines) EXPECT_TRUE(runLog.Contains(line)) << line << "\n" << runLog.Text();
        EXPECT_EQ(Manager().ad != nullptr, c.loaded);
        // The index is back at the first tier after a success as well as after three failures, so
        // a later load would begin there.
        EXPECT_EQ(Manager().tierIndex, 1);
    }
}

TEST_F(AppOpenAdTest, ThreeFailedTiersMakeNoFurtherRequestForTheRun) {
    Launch();
    driver.StepSeconds(3.0);
    ASSERT_EQ(Requests(), 3);
    // No advertisement is held at this point, and asking for one neither shows anything nor starts
    // a new round of tiers.
    Manager().ShowAdIfAvailable();  // as a return to the foreground would
    driver.StepSeconds(30.0);

    EXPECT_EQ(Requests(), 3);
    EXPECT_EQ(Manager().tierIndex, 1);
    EXPECT_EQ(Manager().ad, nullptr);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AppOpenAdTest, FirstLoadOfTheRunShowsOneAdOnce) {
    // Only tier 1 has an id, so each load costs one request and the counts below stay easy to
    // read.
    settings.Set("ads-app-open-tier-1", "unit-a");
    Launch();
    driver.StepSeconds(1.0);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Manager().showFirstOpen);
    EXPECT_TRUE(Manager().isShowingAd);
    EXPECT_EQ(Manager().ad->Orientation(), AdOrientation::LandscapeLeft);
    EXPECT_TRUE(log.Contains("Displayed app open ad\n")) << log.Text();
    EXPECT_TRUE(log.Contains("Recorded ad impression\n"));
    EXPECT_TRUE(log.Contains("Received paid event. (currency: USD, value: 8000\n"));

    ASSERT_TRUE(driver.Tap(std::string(AppOpenAdOverlay::kObjectName) + "/" +
                           std::string(AppOpenAdOverlay::kCloseButton)).ok);
    driver.StepSeconds(2.0);
    EXPECT_TRUE(log.Contains("Closed app open ad"));
    // One request came from the launch and the other from closing the advertisement.
    EXPECT_EQ(Requests(), 2) << "the next one is loaded at once";
    EXPECT_NE(Manager().ad, nullptr);
    EXPECT_FALSE(Manager().isShowingAd);
    EXPECT_EQ(Overlay(), nullptr) << "the next one waits for a return to the foreground";
    EXPECT_EQ(CountOf(log.Text(), "Displayed app open ad"), 1);
}

TEST_F(AppOpenAdTest, LoadedAdShowsOnResumeOnlyWhileLessThanFourHoursOld) {
    LoadWithoutShowing();
    ASSERT_NE(Manager().ad, nullptr);
    ASSERT_EQ(Overlay(), nullptr);

    // Five hours is past the limit. The expired advertisement is neither shown nor replaced, so
    // the request count stays at one.
    clock.Advance(5.0 * 3600.0);
    EXPECT_FALSE(Manager().IsAdAvailable());
    Manager().ShowAdIfAvailable();
    driver.StepSeconds(1.0);
    EXPECT_EQ(Overlay(), nullptr) << "expired";
    EXPECT_EQ(Requests(), 1) << "and no new request";

    // The load time is moved instead of turning the clock back. With a limit of 14,400 seconds
    // this makes the advertisement 14,340 seconds old.
    Manager().loadTime = clock.Now().AddSeconds(-(AppOpenAdManager::kExpirySeconds - 60.0));
    Manager().ShowAdIfAvailable();
    driver.StepFrames(2);
    EXPECT_NE(Overlay(), nullptr) << "a minute before expiry it shows";
    EXPECT_TRUE(Manager().isShowingAd);
}

TEST_F(AppOpenAdTest, ALoadedAdExpiresAtFourHoursToTheSecond) {
    LoadWithoutShowing();
    ASSERT_NE(Manager().ad, nullptr);
    // The limit itself is excluded: 14,399 seconds is still available, 14,400 is not.
    const struct {
        double ageSeconds;
        bool available;
    } cases[] = {{0.0, true}, {14'399.0, true}, {14'400.0, false}, {14'401.0, false}};
    for (const auto& c : cases) {
        Manager().loadTime = clock.Now().AddSeconds(-c.ageSeconds);
        EXPECT_EQ(Manager().IsAdAvailable(), c.available) << c.ageSeconds << " s old";
    }
}

TEST_F(AppOpenAdTest, AnAdShownTwiceFailsAndTheNextOneIsLoaded) {
    settings.Set("ads-app-open-tier-1", "unit-a");
    Launch();
    driver.StepSeconds(1.0);
    ASSERT_TRUE(Manager().isShowingAd);
    // Clearing the flag by hand gets past the check for a showing advertisement, while the same
    // one is already on screen. Presenting it again then fails.
    Manager().isShowingAd = false;  // a second request slipping through
    Manager().ShowAdIfAvailable();
    driver.StepFrames(2);

    EXPECT_TRUE(log.Contains("Failed to present the ad (reason: The ad has already been shown.)")) << log.Text();
    EXPECT_EQ(Manager().ad, nullptr);
    // The failure drops the used advertisement and starts the second request; two frames are too
    // few for it to have loaded.
    EXPECT_EQ(Requests(), 2);
}

}  // namespace
}  // namespace korvane
