/*
 * Plays the home scene's spin wheel as a player would and checks the prize, the countdown and what
 * is kept between visits. Two plain tests pin the arithmetic for the segment and for the remaining
 * wait; the others load the scene, tap through the driver and read captions and model statics.
 * Time comes from a manual clock moved beside the frames, so captions can be checked to the
 * second. The state is largely static and outlives a scene, so it is reset before the home scene
 * loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "army/main_controller.h"
#include "battle/game_play_scene.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_manager.h"
#include "economy/count_time_spin.h"
#include "economy/item_spin.h"
#include "economy/popup_spin.h"
#include "engine/date_time.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game_world.h"
#include "screens/profile_saver.h"
#include "services/ad_network.h"

namespace korvane {
namespace {

constexpr const char* kCaption = "HomeScene/Canvas/MainUI/btnSpin/caption";
constexpr const char* kNotice = "HomeScene/Canvas/MainUI/btnSpin/icon-notice";
constexpr const char* kSpinButton = "HomeScene/Canvas/MainUI/btnSpin";
constexpr const char* kPopup = "HomeScene/Canvas/Popups/Spin/content";
constexpr const char* kWheel = "HomeScene/Canvas/Popups/Spin/content/wheel/circle";
constexpr int kSpinOpenLevel = 8;  // past the default spin unlock level

// Segments are 60 degrees wide and centred on multiples of 60. The expectations follow
// floor((angle + 30) / 60) modulo 6: 330 gives 6, which wraps to 0, and -2600 is -80 after seven
// whole turns, which gives -1 and wraps to 5.
TEST(SpinWheelTest, TheSegmentUnderThePointerAtAnyAngle) {
    const struct {
        float angle;
        int segment;
    } cases[] = {{0.0f, 0},     {29.9f, 0},    {30.0f, 1},  {89.9f, 1},    {90.0f, 2},   {330.0f, 0},
                 {359.9f, 0},   {-30.0f, 0},   {-30.1f, 5}, {-2520.0f, 0}, {-2600.0f, 5}, {720.0f + 150.0f, 3}};
    for (const auto& c : cases) EXPECT_EQ(PopupSpin::SegmentAt(c.angle), c.segment) << c.angle;
}

// The wait left is the recorded remainder less the whole seconds since the base time, held between
// 0 and the full wait, here 300. After 50 s a record of 120 leaves 70; a clock set back counts as
// no time passed, so 120 stays and 5000 is cut to 300.
TEST(SpinWheelTest, TheWaitLeftAfterTimeAwayFromTheCountdown) {
    constexpr std::int64_t kSecond = DateTime::TicksPerSecond;
    const std::int64_t base = DateTime::FromCivil(2026, 12, 24, 10).Ticks();
    const struct {
        const char* name;
        std::int64_t baseTicks;
        int remain;
        std::int64_t nowTicks;
        int left;
    } cases[] = {
        {"50 s of 120", base, 120, base + 50 * kSecond, 70},
        {"just run out", base, 120, base + 120 * kSecond, 0},
        {"long gone", base, 120, base + 86400 * kSecond, 0},
        {"never saved: base at the year 1", 0, 120, base, 0},
        {"a fraction of a second is no second", base, 120, base + kSecond - 1, 120},
        {"clock set back an hour", base, 120, base - 3600 * kSecond, 120},
        {"never more than the full wait", base, 5000, base - 3600 * kSecond, 300},
        {"nothing left to wait", base, 0, base, 0},
        {"a negative record", base, -40, base, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountTimeSpin::RemainingAt(c.baseTicks, c.remain, c.nowTicks, 300), c.left) << c.name;
}

// The shipped home scene at a level past the spin's unlock, on a manual clock.
class SpinFlowTest : public testing::GameWorld {
protected:
    SpinFlowTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    // These are statics, so a test would otherwise start from what the one before it left. A zero
    // remainder with a zero access time makes the free spin ready. The reset time of 5 is in
    // minutes: a used spin waits 300 s.
    void SetUp() override {
        GameWorld::SetUp();
        GamePlayScene::battleResult = BattleResult::None;
        PopupSpin::ResetRunState();
        MainModel::timeRemainSpin = 0;
        MainModel::lastTimeAccess = 0;
        MainModel::featureUnlockId = kAllFeaturesAnnounced;
        MainModel::level = kSpinOpenLevel;
        MainModel::remoteConfigValue.timeResetSpin = 5;
        AdNetwork::Instance().ForceVideoFill(AdNetwork::VideoFill::Fill);
    }

    // Opens the home scene and lets its first frame run.
    void Arrive() {
        // The frame runs without moving clock_, so a wait recorded at this moment still shows in
        // full: 120 s reads 00:02:00.
        world_.LoadScene(std::string(GameConstant::SCENE_HOME));
        world_.ApplyPendingChanges();
        driver_.StepFrames(1);
    }
    // Leaves for the UI kit scene; the home scene records its countdown as it goes.
    void Leave() {
        // The change is applied before returning, so the home scene has already ended and saved
        // when the caller reads the model.
        world_.LoadScene("Gallery");
        world_.ApplyPendingChanges();
    }
    // Arrives and waits for the transition to uncover the scene.
    void ArriveAndSettle() {
        Arrive();
        Pass(2.0);
    }
    void Tap(const std::string& path) {
        const DriverResult tapped = driver_.Tap(path);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.why;
    }
    void OpenSpin() {
        Tap(kSpinButton);
        Pass(0.5);
    }
    std::string Caption() const { return driver_.ReadText(kCaption).value_or("<none>"); }
    std::string Popup(const char* below) const { return std::string(kPopup) + "/" + below; }
    float WheelAngle() const { return world_.Find(kWheel)->transform.localRotation; }
    // Steps the game and the clock together.
    void Pass(double seconds) {
        // Rounding keeps a product such as 1.2 * 60 from losing a frame should it land just under
        // 72. Anything below half a frame steps nothing.
        const int steps = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < steps; ++i) {
            clock_.Advance(1.0 / 60.0);
            driver_.StepFrames(1);
        }
    }
    // Watches the video of the spin button to its end and closes it.
    void WatchSpinVideo() {
        Tap(Popup("btnSpinAds"));
        Pass(AdNetwork::kDefaultVideoSeconds + 0.5);
        Tap("AdVideo/btnClose");
        driver_.StepFrames(1);
    }
    void FinishSpin() {
        Pass(static_cast<double>(PopupSpin::kSpinSeconds) + 0.2);
        MainController::ClosePopup(PopupType::Congratulation);
        Pass(0.5);
        // The prize popup comes first; the troop popup depends on the result, so it is closed only
        // if it is up. With the waits this takes 1.2 s beyond the spin itself.
        if (Active("HomeScene/Canvas/Popups/UnlockUnit")) MainController::ClosePopup(PopupType::UnlockUnit);
        Pass(0.5);
    }

    // The order matters: useClock_ is built from clock_, so it must come after it and be gone
    // before it. Both exist before SetUp runs.
    ManualClock clock_{DateTime::FromCivil(2026, 12, 24, 10)};
    ScopedClock useClock_{clock_};
};

TEST_F(SpinFlowTest, TheFreeSpinPaysTheSegmentUnderThePointerThenTheWaitCountsDown) {
    ArriveAndSettle();
    EXPECT_EQ(Caption(), "SPIN") << "a new profile has its free spin ready";
    EXPECT_TRUE(Active(kNotice));
    OpenSpin();
    EXPECT_FALSE(Active(kNotice)) << "opening the spin hides its notice";
    EXPECT_TRUE(Active(Popup("btnSpin")));
    EXPECT_FALSE(Active(Popup("btnSpinAds")));
    EXPECT_FALSE(Active(Popup("btnClose"))) << "the close button waits";
    Pass(2.0);
    EXPECT_TRUE(Active(Popup("btnClose")));

    const int gold = MainModel::totalGold, diamonds = MainModel::totalDiamond;
    Tap(Popup("btnSpin"));
    Pass(1.0);
    for (const char* button : {"btnSpin", "btnSpinAds", "btnClose"}) EXPECT_FALSE(Active(Popup(button))) << button;
    world_.onBackKey.Raise();
    driver_.StepFrames(1);
    EXPECT_TRUE(Active("HomeScene/Canvas/Popups/Spin")) << "the back key never closes it mid-spin";
    // One second of the spin has passed above, so this ends exactly at its length and the caption
    // still shows the whole five minutes.
    Pass(static_cast<double>(PopupSpin::kSpinSeconds) - 1.0);
    EXPECT_EQ(Caption(), "00:05:00") << "the wait starts as the wheel stops";

    const float angle = WheelAngle();
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 360.0f);
    const ItemSpin* won = world_.Find(Popup("wheel/circle/segment-") + std::to_string(PopupSpin::value))->GetComponent<ItemSpin>();
    EXPECT_EQ(PopupSpin::value, PopupSpin::SegmentAt(angle));
    EXPECT_EQ(MainModel::totalGold - gold, won->data.gold);
    EXPECT_EQ(MainModel::totalDiamond - diamonds, won->data.diamond);
    EXPECT_EQ(*MissionManager::missionDailyStats.Find(GameConstant::MISSION_KEY_SPIN), 1);
    EXPECT_TRUE(Active(Popup("btnSpinAds"))) << "a video spin while the wait runs";

    Pass(1.0);
    EXPECT_EQ(Caption(), "00:04:59");
    // 300 s less 1 reads 4:59, less another 298 leaves 1, and the next second brings the free spin
    // and its notice back.
    Pass(298.0);
    EXPECT_EQ(Caption(), "00:00:01");
    EXPECT_FALSE(Active(kNotice));
    Pass(1.0);
    EXPECT_EQ(Caption(), "SPIN");
    EXPECT_TRUE(Active(kNotice));
    EXPECT_TRUE(PopupSpin::isAvailable);
}

TEST_F(SpinFlowTest, TheWaitGoesOnAwayFromHomeAndAcrossARestart) {
    const struct {
        const char* name;
        bool restart;
        bool saveWhileAway;  // a save away from home (the battle scene saves too)
    } cases[] = {{"scene change", false, false}, {"restart", true, false}, {"restart after a save away", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the home scene of the case before: it records its countdown as it goes and would
        // overwrite the values set below.
        Leave();
        PopupSpin::ResetRunState();
        MainModel::timeRemainSpin = 120;
        MainModel::lastTimeAccess = clock_.Now().Ticks();
        Arrive();
        ASSERT_EQ(Caption(), "00:02:00");
        Leave();
        clock_.Advance(20);
        // A save 20 s into the absence must not pair the new time with the old remainder. If it
        // did, only the later 30 s would count and the caption would read 00:01:30 instead of
        // 00:01:10.
        if (c.saveWhileAway) ProfileSaver::SaveNow();
        clock_.Advance(30);
        if (c.restart) {
            PopupSpin::ResetRunState();
            MainModel::timeRemainSpin = 0;
            MainModel::LoadGame();
        }
        Arrive();
        EXPECT_EQ(Caption(), "00:01:10");
    }
}

TEST_F(SpinFlowTest, AVideoSpinLeavesTheWaitAndNeverUsesUpAFreeSpinThatCameMeanwhile) {
    const struct {
        const char* name;
        int waitLeft;  // when the video button is tapped
        bool freeReadyAfter;
    } cases[] = {{"wait still running", 200, false}, {"wait runs out during the video", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analytics_.Clear();
        Leave();
        PopupSpin::ResetRunState();
        MainModel::timeRemainSpin = c.waitLeft + 2;  // the arrival takes two seconds, the opening a half
        MainModel::lastTimeAccess = clock_.Now().Ticks();
        ArriveAndSettle();
        OpenSpin();
        WatchSpinVideo();
        EXPECT_TRUE(Sent("WATCH_AD_SPIN"));
        FinishSpin();
        // With 3 s left the wait ends while the video plays, and the spin paid for by the video
        // must leave that free spin unused.
        EXPECT_EQ(PopupSpin::isAvailable, c.freeReadyAfter);
        EXPECT_EQ(Active(Popup("btnSpin")), c.freeReadyAfter);
        // The opening, video, spin and closing take about 12 s, so 200 leaves about 188; a wait
        // started again would stand near 300.
        const int left = CountTimeSpin::SecondsLeft();
        if (c.freeReadyAfter)
            EXPECT_EQ(Caption(), "SPIN");
        else
            EXPECT_NEAR(left, c.waitLeft - 12, 1) << "the wait went on, not started again";
    }
}

TEST_F(SpinFlowTest, ASecondSpinInOneVisitTurnsAsFarAsTheFirstAndTheWinnerStaysUnderThePointer) {
    ArriveAndSettle();
    OpenSpin();
    for (int spin = 0; spin < 2; ++spin) {
        SCOPED_TRACE(spin);
        if (spin == 0) {
            Tap(Popup("btnSpin"));
        } else {
            WatchSpinVideo();
        }
        float travelled = 0.0f;
        float previous = WheelAngle();
        for (int frame = 0; frame < 60 * 5; ++frame) {
            Pass(1.0 / 60.0);
            // Sums the change from frame to frame, since the resting angle says nothing about
            // whole turns. Of seven turns, 2520 degrees, at least 2160 must fall within the first
            // five seconds.
            travelled += std::fabs(WheelAngle() - previous);
            previous = WheelAngle();
        }
        EXPECT_GE(travelled, 2520.0f - 360.0f);
        FinishSpin();
    }
    const int won = PopupSpin::value;
    MainController::ClosePopup(PopupType::Spin);
    Pass(0.5);
    OpenSpin();
    // The reopened wheel stands at the centre of the last winner: with 60-degree segments, segment
    // 2 gives 120.
    EXPECT_FLOAT_EQ(WheelAngle(), static_cast<float>(won) * PopupSpin::kSegmentDegrees);
}

// Routines stop with their popup: a reopened popup waits its own delay, once.
TEST_F(SpinFlowTest, AReopenedPopupWaitsItsOwnDelayBeforeTheCloseButton) {
    ArriveAndSettle();
    OpenSpin();
    Pass(1.0);
    MainController::ClosePopup(PopupType::Spin);
    Pass(0.5);
    OpenSpin();  // 2 s after the first opening
    Pass(0.5);
    // Three seconds have passed since the first opening but one since the second. A wait still
    // running from the first would have shown the button by now, as it does 2.5 s after an
    // opening.
    EXPECT_FALSE(Active(Popup("btnClose"))) << "the first opening's wait ended with it";
    Pass(1.2);
    EXPECT_TRUE(Active(Popup("btnClose")));
}

// Leaving the home scene mid-spin (quitting the game) pays the spin into the last save.
TEST_F(SpinFlowTest, ASpinCutShortByTheScenesEndIsPaidAndUsesTheFreeSpin) {
    ArriveAndSettle();
    OpenSpin();
    std::vector<RewardConfig> segments;
    for (int i = 0; i < PopupSpin::kSegments; ++i)
        segments.push_back(world_.Find(Popup("wheel/circle/segment-") + std::to_string(i))->GetComponent<ItemSpin>()->data);
    const int gold = MainModel::totalGold, diamonds = MainModel::totalDiamond;
    Tap(Popup("btnSpin"));
    Pass(2.0);
    Leave();
    MainModel::LoadGame();  // what the scene saved as it ended
    const RewardConfig& won = segments[static_cast<std::size_t>(PopupSpin::value)];
    EXPECT_EQ(MainModel::totalGold - gold, won.gold);
    EXPECT_EQ(MainModel::totalDiamond - diamonds, won.diamond);
    EXPECT_EQ(*MissionManager::missionDailyStats.Find(GameConstant::MISSION_KEY_SPIN), 1);
    EXPECT_EQ(MainModel::timeRemainSpin, 300) << "the free spin is used";
}

// The deploy and merge views hide the button bar; the wait goes on behind them.
TEST_F(SpinFlowTest, TheWaitGoesOnWhileTheButtonBarIsHidden) {
    MainModel::timeRemainSpin = 120;
    MainModel::lastTimeAccess = clock_.Now().Ticks();
    Arrive();
    MainController::onDeployUnit.Raise(nullptr, 0);
    driver_.StepFrames(1);
    ASSERT_FALSE(Active(kCaption));
    // The label is inactive for these 10 s, so a countdown driven by its updates alone would stand
    // still at 120; 110 is expected.
    Pass(10.0);
    MainController::onCancelDeployUnit.Raise();
    driver_.StepFrames(1);
    ASSERT_TRUE(Active(kCaption));
    EXPECT_EQ(Caption(), "00:01:50");
}

}  // namespace
}  // namespace korvane
