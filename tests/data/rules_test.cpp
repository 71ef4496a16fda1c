/*
 * Checks the progression, reward and money rules that MainModel keeps in static state: feature
 * unlocks, keys, bonus claims, the daily reward day, unit levels and the mystery chest. A test
 * first sets the remote config values and counters its rule depends on, then calls the rule and
 * compares its answer or the state it left. Several rules change what they read, so the order of
 * calls inside a test is part of what is checked.
 */
#include <gtest/gtest.h>

#include "data/game_constant.h"
#include "model_fixture.h"

namespace korvane {
namespace {

using testing::ModelTest;

class RulesTest : public ModelTest {
protected:
    // Wins the current level and runs the arrival announcements the way the home screen
    // does: while a feature is due, show the next one in order.
    std::vector<FeatureType> WinAndAnnounce() {
        // The win comes first because the loop asks about the level just won: starting at level 1,
        // the first call announces the feature whose unlock level is 1.
        MainModel::UnlockNewLevel();
        std::vector<FeatureType> shown;
        while (MainModel::IsLevelUnLockFeature()) {
            // featureUnlockId is the index of the next feature to announce, so it is read before
            // UnlockNewFeature moves it on. It must not be negative here, since the cast would
            // turn -1 into a huge index.
            shown.push_back(MainModel::remoteConfigValue.listFeature()[static_cast<std::size_t>(MainModel::featureUnlockId)]);
            MainModel::UnlockNewFeature();
        }
        return shown;
    }
};

TEST_F(RulesTest, DefaultFeatureOrder) {
    const auto v = MainModel::remoteConfigValue;
    EXPECT_EQ(v.listFeature(), (std::vector<FeatureType>{FeatureType::Camp, FeatureType::Shop, FeatureType::DailyReward,
                                                         FeatureType::Spin, FeatureType::Mission,
                                                         FeatureType::Extra3Slots, FeatureType::Extra6Slots}));
    // Runs parallel to listFeature: position 3 holds Spin in one and level 5 in the other.
    EXPECT_EQ(v.levelsUnlockFeature(), (std::vector<std::int64_t>{1, 2, 3, 5, 10, 30, 80}));
}

TEST_F(RulesTest, TiesAreNotKeptInOrder) {
    // A reference, so the edits reach the live config. Spin at 1 sorts first; Camp and Shop share
    // 2 and come out as Shop, Camp, the reverse of their default order.
    RemoteConfigValue& v = MainModel::remoteConfigValue;
    v.levelUnlockFeatureCamp = 2;
    v.levelUnlockFeatureShop = 2;
    v.levelUnlockFeatureSpin = 1;
    const auto order = v.listFeature();
    EXPECT_EQ(std::vector<FeatureType>(order.begin(), order.begin() + 3),
              (std::vector<FeatureType>{FeatureType::Spin, FeatureType::Shop, FeatureType::Camp}));
}

TEST_F(RulesTest, FeaturesAreAnnouncedOnceEachWithTheDefaults) {
    MainModel::level = 1;
    EXPECT_EQ(WinAndAnnounce(), std::vector<FeatureType>{FeatureType::Camp});
    EXPECT_EQ(WinAndAnnounce(), std::vector<FeatureType>{FeatureType::Shop});
    EXPECT_EQ(WinAndAnnounce(), std::vector<FeatureType>{FeatureType::DailyReward});
    EXPECT_EQ(WinAndAnnounce(), std::vector<FeatureType>{});  // won level 4
    EXPECT_EQ(WinAndAnnounce(), std::vector<FeatureType>{FeatureType::Spin});
    // Five wins announced four features, as 4 is not an unlock level, so the index now points at
    // Mission.
    EXPECT_EQ(MainModel::featureUnlockId, 4);
}

TEST_F(RulesTest, SharedUnlockLevelsAnnounceTheSkippedFeatureLater) {
    // The levels become 1, 1, 3 and so on. Winning level 1 finds position 0, which allows Camp
    // only. Winning level 3 finds position 2 while the index is still 1, so Shop and then
    // DailyReward follow in one go.
    MainModel::remoteConfigValue.levelUnlockFeatureShop = 1;
    MainModel::level = 1;
    EXPECT_EQ(WinAndAnnounce(), std::vector<FeatureType>{FeatureType::Camp})
        << "the first position of level 1 is below the count after Camp";
    EXPECT_EQ(WinAndAnnounce(), std::vector<FeatureType>{}) << "level 2 is no unlock level now";
    EXPECT_EQ(WinAndAnnounce(), (std::vector<FeatureType>{FeatureType::Shop, FeatureType::DailyReward}));
}

TEST_F(RulesTest, BarrackAnnouncementKeepsTheFeatureCount) {
    MainModel::featureUnlockId = 3;
    MainModel::UnlockFeatureBarrack();
    // While the index is -1, UnlockNewFeature puts back the 3 held before instead of stepping from
    // -1 to 0.
    MainModel::SetFeatureUnlockId(-1);
    EXPECT_EQ(MainModel::featureUnlockId, -1);
    MainModel::UnlockNewFeature();
    EXPECT_EQ(MainModel::featureUnlockId, 3);
    EXPECT_TRUE(MainModel::isUnlockBarrack);
}

TEST_F(RulesTest, KeysAreCappedAtThree) {
    MainModel::SetKeyCount(3);
    // A key picked up at the cap leaves the count at 3 but still raises isPickUpKey.
    MainModel::AddKey();
    EXPECT_EQ(MainModel::keyCount, 3);
    EXPECT_TRUE(MainModel::isPickUpKey);
    EXPECT_TRUE(MainModel::IsShowTreasure());
    MainModel::SetKeyCount(2);
    EXPECT_FALSE(MainModel::IsShowTreasure());
}

TEST_F(RulesTest, BonusIsFreeElevenTimesADayThenNeedsAVideo) {
    MainModel::remoteConfigValue.levelShowRewardx4 = 5;
    // Asking is also claiming: each false answer for a level at or above 5 uses up one free claim,
    // so the twelfth question returns true. Level 4 is still answered false after the free claims
    // are gone.
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(MainModel::IsShowx4RewardAds(9)) << "free claim " << i;
    EXPECT_EQ(MainModel::nTimeGetRewardWithoutWatchAdsInDay, 11);
    EXPECT_TRUE(MainModel::IsShowx4RewardAds(9));
    EXPECT_FALSE(MainModel::IsShowx4RewardAds(4)) << "below the remote level no video is asked";
}

// The daily reward has seven days, 0 to 6: a check-in on the last one starts the week
// again at the next start.
TEST_F(RulesTest, TheDailyRewardDayWrapsAfterTheSeventh) {
    // A check-in on day 6 moves past the last day, and the reload brings it back to 0. Days
    // outside the range, such as 7 and -1, also load as 0.
    const struct {
        int day;
        bool checkIn;
        int nextStart;
    } cases[] = {
        {0, false, 0}, {5, false, 5}, {6, false, 6}, {7, false, 0}, {-1, false, 0}, {5, true, 6}, {6, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + (c.checkIn ? " checked in" : ""));
        MainModel::attendanceDay = c.day;
        if (c.checkIn) MainModel::CheckIn();
        SaveAndReload();
        EXPECT_EQ(MainModel::attendanceDay, c.nextStart);
    }
}

TEST_F(RulesTest, MoneyCountsEarnedGoldAndSpendingIsUnchecked) {
    MainModel::GainMoney(0, 50);
    // The first argument is gold and the second diamonds, so 50 diamonds leave the earn-gold count
    // at 0.
    EXPECT_EQ(*MissionManager::missionDailyStats.Find("earn-gold"), 0);
    MainModel::GainMoney(250, 0);
    EXPECT_EQ(*MissionManager::missionDailyStats.Find("earn-gold"), 250);
    MainModel::totalGold = 1500;
    MainModel::SpendMoney(2000, 0);
    // 1500 - 2000 goes below zero, as the balance puts no limit on spending.
    EXPECT_EQ(MainModel::totalGold, -500);
    MainModel::totalGold = std::numeric_limits<int>::max() - 10;
    MainModel::GainMoney(100, 0);
    EXPECT_EQ(MainModel::totalGold, std::numeric_limits<int>::max()) << "saturates instead of wrapping";
}

TEST_F(RulesTest, UnitLevelsOnlyRecordWhatIsNew) {
    // A class in the record is new only above its recorded level, and SwordMan starts at 1. Archer
    // is not recorded yet, so even level 1 is new; recording Archer-3 directly stores 3 without
    // levels 1 and 2.
    EXPECT_FALSE(MainModel::IsNewUnitLevel(UnitClass::SwordMan, 1));
    EXPECT_TRUE(MainModel::IsNewUnitLevel(UnitClass::SwordMan, 2));
    EXPECT_TRUE(MainModel::IsNewUnitLevel(UnitClass::Archer, 1));
    MainModel::UnlockNewUnitLevel(*Troop("Archer-3"));
    EXPECT_FALSE(MainModel::IsNewUnitLevel(UnitClass::Archer, 3));
    EXPECT_EQ(PrefsExtension::JoinDictionary(MainModel::unitsUnlocked), "SwordMan:1;Archer:3");
}

TEST_F(RulesTest, MysteryChestAfterALoseStreak) {
    MainModel::remoteConfigValue.countConsecutiveLoseLevelsShowMysteryChest = 3;
    MainModel::level = 7;
    std::vector<int> answers;
    for (int loss = 1; loss <= 6; ++loss) {
        // The loss is counted before the question, as the answer depends on the count. With a
        // threshold of 3 the chest comes at losses 3 and 6, so showing it does not end the cycle.
        MainModel::IncreaseCountLoseTime();
        answers.push_back(MainModel::IsShowMysteryChestOrFlashTroop(BattleResult::Lose, false));
    }
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 1, 0, 0, 1}));
}

TEST_F(RulesTest, MysteryChestByLevelLists) {
    MainModel::remoteConfigValue.winLevelsShowMysteryChest = {"4", "9"};
    MainModel::remoteConfigValue.loseLevelsShowMysteryChest = {"6"};
    // A win has already raised the level, so the win list is compared with level - 1: 5 matches
    // "4", while 6 looks for "5" and finds nothing. A loss leaves the level alone, so "6" matches
    // level 6 itself.
    MainModel::level = 5;  // level 4 was just won
    EXPECT_EQ(MainModel::IsShowMysteryChestOrFlashTroop(BattleResult::Win, false), 1);
    MainModel::level = 6;
    EXPECT_EQ(MainModel::IsShowMysteryChestOrFlashTroop(BattleResult::Win, false), 0);
    EXPECT_EQ(MainModel::IsShowMysteryChestOrFlashTroop(BattleResult::Lose, false), 1);
    EXPECT_EQ(MainModel::IsShowMysteryChestOrFlashTroop(BattleResult::None, false), 0);
}

TEST_F(RulesTest, FirstReturnHomeOffersTheChestAndOffersSplitTheKind) {
    MainModel::isFirstTimeOpenGame = false;
    MainModel::level = 3;
    EXPECT_EQ(MainModel::IsShowMysteryChestOrFlashTroop(BattleResult::None, true), 1);
    MainModel::listItemOffer = std::vector<ItemOfferConfig>{{1, Troop("Archer-1")}};
    int flash = 0;
    // Answer 2 is the flash troop and 1 the chest. The tolerance accepts 480 to 720 flash answers
    // in 4000, about five standard deviations either side of the expected 600, so a random failure
    // is very unlikely.
    for (int i = 0; i < 4000; ++i) flash += MainModel::IsShowMysteryChestOrFlashTroop(BattleResult::None, true) == 2;
    EXPECT_NEAR(flash / 4000.0, 0.15, 0.03);
}

}  // namespace
}  // namespace korvane
