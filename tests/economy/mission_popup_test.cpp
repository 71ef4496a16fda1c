/*
 * Drives the missions popup through its buttons and checks the mission rows, the experience bar,
 * the pass rewards and the daily gift. The fixture replaces the shipped missions and rewards with
 * small known lists. Tests set progress in MissionManager's static state, open the popup, tap, and
 * compare the scene with MissionManager and MainModel. The two pages are linked: claiming a
 * mission adds experience, experience raises the pass level, and a reached level makes its free
 * and premium rewards claimable.
 */
#include "economy/popup_mission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/main_model.h"
#include "data/mission_config.h"
#include "data/mission_manager.h"
#include "economy/item_mission.h"
#include "economy/item_mission_reward.h"
#include "economy/item_mission_special.h"
#include "engine/clip_player.h"
#include "engine/date_time.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "fresh_missions.h"
#include "popup_scene.h"

namespace korvane::testing {
namespace {

// The two paths below are built from this one. Within a source file such constants are initialized
// in the order of their definition, so this one has to stay first.
const std::string kMission = "Canvas/Popups/Mission/content";
const std::string kDailyRows = kMission + "/pages/missions/daily/Content";
const std::string kPass = kMission + "/pages/pass/list/Content";

MissionConfig Mission(int id, const char* key, int quantity, int exp) {
    MissionConfig mission;
    mission.id = id;
    // The rows show this name in capitals, so "Do merge" is expected as "DO MERGE".
    mission.name = std::string("Do ") + key;
    mission.key = key;
    mission.quantity = quantity;
    mission.exp = exp;
    return mission;
}

RewardMissionConfig PassReward(const char* text, int quantity = 1) {
    RewardMissionConfig reward;
    // ParseString gives the base type, so only the base part is assigned and the mission-specific
    // quantity is set separately.
    static_cast<RewardConfig&>(reward) = RewardConfig::ParseString(text);
    reward.quantity = quantity;
    return reward;
}

// The first two odds are common and rare, as the picture test below shows.
RewardMissionConfig RandomTroopReward(std::array<float, 4> odds, int quantity) {
    RewardMissionConfig reward;
    reward.randomTroop = RandomTroop(odds, 1);
    reward.quantity = quantity;
    return reward;
}

// The missions popup of the shipped layout over missions and pass rewards of the test's own.
class MissionPopupTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        // The experience values are chosen for the claim test: at 1000 per level and starting from
        // 800, 300 gains one level and 1300 gains two, while 50 stays within a level.
        MainModel::listMissionDailyConfig.listMission = {Mission(1, "merge", 3, 50), Mission(2, "play", 5, 300),
                                                         Mission(3, "spin", 1, 1300)};
        MainModel::listMissionWeeklyConfig.listMission = {Mission(11, "play", 20, 200)};
        // Twenty equal rewards in each list, so a test can use any level from 1 to 20 without
        // caring which reward it holds.
        MainModel::listMissionRewardFreeConfig.listRewardMission.assign(20, PassReward("500-gold"));
        MainModel::listMissionRewardPremiumConfig.listRewardMission.assign(20, PassReward("50-diamond"));
        FreshMissions(false);
        Build();
    }

    void Open() {
        MainController::OpenPopup(PopupType::Mission);
        driver_.StepSeconds(0.5);
    }
    void Reopen() {
        // The wait between closing and opening lets the popup go fully, so the rows are shown
        // afresh from the saved state.
        MainController::ClosePopup(PopupType::Mission);
        driver_.StepSeconds(0.5);
        Open();
    }
    void Tap(const std::string& path) {
        const DriverResult tapped = driver_.Tap(path);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.why;
    }
    void TapTwice(const std::string& path) {
        Tap(path);
        // No frame runs between the two taps, so this also checks that a quick double tap pays
        // once. The result is ignored because a refused tap is expected.
        driver_.Tap(path);  // the second finds the button off or gone
        driver_.StepFrames(1);
    }
    // Lets a congratulation opened by a claim show, then closes it.
    void Settle() {
        driver_.StepSeconds(1.2);
        if (Shown(PopupType::Congratulation)) MainController::ClosePopup(PopupType::Congratulation);
        driver_.StepSeconds(0.5);
    }
    // Tests call this after opening because the popup picks its first page itself and may start on
    // the pass.
    void ShowMissions() {
        Tap(kMission + "/tabs/tab-missions");
        driver_.StepFrames(1);
    }
    // Rows are numbered by position from 1, not by mission id.
    ItemMission& MissionRow(int n) { return *Part<ItemMission>(kDailyRows + "/mission-" + std::to_string(n)); }
    ItemMissionReward& PassRow(int level) { return *Part<ItemMissionReward>(kPass + "/level-" + std::to_string(level)); }
    bool Noti(const std::string& tab) const { return world_.Find(tab + "/noti")->ActiveSelf(); }
    float Bar() const { return Part<Slider>(kMission + "/expBar/progress")->Value(); }
    std::string Sprite(const std::string& path) const {
        const Image* image = Part<Image>(path);
        // A missing image becomes a text with its path, so the failed comparison says which object
        // was wrong.
        return image ? image->sprite : "<no image at " + path + ">";
    }
    bool Pulsing(int level, const char* box) const {
        return Part<ClipPlayer>(kPass + "/level-" + std::to_string(level) + "/" + box)->IsPlaying();
    }
    bool Clickable(const std::string& path) const { return Part<Button>(path)->Clickable(); }
};

TEST_F(MissionPopupTest, MissionRowsShowTheirCountCappedAtTheTargetAndTheirState) {
    // Merge is past its target of 3 and is shown as 3/3. Claims are stored by mission id as text,
    // so "3" marks the spin mission.
    MissionManager::missionDailyStats.Set("merge", 5);
    MissionManager::missionDailyStats.Set("play", 2);
    MissionManager::missionDailyStats.Set("spin", 1);
    MissionManager::missionDailyClaimed = {"3"};
    Open();
    ShowMissions();
    const struct {
        int row;
        const char* description;
        MissionState state;
        bool claimShown, claimOn, tick;
    } cases[] = {
        {1, "DO MERGE (3/3)", MissionState::Completed, true, true, false},
        {2, "DO PLAY (2/5)", MissionState::InProgress, true, false, false},
        {3, "DO SPIN (1/1)", MissionState::Claimed, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const std::string row = kDailyRows + "/mission-" + std::to_string(c.row);
        EXPECT_EQ(Label(row + "/textDescription"), c.description);
        EXPECT_EQ(MissionRow(c.row).State(), c.state);
        EXPECT_EQ(world_.Find(row + "/btnClaim")->ActiveSelf(), c.claimShown);
        EXPECT_EQ(Part<Button>(row + "/btnClaim")->Interactable(), c.claimOn);
        EXPECT_EQ(world_.Find(row + "/iconTick")->ActiveSelf(), c.tick);
    }
    EXPECT_EQ(Label(kDailyRows + "/mission-2/textExp"), "x300");
    // The daily notice is lit by row 1, which is complete but not claimed; the weekly mission
    // needs 20 plays and has nothing to claim.
    EXPECT_TRUE(Noti(kMission + "/pages/missions/tabs/tab-daily"));
    EXPECT_FALSE(Noti(kMission + "/pages/missions/tabs/tab-weekly"));
}

TEST_F(MissionPopupTest, AClaimFillsTheBarOncePerLevelGainedAndLightsThePassNotice) {
    const struct {
        const char* name;
        int row;          // mission claimed
        int level, exp;   // before
        int fills;        // times the bar fills and empties
        int levelAfter;
        float barAfter;
    } cases[] = {
        {"within a level", 1, 2, 100, 0, 2, 0.15f},
        {"one level: 800 + 300", 2, 2, 800, 1, 3, 0.1f},
        {"two levels: 800 + 1300", 3, 2, 800, 2, 4, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share static state, so each one sets level, experience, counts and claims
        // again before opening.
        MissionManager::missionLevel = c.level;
        MissionManager::missionExp = c.exp;
        MissionManager::missionDailyStats.Clear();
        MissionManager::missionDailyStats.Set("merge", 3);
        MissionManager::missionDailyStats.Set("play", 5);
        MissionManager::missionDailyStats.Set("spin", 1);
        MissionManager::missionDailyClaimed.clear();
        // Marks the rewards of levels 1 and 2 as taken in both lists, so the pass notice starts
        // off and can be lit only by a newly gained level.
        MissionManager::missionRewardFreeReceived = MissionManager::missionRewardGoldenReceived = {"1", "2"};
        Open();
        ShowMissions();
        EXPECT_FALSE(Noti(kMission + "/tabs/tab-pass"));
        // The double tap would add the experience twice if a claim could be repeated, which the
        // level check below would reveal.
        TapTwice(kDailyRows + "/mission-" + std::to_string(c.row) + "/btnClaim");
        int fills = 0;
        float previous = Bar();
        for (int frame = 0; frame < 60 * 3; ++frame) {
            driver_.StepFrames(1);
            // One fill is a drop from above 0.9 to below 0.2 between two samples. The final bar
            // values of 0.1 and 0.15 lie under that lower limit, so the last drop is counted too.
            if (previous > 0.9f && Bar() < 0.2f) ++fills;
            previous = Bar();
        }
        EXPECT_EQ(fills, c.fills);
        EXPECT_EQ(MissionManager::missionLevel, c.levelAfter) << "the exp was paid once";
        EXPECT_EQ(Label(kMission + "/expBar/textLevel"), std::to_string(c.levelAfter));
        // 800 + 1300 is 2100: two levels of 1000 and 100 left, a bar of 0.1.
        EXPECT_NEAR(Bar(), c.barAfter, 0.001f);
        EXPECT_EQ(Label(kMission + "/expBar/textExp"), std::to_string(MissionManager::missionExp) + "/1000");
        EXPECT_EQ(Noti(kMission + "/tabs/tab-pass"), c.levelAfter > 2);
        MainController::ClosePopup(PopupType::Mission);
        driver_.StepSeconds(0.5);
    }
}

TEST_F(MissionPopupTest, AClaimedDailyStaysClaimedUntilTheDailyReset) {
    ManualClock clock(DateTime::FromCivil(2026, 12, 23, 12));
    ScopedClock useClock(clock);
    // Saves and reloads under the manual clock, so the later reload one day on is seen as a new
    // day. The mission is done only afterwards, so this reload cannot affect its count.
    MainModel::SaveGame();
    MainModel::LoadGame();
    MissionManager::DoMission("merge", 3);
    Open();
    ShowMissions();
    Tap(kDailyRows + "/mission-1/btnClaim");
    Reopen();
    ShowMissions();
    EXPECT_EQ(MissionRow(1).State(), MissionState::Claimed);
    MainController::ClosePopup(PopupType::Mission);
    driver_.StepSeconds(0.5);
    // The claim is saved before the clock moves, so the next load starts from a profile that still
    // holds it.
    MainModel::SaveGame();
    clock.Advance(86400);
    MainModel::LoadGame();
    MissionManager::DoMission("merge", 1);
    Open();
    ShowMissions();
    EXPECT_EQ(MissionRow(1).State(), MissionState::InProgress);
    // One merge after the reset reads 1/3; without the reset the count would be 4 and show as 3/3.
    EXPECT_EQ(Label(kDailyRows + "/mission-1/textDescription"), "DO MERGE (1/3)");
}

TEST_F(MissionPopupTest, TheFifthLevelLooksImportantUntilReachedThenBothRewardsPulse) {
    // Level 4 with 900 experience needs 100 more. The play mission gives 300, which leads to level
    // 5 with 200 left.
    MissionManager::missionLevel = 4;
    MissionManager::missionExp = 900;
    MissionManager::missionDailyStats.Set("play", 5);
    Open();
    Tap(kMission + "/tabs/tab-pass");
    driver_.StepFrames(1);
    const std::string badge = kPass + "/level-5/level";
    EXPECT_EQ(Sprite(badge), "economy/pass-level-important");
    EXPECT_EQ(Sprite(kPass + "/level-6/level"), "economy/pass-level-normal");
    // The current level counts as passed, so level 4 already has that badge.
    EXPECT_EQ(Sprite(kPass + "/level-4/level"), "economy/pass-level-passed");
    EXPECT_FALSE(Clickable(kPass + "/level-5/free"));
    EXPECT_FALSE(Pulsing(5, "free"));

    // The level is reached while the popup is open.
    ShowMissions();
    Tap(kDailyRows + "/mission-2/btnClaim");
    Tap(kMission + "/tabs/tab-pass");
    driver_.StepFrames(1);
    EXPECT_EQ(Sprite(badge), "economy/pass-level-passed");
    for (const char* box : {"free", "premium"}) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(PassRow(5).IsPass());
        EXPECT_TRUE(Pulsing(5, box));
    }

    // Rows are counted from 0, so 4 is the row of level 5. It is scrolled into view so that the
    // taps can reach it.
    Part<ScrollList>(kMission + "/pages/pass/list")->ScrollToRow(4);
    driver_.StepFrames(1);
    const int gold = MainModel::totalGold, diamonds = MainModel::totalDiamond;
    TapTwice(kPass + "/level-5/free");
    // The congratulation is closed before the premium box is tapped, so the second claim starts
    // from the bare pass page.
    Settle();
    TapTwice(kPass + "/level-5/premium");
    Settle();
    EXPECT_EQ(MainModel::totalGold, gold + 500) << "paid once";
    EXPECT_EQ(MainModel::totalDiamond, diamonds + 50) << "paid once";
    for (const char* box : {"free", "premium"}) {
        SCOPED_TRACE(box);
        EXPECT_FALSE(Pulsing(5, box));
        EXPECT_TRUE(world_.Find(kPass + "/level-5/" + std::string(box) + "/iconReceived")->ActiveSelf());
        EXPECT_FALSE(Clickable(kPass + "/level-5/" + std::string(box)));
    }
    // Reopening shows that the received mark comes from the stored claims and not only from the
    // tap.
    Reopen();
    EXPECT_TRUE(world_.Find(kPass + "/level-5/free/iconReceived")->ActiveSelf()) << "claims are kept";
}

TEST_F(MissionPopupTest, PassRewardsShowTheirPictureAndAmount) {
    auto& free = MainModel::listMissionRewardFreeConfig.listRewardMission;
    auto& premium = MainModel::listMissionRewardPremiumConfig.listRewardMission;
    // Odds for a single rarity give that rarity's card, while 0.6 and 0.4 give the mixed card. The
    // lists are changed before opening, as the rows are filled from them.
    free[0] = RandomTroopReward({1, 0, 0, 0}, 3);
    free[1] = RandomTroopReward({0, 1, 0, 0}, 1);
    free[2] = RandomTroopReward({0.6f, 0.4f, 0, 0}, 2);
    premium.resize(3);  // a shorter premium list: three rows
    Open();
    Tap(kMission + "/tabs/tab-pass");
    driver_.StepFrames(1);
    const struct {
        int level;
        const char* picture;
        const char* amount;
    } cases[] = {{1, "icons/card-common", "x3"}, {2, "icons/card-rare", "x1"}, {3, "economy/card-mixed", "x2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string box = kPass + "/level-" + std::to_string(c.level) + "/free";
        EXPECT_EQ(Sprite(box + "/picture"), c.picture);
        EXPECT_EQ(Label(box + "/textQuantity"), c.amount);
        // A currency reward shows its own amount, 50, although its quantity is 1; a random troop
        // shows its quantity.
        EXPECT_EQ(Label(kPass + "/level-" + std::to_string(c.level) + "/premium/textQuantity"), "x50");
    }
    // The free list still has 20 entries, so the number of rows follows the shorter list.
    EXPECT_EQ(world_.Find(kMission + "/pages/pass/list")->GetComponent<ScrollList>()->Count(), 3);
}

TEST_F(MissionPopupTest, TheVipGiftPaysOnceADay) {
    Open();
    ShowMissions();
    const std::string vip = kMission + "/pages/missions/vip";
    // The gift needs no progress: it is ready to claim on the first opening.
    EXPECT_EQ(Part<ItemMissionSpecial>(vip)->State(), MissionState::Completed);
    const int diamonds = MainModel::totalDiamond;
    TapTwice(vip + "/btnClaim");
    Settle();
    // A second payment from the double tap would make this 400.
    EXPECT_EQ(MainModel::totalDiamond, diamonds + 200);
    EXPECT_TRUE(world_.Find(vip + "/iconTick")->ActiveSelf());
    Reopen();
    ShowMissions();
    EXPECT_EQ(Part<ItemMissionSpecial>(vip)->State(), MissionState::Claimed);
    EXPECT_FALSE(world_.Find(vip + "/btnClaim")->ActiveSelf());
}

TEST_F(MissionPopupTest, ThePopupOpensOnThePageWithSomethingToClaim) {
    Open();
    EXPECT_EQ(Part<PopupMission>(std::string(kPopups) + "/Mission")->ShownPage(), PopupMission::kMissionsPage);
    // Level 1 makes its pass rewards claimable. The daily gift has not been claimed either, so the
    // pass goes first when both pages have something.
    MissionManager::missionLevel = 1;
    Reopen();
    EXPECT_EQ(Part<PopupMission>(std::string(kPopups) + "/Mission")->ShownPage(), PopupMission::kPassPage);
    EXPECT_TRUE(world_.Find(kMission + "/pages/pass")->ActiveSelf());
    EXPECT_FALSE(world_.Find(kMission + "/pages/missions")->ActiveSelf());
    // The tab of the hidden page is dimmed to 110 of 255, about 0.43.
    EXPECT_NEAR(Part<Image>(kMission + "/tabs/tab-missions")->color.Alpha(), 110.0f / 255.0f, 0.01f);
}

}  // namespace
}  // namespace korvane::testing
