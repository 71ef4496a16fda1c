/*
 * Drives the daily reward popup through its real buttons and checks what the seven tiles show and
 * pay. A test opens the popup, claims, closes and then moves to another day by advancing the
 * manual clock and reloading the profile. The results are read from two places, the scene objects
 * and MainModel's totals, so that the display and the payment are checked against each other.
 */
#include "economy/popup_daily_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/main_model.h"
#include "economy/item_daily_reward.h"
#include "engine/date_time.h"
#include "popup_scene.h"

namespace korvane::testing {
namespace {

using State = DailyRewardState;
constexpr const char* kDaily = "Canvas/Popups/DailyReward";

// The daily reward popup of the shipped content, days turned by a manual clock: each
// "visit" saves the profile and loads it again at the clock's time, as a restart would.
class DailyRewardTest : public PopupScene {
protected:
    // The scene is built before the first visit. The clock members already exist at this point, so
    // that visit loads the profile at the manual clock's date.
    void SetUp() override {
        PopupScene::SetUp();
        Build();
        Visit();
    }

    void Visit() {
        MainModel::SaveGame();
        MainModel::LoadGame();
    }
    void NextDays(int days) {
        // The clock moves before the reload, because a new day is noticed when the profile is
        // loaded.
        clock_.Advance(days * 86400.0);
        Visit();
    }
    void Open() {
        MainController::OpenPopup(PopupType::DailyReward);
        // Gives the popup time to finish opening before a test reads or taps it.
        driver_.StepSeconds(0.5);
    }
    // A first troop of its class is announced once the popup closes.
    void Close() {
        // An ASSERT in a helper leaves only the helper; the calling test records the failure and
        // goes on.
        ASSERT_TRUE(driver_.Tap(std::string(kDaily) + "/content/btnClose").ok);
        driver_.StepSeconds(0.5);
        if (Shown(PopupType::UnlockUnit)) MainController::ClosePopup(PopupType::UnlockUnit);
        driver_.StepSeconds(0.5);
    }
    void Claim() {
        const DriverResult tapped = driver_.Tap(std::string(kDaily) + "/content/btnClaim");
        ASSERT_TRUE(tapped.ok) << tapped.why;
        // Waits for the congratulation to appear before closing it, so that it does not stay open
        // over the next step.
        driver_.StepSeconds(1.5);
        MainController::ClosePopup(PopupType::Congratulation);
        driver_.StepSeconds(0.5);
    }
    // Collects the state of each tile from day 1 up, so index 0 is day 1.
    std::vector<State> States() const {
        std::vector<State> states;
        for (int day = 1; day <= PopupDailyReward::kDays; ++day)
            states.push_back(Part<ItemDailyReward>(std::string(kDaily) + "/content/days/day-" + std::to_string(day))->state);
        return states;
    }
    // The marks drawn on a tile: outline, clock, check.
    std::string Marks(int day) const {
        const std::string tile = std::string(kDaily) + "/content/days/day-" + std::to_string(day);
        std::string marks;
        // The names are joined in this fixed order, so a tile with two marks would give
        // "outlineiconNext" and fail a check for either one alone.
        for (const char* mark : {"outline", "iconNext", "iconPass"})
            if (world_.Find(tile + "/" + mark)->ActiveSelf()) marks += mark;
        return marks;
    }
    bool ClaimOn() const { return Part<Button>(std::string(kDaily) + "/content/btnClaim")->Interactable(); }

    // A Wednesday at noon, so that a week's end is far.
    ManualClock clock_{DateTime::FromCivil(2026, 12, 23, 12)};
    // Refers to clock_ and so is declared after it; it is destroyed first.
    ScopedClock useClock_{clock_};
};

TEST_F(DailyRewardTest, ANewPlayerClaimsDayOneAndSeesItClaimedWhenReopeningTheSameDay) {
    Open();
    EXPECT_EQ(States(), (std::vector<State>{State::Current, State::Next, State::Void, State::Void, State::Void,
                                            State::Void, State::Void}));
    EXPECT_EQ(Marks(1), "outline");
    EXPECT_EQ(Marks(2), "iconNext");
    EXPECT_EQ(Marks(3), "");
    EXPECT_TRUE(ClaimOn());
    const int gold = MainModel::totalGold;
    Claim();
    // Day one pays 2000 gold, and the tile and button change at once, without reopening the popup.
    EXPECT_EQ(MainModel::totalGold, gold + 2000);
    EXPECT_EQ(Marks(1), "iconPass");
    EXPECT_FALSE(ClaimOn());
    Close();

    Visit();  // a restart the same day
    Open();
    EXPECT_EQ(States(), (std::vector<State>{State::Pass, State::Next, State::Void, State::Void, State::Void,
                                            State::Void, State::Void}));
    EXPECT_FALSE(ClaimOn());
    // Tapped directly, because Claim would fail the test when the tap is refused, which is a valid
    // outcome here.
    driver_.Tap(std::string(kDaily) + "/content/btnClaim");
    driver_.StepSeconds(0.5);
    EXPECT_EQ(MainModel::totalGold, gold + 2000) << "a claimed day cannot be claimed again";
    EXPECT_FALSE(Shown(PopupType::Congratulation));
}

TEST_F(DailyRewardTest, MissedDaysAreNotLostAndTheCycleStartsAgainAfterTheSeventh) {
    Open();
    Claim();
    Close();
    NextDays(3);  // two days skipped
    Open();
    // Three days after the first claim the second tile is the current one, not the fourth: the
    // cycle moves with claims, not with calendar days.
    EXPECT_EQ(States(), (std::vector<State>{State::Pass, State::Current, State::Next, State::Void, State::Void,
                                            State::Void, State::Void}));
    Claim();
    EXPECT_EQ(MainModel::attendanceDay, 2);
    Close();
    // attendanceDay is 2 before the loop, and five claims on five further days bring it to 7.
    for (int day = 3; day <= 7; ++day) {
        NextDays(1);
        Open();
        Claim();
        Close();
    }
    EXPECT_EQ(MainModel::attendanceDay, 7);
    // Opened again without a reload, so the day is still 7 and all tiles read as claimed. The
    // reload on the next day is what starts the cycle over.
    Open();
    EXPECT_EQ(States(), std::vector<State>(7, State::Pass)) << "the day of the seventh claim";
    Close();
    NextDays(1);
    Open();
    EXPECT_EQ(States().front(), State::Current) << "a new cycle";
    EXPECT_TRUE(ClaimOn());
}

TEST_F(DailyRewardTest, EachTileShowsTheRewardItPays) {
    Open();
    // Index day - 1 belongs to the tile of that day. A fixed troop shows only its class, "Orc" for
    // "Orc-1", and the random seventh reward shows a general word.
    const std::vector<std::string> amounts = {"2000", "Orc", "100", "10000", "Ninja", "200", "TROOP"};
    for (int day = 1; day <= 7; ++day) {
        const std::string tile = std::string(kDaily) + "/content/days/day-" + std::to_string(day);
        EXPECT_EQ(Label(tile + "/textDay"), "DAY " + std::to_string(day));
        EXPECT_EQ(Label(tile + "/textAmount"), amounts[static_cast<std::size_t>(day - 1)]);
    }
    const auto& rewards = PopupDailyReward::rewards();
    EXPECT_EQ(rewards[0].gold, 2000);
    EXPECT_EQ(rewards[1].troop, "Orc-1");
    EXPECT_EQ(rewards[4].troop, "Ninja-1");
}

TEST_F(DailyRewardTest, TheSeventhDayIsACommonOrRareTroopOfItsLevels) {
    // This is a reference into the shared reward table, so each roll below works on a copy and
    // leaves the table as it was.
    RewardConfig& seventh = PopupDailyReward::rewards()[6];
    for (int roll = 0; roll < 300; ++roll) {
        RewardConfig reward = seventh.Copy();
        // The troop has to be generated before unitInfo can return it.
        ASSERT_NE(reward.randomTroop->Generate(false, false), nullptr);
        const UnitGroupInfo* troop = reward.unitInfo();
        ASSERT_NE(troop, nullptr);
        // The level range depends on the rarity: 3 or 4 for common, 2 or 3 for rare. Any other
        // rarity fails the test.
        if (troop->rarity() == Rarity::Common)
            EXPECT_TRUE(troop->level == 3 || troop->level == 4) << troop->level;
        else if (troop->rarity() == Rarity::Rare)
            EXPECT_TRUE(troop->level == 2 || troop->level == 3) << troop->level;
        else
            ADD_FAILURE() << "rarity " << ToString(troop->rarity());
    }
}

}  // namespace
}  // namespace korvane::testing
