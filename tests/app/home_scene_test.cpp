/*
 * Plays the home scene as a player would: a test writes the player's state into the static
 * MainModel, loads the scene, lets simulated time pass, then taps or drags by object path and
 * reads back what is shown and what the model holds. The arrival reads that state to choose
 * buttons, notices, guides and popups, so the model is filled before Arrive or
 * ArriveWithEverythingAnnounced is called. Scene and assertions share these statics, and a test
 * with several cases calls TearDown and SetUp between them so that no case inherits the last one's
 * state. Waits follow the taps because popups and scene changes take time to finish.
 */
#include <gtest/gtest.h>

#include "game_world.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/scene_wiring.h"
#include "army/main_controller.h"
#include "battle/game_play_scene.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/mission_config.h"
#include "data/mission_manager.h"
#include "fresh_missions.h"
#include "data/prefs_extension.h"
#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/test_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "economy/popup_mystery_chest.h"
#include "screens/tutorial.h"
#include "services/memory_analytics_sink.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

constexpr const char* kBar = "HomeScene/Canvas/MainUI";
constexpr const char* kBlackPanel = "HomeScene/Canvas/blackPanel";
constexpr const char* kBack = "HomeScene/Canvas/blackPanel/btn-back";
constexpr const char* kPointingHand = "HomeScene/Canvas/guides/handPlayPointButton";
constexpr const char* kMaskCircle = "HomeScene/Canvas/guides/maskCircle";
constexpr const char* kMergeHand = "HomeScene/Canvas/guides/handPlayMerge";
constexpr const char* kPackHand = "HomeScene/Canvas/tutorial/handPlayBuyPack";
constexpr const char* kPackMask = "HomeScene/Canvas/tutorial/maskUnitPack";
constexpr const char* kUnlockFeature = "HomeScene/Canvas/Popups/UnlockFeature";
constexpr const char* kUnlockFeatureClose = "HomeScene/Canvas/Popups/UnlockFeature/content/btnClose";
constexpr const char* kRecruit = "HomeScene/Canvas/Popups/RecruitCamp";
constexpr const char* kRecruitClose = "HomeScene/Canvas/Popups/RecruitCamp/content/btnClose";
constexpr const char* kPackBuy = "HomeScene/Canvas/Popups/RecruitCamp/content/packs/packCommon/btnBuy";
constexpr const char* kRecruitNo = "HomeScene/Canvas/Popups/RecruitCamp/content/RecruitResult/uiBottom/btnNo";
constexpr const char* kUnlockUnitClose = "HomeScene/Canvas/Popups/UnlockUnit/content/btnClose";
constexpr const char* kBarrack = "HomeScene/Canvas/Popups/Barrack";
constexpr const char* kBarrackClose = "HomeScene/Canvas/Popups/Barrack/content/btnClose";
constexpr const char* kDeploy = "HomeScene/Canvas/Popups/Barrack/content/btnDeploy";
// Stands under its own root, outside the home canvas, so hiding the bar does not hide it; the
// merge guide has to be checked for both.
constexpr const char* kGoldBox = "MoneyManager/boxGold";

// The children of the bar that the tests look at. ShownButtons and the check for locked buttons
// walk this list, so a bar button that is not named here goes unchecked.
const std::vector<std::string> kButtons = {"btnSetting", "btnBarrack", "btnLevelInfo", "btnCamp",
                                           "btnShop",    "btnSpin",    "btnDailyReward", "btnMission"};

std::string BarButton(const std::string& name) { return std::string(kBar) + "/" + name; }
std::string Notice(const std::string& name) { return BarButton(name) + "/icon-notice"; }
// The index is the one campData uses: a drag from Slot(6) to Slot(0) shows up in CampEntry(6) and
// CampEntry(0).
std::string Slot(int index) { return "HomeScene/Canvas/camp/slot-" + std::to_string(index); }

// The shipped home scene over a fresh in-memory profile, with the analytics kept in memory.
class HomeSceneTest : public testing::GameWorld {
protected:
    // The content is read from the build folder, so it has to be built before these tests can load
    // a scene.
    HomeSceneTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    // The base goes first, then the two statics get their values for a plain arrival: no battle
    // just fought and no chest due. Tests call this by hand as well, so whatever a case wants
    // different must be written after it.
    void SetUp() override {
        GameWorld::SetUp();
        GamePlayScene::battleResult = BattleResult::None;
        // A mystery chest was closed earlier in this run: the first return home offers none.
        PopupMysteryChest::isShowFirstTime = false;
    }

    // Opens the home scene at that level and waits for its transition to uncover it.
    void Arrive(int level) {
        // The level has to be in place before the load, because the arrival picks the guide, the
        // announcement and the buttons from it.
        MainModel::level = level;
        world_.LoadScene(std::string(GameConstant::SCENE_HOME));
        world_.ApplyPendingChanges();
        driver_.StepSeconds(2.0);
    }
    // With every feature marked as announced, no unlock popup covers the bar and no hand locks it,
    // so a test can look at buttons and notices directly. The merge guide of level 1 is not held
    // back by this mark.
    void ArriveWithEverythingAnnounced(int level) {
        MainModel::featureUnlockId = kAllFeaturesAnnounced;
        Arrive(level);
    }
    // Merges the guide's SwordMen and closes the announcement of the level-2 SwordMan.
    void PassMergeGuide() {
        // A new camp has a SwordMan-1 in both slots. The merged troop stays in the slot dropped
        // on: slot 0 becomes SwordMan-2 and slot 6 is left empty.
        const DriverResult dragged = driver_.Drag(Slot(6), Slot(0));
        ASSERT_TRUE(dragged.ok) << dragged.why;
        // The announcement needs this second to open before its close button can be tapped.
        driver_.StepSeconds(1.0);
        TapAndSettle(kUnlockUnitClose);
    }
    // Taps and lets the popups that open or close finish moving.
    void TapAndSettle(const std::string& path) {
        // A failed ASSERT leaves only this helper, not the test that called it; the path in the
        // message tells which tap of a longer sequence went wrong.
        const DriverResult tapped = driver_.Tap(path);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.why;
        driver_.StepSeconds(1.0);
    }

    // Reads the object's own flag and leaves its parents out of it. A path that finds nothing
    // counts as not active.
    bool ActiveSelf(const std::string& path) const {
        const GameObject* object = world_.Find(path);
        return object && object->ActiveSelf();
    }
    // False in three cases: no such object, no Button on it, or a button that is locked.
    bool Interactable(const std::string& path) const {
        const GameObject* object = world_.Find(path);
        const auto* button = object ? object->GetComponent<korvane::Button>() : nullptr;
        return button && button->Interactable();
    }
    // A missing object gets a place far off any screen, so it cannot match a real position by
    // accident.
    Vec2 AnchoredPosition(const std::string& path) const {
        const GameObject* object = world_.Find(path);
        const auto* layout = object ? object->GetComponent<RectTransform>() : nullptr;
        return layout ? layout->anchoredPosition : Vec2{-1e6f, -1e6f};
    }
    // The pointing hand stands beside the button, wholly on the screen, facing it.
    void ExpectHandBeside(const std::string& button) const {
        SCOPED_TRACE(button);
        // The path must name an existing object with a RectTransform, as both are used without a
        // test for null.
        const auto& layout = *world_.Find(button)->GetComponent<RectTransform>();
        // The expected offset comes from the same function the tutorial offers, so the equality
        // below shows that the scene uses it, while the two bounds judge the offset itself.
        const Tutorial::HandPlacement beside = Tutorial::HandBeside(layout);
        const Vec2 hand = AnchoredPosition(kPointingHand);
        EXPECT_EQ(hand, layout.anchoredPosition + beside.offset);
        // Positions count from the middle of a 1920x1080 canvas. With 75 units on each side of its
        // centre, the hand may stand at most at x = 885 (885 + 75 = 960) and y = 465 (465 + 75 =
        // 540).
        constexpr float kHalfHand = 75.0f;
        EXPECT_LE(std::abs(hand.x) + kHalfHand, 960.0f);
        EXPECT_LE(std::abs(hand.y) + kHalfHand, 540.0f);
        // Mirroring is a negative x scale on the picture child, so the sign is compared and the
        // size of the scale is left free.
        EXPECT_EQ(world_.Find(std::string(kPointingHand) + "/picture")->transform.localScale.x < 0.0f, beside.mirrored);
    }
    // Returns a set, so the comparisons do not depend on the order of the bar.
    std::set<std::string> ShownButtons() const {
        std::set<std::string> shown;
        for (const std::string& name : kButtons)
            if (ActiveSelf(BarButton(name))) shown.insert(name);
        return shown;
    }
    std::string Label(const std::string& path) const { return driver_.ReadText(path).value_or("<none>"); }
    // An empty slot gives "", a taken one its name and level such as "Archer-1". An index beyond
    // campData throws from at().
    std::string CampEntry(int index) const {
        const UnitGroupInfo* troop = MainModel::campData.at(static_cast<std::size_t>(index));
        return troop ? troop->ToString() : "";
    }
};

TEST_F(HomeSceneTest, AtLevelTwoTheCampIsAnnouncedPointedAtAndItsFirstPackMustBeBought) {
    // Enough for one common pack at 2000, which leaves the 500 checked after the purchase.
    MainModel::totalGold = 2500;
    // Plain Arrive keeps the fresh profile's announcement mark, so the camp is still due to be
    // announced.
    Arrive(2);
    EXPECT_EQ(Label("HomeScene/Canvas/textLevel"), "LV. 2");
    EXPECT_TRUE(ActiveSelf(BarButton("btnCamp")));
    ASSERT_TRUE(Active(kUnlockFeature));
    EXPECT_EQ(Label(std::string(kUnlockFeature) + "/content/featureName"), "Camp");
    EXPECT_FALSE(Tutorial::isOn) << "the hand waits for the announcement to close";

    TapAndSettle(kUnlockFeatureClose);
    EXPECT_FALSE(Active(kUnlockFeature));
    ASSERT_TRUE(Tutorial::isOn);
    EXPECT_TRUE(Active(kPointingHand));
    EXPECT_TRUE(Active(kMaskCircle));
    const Vec2 camp = AnchoredPosition(BarButton("btnCamp"));
    ExpectHandBeside(BarButton("btnCamp"));
    // The ring lies exactly on the button, while the hand stands beside it.
    EXPECT_EQ(AnchoredPosition(std::string(kMaskCircle) + "/ring"), camp);
    // The guide locks the bar button by button; the camp button alone stays open.
    for (const std::string& name : kButtons)
        EXPECT_EQ(Interactable(BarButton(name)), name == "btnCamp") << name;

    // Nothing but the camp button answers.
    EXPECT_FALSE(driver_.Drag(Slot(6), Slot(0)).ok) << "the grid takes no touches";
    EXPECT_EQ(CampEntry(0), "SwordMan-1");
    EXPECT_EQ(CampEntry(6), "SwordMan-1");
    // The results are dropped on purpose: whether the tap lands on a locked button does not
    // matter, only that nothing follows from it. Three seconds are enough for a started level to
    // change the scene, as the level 1 test shows.
    static_cast<void>(driver_.Tap(BarButton("btnLevelInfo")));
    static_cast<void>(driver_.Tap(BarButton("btnSetting")));
    driver_.StepSeconds(3.0);
    EXPECT_EQ(world_.ActiveSceneName(), GameConstant::SCENE_HOME);
    EXPECT_FALSE(Sent("LEVEL_START"));
    EXPECT_TRUE(Tutorial::isOn);

    // The camp button opens the recruit popup with the first-pack guide and ends the pointing.
    TapAndSettle(BarButton("btnCamp"));
    ASSERT_TRUE(Active(kRecruit));
    EXPECT_FALSE(Active(kPointingHand));
    EXPECT_FALSE(Active(kMaskCircle));
    EXPECT_TRUE(Interactable(BarButton("btnSetting"))) << "the bar works again";
    EXPECT_FALSE(ActiveSelf(Notice("btnCamp")));
    EXPECT_TRUE(Active(kPackHand));
    EXPECT_TRUE(Active(kPackMask));
    // The locked close button is what keeps the player in the popup. The tap below checks the
    // effect as well as the flag.
    EXPECT_FALSE(Interactable(kRecruitClose));
    static_cast<void>(driver_.Tap(kRecruitClose));
    driver_.StepSeconds(1.0);
    EXPECT_TRUE(Active(kRecruit)) << "no way out before the first pack";

    TapAndSettle(kPackBuy);
    EXPECT_FALSE(Active(kPackHand));
    EXPECT_FALSE(Active(kPackMask));
    EXPECT_TRUE(Interactable(kRecruitClose));
    EXPECT_EQ(MainModel::totalGold, 500);
    // A new camp has its SwordMen in slots 0, 6 and 10, so slot 1 is the first free one.
    EXPECT_EQ(CampEntry(1), "Archer-1") << "the first pack's troop takes the first free slot";
    EXPECT_FALSE(MainModel::isFirstTimeOpenUnitPack);
    // The recruit result needs this time before its "no" button is used. That button leaves the
    // result, and only then is the popup itself closed.
    driver_.StepSeconds(3.0);
    TapAndSettle(kRecruitNo);
    TapAndSettle(kRecruitClose);
    EXPECT_FALSE(Active(kRecruit));
}

// Follows level 1 from the merge guide to the start of the battle. The guide hides the bar and the
// gold box, takes only its own pair of slots, and hands over to the pointing hand without turning
// the tutorial off in between.
TEST_F(HomeSceneTest, AtLevelOneTheMergeGuideEndsWithTheFirstMergeAndPointsAtPlay) {
    Arrive(1);
    EXPECT_TRUE(Tutorial::isOn);
    EXPECT_TRUE(Active(kBlackPanel));
    EXPECT_EQ(Label(std::string(kBlackPanel) + "/label"), GameConstant::INSTRUCTION_MERGE);
    // Deploy mode uses the same black panel with a back button; the merge guide offers no way
    // back.
    EXPECT_FALSE(Active(kBack));
    EXPECT_FALSE(Active(kBar));
    EXPECT_FALSE(Active(kGoldBox));
    EXPECT_TRUE(Active(kMergeHand));

    // Slot 1 is not one of the guide's: the troop goes back.
    EXPECT_TRUE(driver_.Drag(Slot(0), Slot(1)).ok);
    driver_.StepSeconds(0.5);
    EXPECT_EQ(CampEntry(0), "SwordMan-1");
    EXPECT_EQ(CampEntry(1), "");
    const GameObject* troop = world_.Find(Slot(0) + "/unit");
    ASSERT_NE(troop, nullptr);
    // One child means the dragged troop was put back and neither lost nor doubled.
    EXPECT_EQ(troop->Children().size(), 1u) << "the troop stands in its own slot again";
    EXPECT_TRUE(Active(kBlackPanel));

    PassMergeGuide();
    EXPECT_EQ(CampEntry(0), "SwordMan-2");
    EXPECT_EQ(CampEntry(6), "");
    EXPECT_FALSE(Active(kBlackPanel));
    EXPECT_FALSE(Active(kMergeHand));
    EXPECT_TRUE(Active(kBar));
    EXPECT_TRUE(Active(kGoldBox));
    EXPECT_EQ(ShownButtons(), (std::set<std::string>{"btnSetting", "btnLevelInfo"}));
    ASSERT_TRUE(Tutorial::isOn) << "now pointing at play";
    EXPECT_TRUE(Active(kPointingHand));
    ExpectHandBeside(BarButton("btnLevelInfo"));
    EXPECT_FALSE(Interactable(BarButton("btnSetting")));

    // A bare tap without the settling second, because the guide and the analytics are checked at
    // the moment of the tap, before the scene changes.
    ASSERT_TRUE(driver_.Tap(BarButton("btnLevelInfo")).ok);
    EXPECT_FALSE(Tutorial::isOn);
    EXPECT_FALSE(Active(kPointingHand));
    EXPECT_TRUE(Sent("LEVEL_START_1"));
    ASSERT_TRUE(Sent("LEVEL_START"));
    // The parameters are read from the newest send, so an event with other parameters sent after
    // the level start would fail this line.
    EXPECT_EQ(analytics_.Sends().back().params, (AnalyticsParams{{"game_level", std::int64_t{1}}}));
    driver_.StepSeconds(3.0);
    EXPECT_EQ(world_.ActiveSceneName(), GameConstant::SCENE_GAME);
}

TEST_F(HomeSceneTest, FeatureButtonsShowOnceTheirFeatureIsUnlocked) {
    const std::set<std::string> always = {"btnSetting", "btnLevelInfo"};
    struct Case {
        int level;
        // The barrack follows its own flag and not the level: level 2 is tried both ways, and
        // level 3 without the flag still lacks the button.
        bool barrackUnlocked;
        std::set<std::string> added;
    };
    // The level buttons add up from row to row: camp from 2, shop from 3, daily reward from 4,
    // spin from 6 and mission by 11.
    const Case cases[] = {
        {1, false, {}},
        {2, false, {"btnCamp"}},
        {2, true, {"btnCamp", "btnBarrack"}},
        {3, false, {"btnCamp", "btnShop"}},
        {4, false, {"btnCamp", "btnShop", "btnDailyReward"}},
        {6, false, {"btnCamp", "btnShop", "btnDailyReward", "btnSpin"}},
        {11, true, {"btnCamp", "btnShop", "btnDailyReward", "btnSpin", "btnMission", "btnBarrack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.barrackUnlocked ? ", barrack unlocked" : ""));
        // Starting with TearDown closes the profile that gtest's own SetUp or the last case
        // opened. Ending with SetUp leaves one open for gtest's final TearDown, so the calls stay
        // paired.
        TearDown();
        SetUp();
        MainModel::isUnlockBarrack = c.barrackUnlocked;
        ArriveWithEverythingAnnounced(c.level);
        // On level 1 the merge guide still stands between the arrival and the bar, so it is played
        // through before the buttons are read.
        if (c.level == GameConstant::LEVEL_TUTORIAL_MERGE) PassMergeGuide();
        std::set<std::string> expected = always;
        expected.insert(c.added.begin(), c.added.end());
        EXPECT_EQ(ShownButtons(), expected);
    }
}

TEST_F(HomeSceneTest, ArrivingOnAnUnlockLevelAnnouncesItsFeatureAndPointsAtItsButton) {
    struct Case {
        int level;
        // How far the announcements have come. The arrival announces the next one: 1 on level 3
        // gives Shop, 2 on level 4 gives DailyReward.
        int announcedBefore;
        const char* feature;
        const char* button;  // none: the missions are announced without a hand
    };
    const Case cases[] = {
        {3, 1, "Shop", "btnShop"},
        {4, 2, "DailyReward", "btnDailyReward"},
        {6, 3, "Spin", "btnSpin"},
        {11, 4, "Mission", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        TearDown();
        SetUp();
        MainModel::featureUnlockId = c.announcedBefore;
        Arrive(c.level);
        ASSERT_TRUE(Active(kUnlockFeature));
        EXPECT_EQ(Label(std::string(kUnlockFeature) + "/content/featureName"), c.feature);
        TapAndSettle(kUnlockFeatureClose);
        EXPECT_FALSE(Active(kUnlockFeature));
        // Closing the announcement starts the pointing for a feature with a button here. For the
        // missions it must leave the tutorial off and the hand hidden.
        EXPECT_EQ(Tutorial::isOn, c.button != nullptr);
        EXPECT_EQ(Active(kPointingHand), c.button != nullptr);
        if (!c.button) continue;
        ExpectHandBeside(BarButton(c.button));
        TapAndSettle(BarButton(c.button));
        EXPECT_FALSE(Tutorial::isOn);
        EXPECT_FALSE(Active(kPointingHand));
    }
}

TEST_F(HomeSceneTest, AFullCampSendsThePackToTheBarrackWhichIsAnnouncedAndPointedAt) {
    // Without this the first-pack guide would take hold of the recruit popup.
    MainModel::isFirstTimeOpenUnitPack = false;
    MainModel::totalGold = 5000;
    // Nine troops, no two alike, one for each active slot. An active slot beyond the ninth would
    // read past this array, so the two must grow together.
    const char* troops[] = {"SwordMan-1", "SwordMan-2", "SwordMan-3", "Archer-2", "Archer-3",
                            "Archer-4",   "Viking-1",   "Viking-2",   "Viking-3"};
    // Clears the SwordMen of the new camp first; slots that are not active stay null.
    MainModel::campData.assign(15, nullptr);
    int next = 0;
    for (int slot = 0; slot < 15; ++slot)
        if (MainModel::IsActiveSlot(slot))
            MainModel::campData[static_cast<std::size_t>(slot)] = MainModel::unitSystem.TryFind(troops[next++]);
    ArriveWithEverythingAnnounced(2);
    EXPECT_FALSE(ActiveSelf(BarButton("btnBarrack")));

    TapAndSettle(BarButton("btnCamp"));
    TapAndSettle(kPackBuy);
    ASSERT_EQ(MainModel::barrackData.size(), 1u) << "no free slot";
    // The barrack is announced although all features were marked as announced on arrival, so this
    // announcement comes from the pack finding no room and not from that mark.
    ASSERT_TRUE(Active(kUnlockFeature));
    EXPECT_EQ(Label(std::string(kUnlockFeature) + "/content/featureName"), "Barrack");
    EXPECT_TRUE(ActiveSelf(BarButton("btnBarrack")));
    TapAndSettle(kUnlockFeatureClose);
    EXPECT_FALSE(Active(kPointingHand)) << "the guide waits while the recruit popup shows";
    EXPECT_FALSE(Active(kMaskCircle));

    driver_.StepSeconds(3.0);
    TapAndSettle(kRecruitNo);
    TapAndSettle(kRecruitClose);
    // The rolled troop may be a level new to the player, announced once the popup closes.
    if (Active("HomeScene/Canvas/Popups/UnlockUnit")) TapAndSettle(kUnlockUnitClose);
    // The guide asked for by the closed announcement was kept waiting, and starts only after the
    // last popup is gone.
    ASSERT_TRUE(Tutorial::isOn) << "every popup closed: the guide points";
    ExpectHandBeside(BarButton("btnBarrack"));
    TapAndSettle(BarButton("btnBarrack"));
    EXPECT_TRUE(Active(kBarrack));
    EXPECT_FALSE(Tutorial::isOn);
    EXPECT_FALSE(Active(kPointingHand));
}

TEST_F(HomeSceneTest, TheCampNoticeShowsFromTheCommonPacksPrice) {
    // One gold below the price and the price itself, to pin the comparison as "at least". The pair
    // tests the edge only while the common pack costs 2000.
    for (const int gold : {1999, 2000}) {
        SCOPED_TRACE(gold);
        TearDown();
        SetUp();
        MainModel::totalGold = gold;
        ArriveWithEverythingAnnounced(2);
        EXPECT_EQ(ActiveSelf(Notice("btnCamp")), gold >= GameConstant::PRICE_UNIT_PACK_COMMON);
    }
    TearDown();
    SetUp();
    MainModel::totalGold = 1999;
    ArriveWithEverythingAnnounced(2);
    // The gold arrives while the scene is open: 1999 + 1 = 2000. No frame is stepped before the
    // check, so the notice has to change within the call.
    MainController::OpenMoneyTreasure(1, true);
    EXPECT_TRUE(ActiveSelf(Notice("btnCamp"))) << "one more gold is enough";
}

TEST_F(HomeSceneTest, TheBarrackNoticeMarksAMergeAndHidesWhenTheBarrackOpens) {
    struct Case {
        const char* waiting;
        bool notice;
    };
    // The new player's camp holds level-1 SwordMen.
    for (const Case& c : {Case{"Archer-3", false}, Case{"SwordMan-1", true}}) {
        SCOPED_TRACE(c.waiting);
        TearDown();
        SetUp();
        // A player who has the barrack and has opened it before, so the waiting troop is the only
        // difference between the cases: Archer-3 has no partner in the camp, SwordMan-1 has one.
        MainModel::isUnlockBarrack = true;
        MainModel::isFirstTimeOpenBarrack = false;
        MainModel::barrackData = {MainModel::unitSystem.TryFind(c.waiting)};
        ArriveWithEverythingAnnounced(2);
        EXPECT_EQ(ActiveSelf(Notice("btnBarrack")), c.notice);
    }
    TapAndSettle(BarButton("btnBarrack"));
    EXPECT_TRUE(Active(kBarrack));
    EXPECT_FALSE(ActiveSelf(Notice("btnBarrack")));
}

TEST_F(HomeSceneTest, TheDailyRewardNoticeShowsUntilTodaysRewardIsClaimed) {
    for (const bool checkedIn : {false, true}) {
        SCOPED_TRACE(checkedIn ? "claimed" : "not claimed");
        TearDown();
        SetUp();
        MainModel::checkedIn = checkedIn;
        // Level 4 is the lowest level in these tests at which the daily reward button is expected.
        ArriveWithEverythingAnnounced(4);
        EXPECT_EQ(ActiveSelf(Notice("btnDailyReward")), !checkedIn);
    }
}

// What opens on arrival after each kind of visit, in drawing order (the last on top).
TEST_F(HomeSceneTest, ArrivalOffersFollowTheArrivalRuleWithTheTreasureOnTop) {
    const struct {
        const char* name;
        bool firstReturnOfRun;
        BattleResult result;
        // Level numbers as text. Every case arrives on level 8, so a win means level 7 was just
        // beaten and a loss means level 8 was just lost: "7" matches after a win, "6" does not,
        // and "8" matches after a loss.
        std::vector<std::string> winLevels, loseLevels;
        // The chest opens when loseStreak reaches streakToShow: 3 of 3 opens it, 2 of 3 does not.
        // With both at 0, as in the case of level "6", nothing opens.
        int streakToShow, loseStreak;
        int keys;
        std::vector<std::string> opened;
        // Only a chest given for the streak itself sets the count back to 0. A chest for a listed
        // level keeps the 1, and a streak that is still too short keeps its 2.
        int loseStreakAfter;
    } cases[] = {
        {"first return of the run", true, BattleResult::None, {}, {}, 0, 0, 0, {"MysteryChest"}, 0},
        {"a won level of the list", false, BattleResult::Win, {"7"}, {}, 0, 0, 0, {"MysteryChest"}, 0},
        {"a won level not in the list", false, BattleResult::Win, {"6"}, {}, 0, 0, 0, {}, 0},
        {"a lost level of the list", false, BattleResult::Lose, {}, {"8"}, 0, 1, 0, {"MysteryChest"}, 1},
        {"the lose streak reached", false, BattleResult::Lose, {}, {}, 3, 3, 0, {"MysteryChest"}, 0},
        {"short of the lose streak", false, BattleResult::Lose, {}, {}, 3, 2, 0, {}, 2},
        {"three keys", false, BattleResult::Win, {}, {}, 0, 0, 3, {"Treasure"}, 0},
        {"three keys and a chest", true, BattleResult::None, {}, {}, 0, 0, 3, {"MysteryChest", "Treasure"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last visit's popups go first: a treasure left open drops its keys as it goes.
        world_.LoadScene("Gallery");
        world_.ApplyPendingChanges();
        TearDown();
        SetUp();
        // Written after SetUp, which sets this flag and the battle result to its own defaults.
        PopupMysteryChest::isShowFirstTime = c.firstReturnOfRun;
        MainModel::isFirstTimeOpenGame = false;
        GamePlayScene::battleResult = c.result;
        MainModel::remoteConfigValue.winLevelsShowMysteryChest = c.winLevels;
        MainModel::remoteConfigValue.loseLevelsShowMysteryChest = c.loseLevels;
        MainModel::remoteConfigValue.countConsecutiveLoseLevelsShowMysteryChest = c.streakToShow;
        MainModel::nConsecutiveLoseTime = c.loseStreak;
        MainModel::keyCount = c.keys;
        ArriveWithEverythingAnnounced(8);
        // Gathers the open popups in child order, which is drawing order, so the comparison also
        // checks that the treasure lies over the chest. The input blocker is a child too but no
        // popup, so it is left out.
        std::vector<std::string> opened;
        for (const auto& popup : world_.Find("HomeScene/Canvas/Popups")->Children())
            if (popup->ActiveSelf() && popup->Name() != "blockInput") opened.push_back(popup->Name());
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(MainModel::nConsecutiveLoseTime, c.loseStreakAfter);
    }
}

// The mission notice comes back while something is left to claim and goes once nothing is.
TEST_F(HomeSceneTest, TheMissionNoticeFollowsTheClaims) {
    testing::FreshMissions(true);  // the VIP gift would count as something to claim
    // Cuts the missions down to a single daily one and no weekly ones, so that one claim is all
    // there is. The reference below points into this list, which must not change size while it is
    // in use.
    MainModel::listMissionDailyConfig.listMission.resize(1);
    MissionConfig& mission = MainModel::listMissionDailyConfig.listMission[0];
    mission.quantity = 1;
    mission.exp = 10;
    MainModel::listMissionWeeklyConfig.listMission.clear();
    // One step fills the quantity of 1, so the mission is complete and unclaimed before the scene
    // opens.
    MissionManager::DoMission(mission.key, 1);
    ArriveWithEverythingAnnounced(12);
    EXPECT_TRUE(ActiveSelf(Notice("btnMission")));
    MainController::ClaimMissionReward(mission);
    // The notice is read one frame after the claim, not straight after the call.
    driver_.StepFrames(1);
    EXPECT_FALSE(ActiveSelf(Notice("btnMission"))) << "nothing is left to claim";
}

class HomeDeployTest : public HomeSceneTest {
protected:
    // The barrack opened on one waiting Archer-2, selected and sent to deploy.
    void StartDeploying() {
        MainModel::isUnlockBarrack = true;
        MainModel::isFirstTimeOpenBarrack = false;
        MainModel::barrackData = {MainModel::unitSystem.TryFind("Archer-2")};
        ArriveWithEverythingAnnounced(2);
        TapAndSettle(BarButton("btnBarrack"));
        ASSERT_TRUE(Active(kBarrack));
        // Looked up by name alone, since the card's place inside the popup is of no interest here;
        // its own path is then used for the tap. The card goes before the deploy button, which
        // works on the selected troop.
        const GameObject* card = driver_.Find("card-0");
        ASSERT_NE(card, nullptr);
        TapAndSettle(card->Path());
        TapAndSettle(kDeploy);
    }
};

TEST_F(HomeDeployTest, DeployingShowsTheInstructionAndATouchedSlotTakesTheTroop) {
    StartDeploying();
    EXPECT_TRUE(Active(kBlackPanel));
    EXPECT_EQ(Label(std::string(kBlackPanel) + "/label"), GameConstant::INSTRUCTION_DEPLOY);
    // Tells this use of the black panel from the merge guide, which hides the button.
    EXPECT_TRUE(Active(kBack));
    EXPECT_FALSE(Active(kBar));
    EXPECT_FALSE(Active(kBarrack));

    TapAndSettle(Slot(1));
    EXPECT_EQ(CampEntry(1), "Archer-2");
    EXPECT_TRUE(MainModel::barrackData.empty());
    EXPECT_FALSE(Active(kBlackPanel));
    EXPECT_TRUE(Active(kBar));
    EXPECT_TRUE(Active(kBarrack)) << "the barrack comes back with the troop gone";
    // The barrack came back over the camp and is closed first, so the next tap is meant for the
    // slot itself.
    TapAndSettle(kBarrackClose);
    TapAndSettle(Slot(2));
    EXPECT_EQ(CampEntry(2), "") << "the camp is out of deploy mode";
}

TEST_F(HomeDeployTest, TheBackButtonCancelsTheDeploy) {
    StartDeploying();
    TapAndSettle(kBack);
    EXPECT_FALSE(Active(kBlackPanel));
    EXPECT_TRUE(Active(kBar));
    EXPECT_TRUE(Active(kBarrack));
    // Cancelling must neither lose the troop nor copy it: it is still waiting in the barrack and
    // the free slot is still empty.
    ASSERT_EQ(MainModel::barrackData.size(), 1u);
    EXPECT_EQ(MainModel::barrackData[0]->ToString(), "Archer-2");
    EXPECT_EQ(CampEntry(1), "");
}

TEST_F(HomeSceneTest, PausingResumingAndLeavingTheSceneSaveTheProfile) {
    ArriveWithEverythingAnnounced(2);
    const std::string gold(GameConstant::PLAYER_PREF_USER_COIN);
    // Each step uses an amount of its own, so a value left in the store by the step before cannot
    // pass for a new save.
    MainModel::totalGold = 4321;
    world_.onApplicationPause.Raise(true);
    EXPECT_EQ(store_.GetInt(gold), 4321);
    MainModel::totalGold = 5432;
    world_.onApplicationPause.Raise(false);
    EXPECT_EQ(store_.GetInt(gold), 5432);

    MainModel::totalGold = 6543;
    // Changes the camp in the model alone; leaving the scene has to write it out together with the
    // gold and the level.
    MainModel::campData[1] = MainModel::unitSystem.TryFind("Archer-4");
    world_.LoadScene(std::string(GameConstant::SCENE_GAME));
    world_.ApplyPendingChanges();
    EXPECT_EQ(store_.GetInt(gold), 6543);
    EXPECT_EQ(store_.GetInt(GameConstant::PLAYER_PREF_MAP_LEVEL), 2);
    // Fifteen entries parted by commas, with nothing between them for a free slot: SwordMen at 0,
    // 6 and 10, and the new Archer-4 at 1.
    EXPECT_EQ(store_.GetString(GameConstant::PLAYER_PREF_CAMP), "SwordMan-1,Archer-4,,,,,SwordMan-1,,,,SwordMan-1,,,,");
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// The back key (Esc) works the top popup's close control as a tap would, and does
// nothing while a guide holds the popup.
TEST_F(HomeSceneTest, TheBackKeyClosesTheTopPopupUnlessAGuideHoldsIt) {
    MainModel::totalGold = 5000;
    Arrive(2);
    ASSERT_TRUE(Active(kUnlockFeature));
    world_.onBackKey.Raise();
    driver_.StepSeconds(1.0);
    EXPECT_FALSE(Active(kUnlockFeature));
    // The key has to run the whole close action. Merely hiding the popup would leave the camp
    // guide unstarted.
    EXPECT_TRUE(Active(kPointingHand)) << "closing the announcement as its button does";

    TapAndSettle(BarButton("btnCamp"));
    ASSERT_TRUE(Active(kRecruit));
    world_.onBackKey.Raise();
    driver_.StepSeconds(1.0);
    EXPECT_TRUE(Active(kRecruit)) << "the first-pack guide holds the recruit popup";
    // The purchase ends the guide, which frees the close button and with it the key.
    TapAndSettle(kPackBuy);
    driver_.StepSeconds(3.0);
    // Leaves the recruit result first, so that the key meets the popup with its own close button
    // in charge.
    TapAndSettle(kRecruitNo);
    world_.onBackKey.Raise();
    driver_.StepSeconds(1.0);
    EXPECT_FALSE(Active(kRecruit));
}

}  // namespace
}  // namespace korvane
