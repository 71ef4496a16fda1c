/*
 * Opens and closes popups through two hubs, MainController and GameController, and checks what
 * PopupManager does with them: how the content scales, when input is blocked, what the static
 * popupData holds, when the plus buttons return and when queued troops are announced. PopupScene
 * builds the scene and its driver steps the frames. Timing matters throughout: an animated closing
 * lasts 15 frames, during which the popup still counts as shown, and the plus buttons and
 * announcements wait for its end. Steps of 0.3 s are there to get past that end.
 */
#include "screens/popup_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "army/main_controller.h"
#include "battle/game_controller.h"
#include "engine/log.h"
#include "popup_scene.h"

namespace korvane::testing {
namespace {

using Names = std::vector<std::string>;

constexpr float kPop = PopupManager::kPopScale;
constexpr int kAnimFrames = 15;  // 0.25 s at 60 steps a second
constexpr const char* kLevelInfoClose = "Canvas/Popups/LevelInfo/content/btnClose";

class PopupManagerTest : public PopupScene {
protected:
    // The pointer form of any_cast gives null instead of throwing, so -1 stands for empty data as
    // well as for data that is not an int.
    static int DataInt() {
        const int* value = std::any_cast<int>(&PopupManager::popupData);
        return value ? *value : -1;
    }
    // Closes what is shown, then waits 0.3 s to cover the 0.25 s shrink, so that the next round
    // starts with nothing on screen.
    void CloseAll() {
        for (int i = 0; i < PopupManager::kTypeCount; ++i)
            if (Shown(PopupType(i))) MainController::ClosePopup(PopupType(i));
        driver_.StepSeconds(0.3);
    }
};

// How the content's scale behaves on opening: Pop grows from 0 past kPop and settles back on it,
// Full is 1 at once, Fixed is kPop at once, and Plain leaves the scale as it was.
enum class Style { Pop, Full, Fixed, Plain };

struct StyleCase {
    PopupType type;
    Style style;
    bool battleHub;  // opened and closed through the battle scene's hub
};

// A new popup type needs a row here, as the style test runs over this table and not up to
// kTypeCount.
constexpr StyleCase kStyles[] = {
    {PopupType::Setting, Style::Pop, false},      {PopupType::LevelInfo, Style::Pop, false},
    {PopupType::RecruitCamp, Style::Pop, false},  {PopupType::Barrack, Style::Pop, false},
    {PopupType::Shop, Style::Pop, false},         {PopupType::Pause, Style::Plain, true},
    {PopupType::Win, Style::Full, true},          {PopupType::Lose, Style::Full, true},
    {PopupType::Cheat, Style::Pop, false},        {PopupType::UnlockFeature, Style::Full, false},
    {PopupType::UnlockUnit, Style::Full, false},  {PopupType::VIPReward, Style::Pop, false},
    {PopupType::MysteryChest, Style::Pop, false}, {PopupType::Congratulation, Style::Plain, false},
    {PopupType::Spin, Style::Full, false},        {PopupType::DailyReward, Style::Pop, false},
    {PopupType::Mission, Style::Pop, false},      {PopupType::Treasure, Style::Fixed, false},
    {PopupType::FlashTroop, Style::Pop, false},
};

TEST_F(PopupManagerTest, EachTypeOpensInItsOwnStyle) {
    Build();
    // Differs from 0 and 1, so a scale set by the Pop or Full style would show on a popup that has
    // to leave it alone.
    constexpr float kUntouched = 0.5f;
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(ToString(c.type));
        ASSERT_NE(Popup(c.type).Find("content"), nullptr);
        MainModel::featureUnlockId = 0;
        ContentOf(c.type).SetLocalScale({kUntouched, kUntouched});
        if (c.battleHub)
            GameController::OpenPopup(c.type, DataFor(c.type));
        else
            MainController::OpenPopup(c.type, DataFor(c.type));
        EXPECT_TRUE(Shown(c.type));
        // Read before a frame has run, which is what separates a Pop, still at 0, from the styles
        // that start at their final scale.
        const float atOnce = ContentScale(c.type);
        float highest = atOnce;
        // 15 frames cover the whole pop, so the peak is caught on the way and the last frame
        // leaves the resting scale.
        for (int frame = 0; frame < kAnimFrames; ++frame) {
            driver_.StepFrames(1);
            highest = std::max(highest, ContentScale(c.type));
        }
        const float resting = ContentScale(c.type);
        switch (c.style) {
            case Style::Pop:
                EXPECT_FLOAT_EQ(atOnce, 0.0f);
                EXPECT_GT(highest, kPop + 0.05f) << "the back curve overshoots before settling";
                EXPECT_NEAR(resting, kPop, 1e-4f);
                break;
            case Style::Full:
                EXPECT_FLOAT_EQ(atOnce, 1.0f);
                EXPECT_FLOAT_EQ(highest, 1.0f);
                EXPECT_FLOAT_EQ(resting, 1.0f);
                break;
            case Style::Fixed:
                EXPECT_FLOAT_EQ(atOnce, kPop);
                EXPECT_FLOAT_EQ(highest, kPop);
                EXPECT_FLOAT_EQ(resting, kPop);
                break;
            case Style::Plain:
                EXPECT_FLOAT_EQ(atOnce, kUntouched);
                EXPECT_FLOAT_EQ(resting, kUntouched);
                break;
        }
        if (c.battleHub)
            GameController::ClosePopup(c.type);
        else
            MainController::ClosePopup(c.type);
        driver_.StepSeconds(0.3);
        EXPECT_FALSE(Shown(c.type));
    }
}

TEST_F(PopupManagerTest, ClosingShrinksBehindTheBlockerAndHidesAfterAQuarterSecond) {
    Build();
    // One popup of each animated style, Pop, Full and Fixed: they open differently but close
    // alike.
    for (PopupType type : {PopupType::LevelInfo, PopupType::Spin, PopupType::Treasure}) {
        SCOPED_TRACE(ToString(type));
        MainController::OpenPopup(type);
        driver_.StepSeconds(0.3);
        const float resting = ContentScale(type);
        if (type == PopupType::LevelInfo)
            ASSERT_TRUE(driver_.Tap(kLevelInfoClose).ok);
        else
            MainController::ClosePopup(type);
        EXPECT_TRUE(Blocking());
        // The 15 frames are checked at three points: after 6 (0.1 s) the content is larger than at
        // rest, after 12 (0.2 s) it is below 80 percent of that, and the last 3 end the closing.
        driver_.StepFrames(6);
        EXPECT_GT(ContentScale(type), resting) << "the back curve pulls out before shrinking";
        if (type == PopupType::LevelInfo) {
            // The blocker takes input during the shrink, so a second tap on the close button fails
            // and names blockInput in its reason.
            const DriverResult tap = driver_.Tap(kLevelInfoClose);
            EXPECT_FALSE(tap.ok);
            EXPECT_NE(tap.why.find("blockInput"), std::string::npos) << tap.why;
        }
        driver_.StepFrames(6);
        EXPECT_LT(ContentScale(type), resting * 0.8f);
        EXPECT_TRUE(Shown(type));
        EXPECT_TRUE(Blocking());
        driver_.StepFrames(kAnimFrames - 12);
        EXPECT_FALSE(Shown(type));
        EXPECT_FALSE(Blocking());
    }
    // The two Plain popups close without an animation, so no frame is stepped between closing and
    // the checks.
    for (PopupType type : {PopupType::Pause, PopupType::Congratulation}) {
        SCOPED_TRACE(ToString(type));
        MainController::OpenPopup(type, DataFor(type));
        MainController::ClosePopup(type);
        EXPECT_FALSE(Shown(type)) << "hidden at once";
        EXPECT_FALSE(Blocking());
    }
}

TEST_F(PopupManagerTest, PopupDataIsWhatTheLastOpeningPassedUntilAPopupCloses) {
    Build();
    MainController::OpenPopup(PopupType::Shop, 3);
    EXPECT_EQ(DataInt(), 3);
    // popupData is one slot for all popups: opening LevelInfo without data empties what the shop
    // was given.
    MainController::OpenPopup(PopupType::LevelInfo);
    EXPECT_FALSE(PopupManager::popupData.has_value());
    driver_.StepSeconds(0.3);
    // Opening a shown popup passes the new data and only restarts the pop.
    MainController::OpenPopup(PopupType::Shop, 2);
    EXPECT_EQ(DataInt(), 2);
    EXPECT_FLOAT_EQ(ContentScale(PopupType::Shop), 0.0f);
    // The slot is emptied although the shop, which was given the 2, stays open. Code that needs
    // the data has to read it before a popup closes.
    MainController::ClosePopup(PopupType::LevelInfo);
    EXPECT_FALSE(PopupManager::popupData.has_value()) << "cleared as the closing starts";
    EXPECT_TRUE(Shown(PopupType::LevelInfo));
}

TEST_F(PopupManagerTest, APopupTheSceneLacksIsLoggedAndChangesNothing) {
    Build(/*standIns=*/false);
    ASSERT_EQ(manager_->PopupOf(PopupType::Win), nullptr);
    // Set to Info so that the capture also sees a message logged at that level.
    Log::SetMinimumLevel(LogLevel::Info);
    LogCapture log;
    MainController::OpenPopup(PopupType::Win, 2);
    EXPECT_TRUE(log.Contains("Win"));
    EXPECT_EQ(ShownPopups(), Names{});
    EXPECT_EQ(PlusButtons(), "on");
    EXPECT_FALSE(PopupManager::popupData.has_value());

    // The same again with a popup open: closing a present popup would clear the data and raise the
    // blocker, but for an absent one the 42 has to survive.
    MainController::OpenPopup(PopupType::LevelInfo, 42);
    driver_.StepSeconds(0.3);
    MainController::OpenPopup(PopupType::Win, 2);
    MainController::ClosePopup(PopupType::Win);
    EXPECT_EQ(DataInt(), 42);
    EXPECT_FALSE(Blocking());
    driver_.StepSeconds(0.3);
    EXPECT_EQ(ShownPopups(), Names{"LevelInfo"});
    EXPECT_FLOAT_EQ(ContentScale(PopupType::LevelInfo), kPop);
}

TEST_F(PopupManagerTest, AValueOutsidePopupTypeIsLoggedOnOpeningAndIgnoredOnClosing) {
    Build();
    MainController::OpenPopup(PopupType::LevelInfo, 42);
    driver_.StepSeconds(0.3);
    // The two values just outside the valid range of 0 to kTypeCount - 1.
    for (PopupType bad : {PopupType(-1), PopupType(PopupManager::kTypeCount)}) {
        SCOPED_TRACE(static_cast<int>(bad));
        LogCapture log;
        MainController::OpenPopup(bad, 7);
        EXPECT_TRUE(log.Contains("===========PopupManager: PopupType is not set"));
        EXPECT_EQ(log.LineCount(), 1);
        EXPECT_EQ(DataInt(), 42);
        MainController::ClosePopup(bad);
        GameController::ClosePopup(bad);
        EXPECT_EQ(log.LineCount(), 1) << "closing logs nothing";
        EXPECT_EQ(DataInt(), 42);
        EXPECT_FALSE(Blocking());
        driver_.StepSeconds(0.3);
        EXPECT_EQ(ShownPopups(), Names{"LevelInfo"});
    }
}

TEST_F(PopupManagerTest, PlusButtonsComeBackOnlyWhenTheLastPopupHasFinishedClosing) {
    Build();
    EXPECT_EQ(PlusButtons(), "on");
    MainController::OpenPopup(PopupType::LevelInfo);
    EXPECT_EQ(PlusButtons(), "off");
    MainController::OpenPopup(PopupType::Shop, 2);
    // LevelInfo closes first while the shop stays open, so the end of its shrink must not bring
    // the buttons back.
    MainController::ClosePopup(PopupType::LevelInfo);
    driver_.StepSeconds(0.3);
    EXPECT_EQ(PlusButtons(), "off") << "the shop is still open";
    MainController::ClosePopup(PopupType::Shop);
    // 14 of the 15 frames: the popup counts as open until the last one.
    driver_.StepFrames(kAnimFrames - 1);
    EXPECT_EQ(PlusButtons(), "off") << "the shop is still shrinking";
    driver_.StepFrames(1);
    EXPECT_EQ(PlusButtons(), "on");

    MainController::OpenPopup(PopupType::Congratulation, DataFor(PopupType::Congratulation));
    EXPECT_EQ(PlusButtons(), "off");
    MainController::ClosePopup(PopupType::Congratulation);
    EXPECT_EQ(PlusButtons(), "on");
}

TEST_F(PopupManagerTest, PlusButtonsStayOffAfterPopupsCloseUntilTheShopIsUnlocked) {
    // The default shop unlock level is 2: the shop opens from level 3 on.
    const struct {
        int level;
        const char* plus;
    } cases[] = {{0, "off"}, {2, "off"}, {3, "on"}};
    // Levels 2 and 3 lie on either side of the limit. The scene is rebuilt for each level, since
    // the state at the start is checked too, and both ways of closing, shrinking and at once, are
    // held to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        MainModel::level = c.level;
        Build();
        EXPECT_EQ(PlusButtons(), c.plus) << "at the start";
        MainController::OpenPopup(PopupType::LevelInfo);
        MainController::ClosePopup(PopupType::LevelInfo);
        driver_.StepSeconds(0.3);
        EXPECT_EQ(PlusButtons(), c.plus) << "after a shrinking popup";
        MainController::OpenPopup(PopupType::Congratulation, DataFor(PopupType::Congratulation));
        MainController::ClosePopup(PopupType::Congratulation);
        EXPECT_EQ(PlusButtons(), c.plus) << "after a plain popup";
        Unbuild();
    }
}

TEST_F(PopupManagerTest, OnlyThePopupsThatGrantTroopsAnnounceAQueuedTroopWhenClosed) {
    Build();
    // UnlockUnit is absent because ClosePopup on it leaves the queue as it is; moving on to the
    // next troop, as in the test after this one, is done by its close button.
    const Names draining = {"RecruitCamp", "Shop", "Spin", "DailyReward", "Mission", "Treasure"};
    for (int i = 0; i < PopupManager::kTypeCount; ++i) {
        const PopupType type = PopupType(i);
        SCOPED_TRACE(ToString(type));
        MainModel::featureUnlockId = 0;
        // Refilled in each round, since an announced troop leaves the queue.
        MainController::unitUnlockQueue = {Troop("Ninja-2")};
        MainController::OpenPopup(type, DataFor(type));
        driver_.StepSeconds(0.3);
        MainController::ClosePopup(type);
        driver_.StepSeconds(0.3);
        const bool drains = std::count(draining.begin(), draining.end(), ToString(type)) == 1;
        EXPECT_EQ(Shown(PopupType::UnlockUnit), drains);
        EXPECT_EQ(MainController::unitUnlockQueue.size(), drains ? 0u : 1u);
        CloseAll();
    }
}

TEST_F(PopupManagerTest, TwoQueuedTroopsAreAnnouncedOneAfterTheOther) {
    Build();
    const std::string close = std::string(kPopups) + "/UnlockUnit/content/btnClose";
    const std::string name = std::string(kPopups) + "/UnlockUnit/content/textUnitName";
    // Announced from the front: Archer-3 first, then Ninja-2.
    MainController::unitUnlockQueue = {Troop("Archer-3"), Troop("Ninja-2")};
    MainController::OpenPopup(PopupType::Shop, 2);
    driver_.StepSeconds(0.3);
    MainController::ClosePopup(PopupType::Shop);
    // Exactly the length of the shrink, so UnlockUnit has to be up by the frame on which the shop
    // disappears.
    driver_.StepFrames(kAnimFrames);
    EXPECT_EQ(ShownPopups(), Names{"UnlockUnit"});
    // The by-value any_cast throws unless the type matches exactly, so this also checks that a
    // UnitGroupInfo pointer was passed.
    EXPECT_EQ(std::any_cast<UnitGroupInfo*>(PopupManager::popupData), Troop("Archer-3"));
    EXPECT_EQ(Label(name), "Archer");
    EXPECT_EQ(MainController::unitUnlockQueue.size(), 1u);
    EXPECT_EQ(PlusButtons(), "off");

    // With a troop still queued the button shows the next one in the same popup, so there is
    // neither a shrink nor a blocker.
    ASSERT_TRUE(driver_.Tap(close).ok);
    EXPECT_EQ(ShownPopups(), Names{"UnlockUnit"}) << "the second replaces the first at once";
    EXPECT_FALSE(Blocking());
    EXPECT_FLOAT_EQ(ContentScale(PopupType::UnlockUnit), 1.0f);
    EXPECT_EQ(std::any_cast<UnitGroupInfo*>(PopupManager::popupData), Troop("Ninja-2"));
    EXPECT_EQ(Label(name), "Ninja");
    EXPECT_TRUE(MainController::unitUnlockQueue.empty());

    // The queue is empty now, so the same button closes the popup in the ordinary way, shrinking
    // for 0.25 s behind the blocker.
    ASSERT_TRUE(driver_.Tap(close).ok);
    EXPECT_TRUE(Blocking());
    driver_.StepSeconds(0.25);
    EXPECT_EQ(ShownPopups(), Names{});
    EXPECT_EQ(PlusButtons(), "on");
}

}  // namespace
}  // namespace korvane::testing
