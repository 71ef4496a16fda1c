/*
 * Loads the shipped configuration into MainModel and checks rules that whole tables must keep, so
 * a slip in a data file shows up here. The fixture loads everything again before each test and
 * expects a silent log. The tests then walk the troops by class and level, the chests, the
 * missions and the two reward tracks of the pass.
 */
#include <gtest/gtest.h>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/content.h"
#include "engine/log.h"

namespace korvane {
namespace {

// The shipped game data, read the way start-up reads it.
class ShippedContent : public ::testing::Test {
protected:
    // The capture has to exist before the loads to see what they log. A failed expectation here
    // does not stop the test, so its body still runs on what was loaded.
    void SetUp() override {
        LogCapture log;
        MainModel::LoadUnitConfig(content_);
        MainModel::LoadChestConfig(content_);
        MainModel::LoadMissionConfig(content_);
        EXPECT_EQ(log.LineCount(), 0) << log.Text();
    }
    Content content_{std::string(KORVANE_TEST_SOURCE_DIR) + "/content"};
};

TEST_F(ShippedContent, EveryClassHasTenLevelsAndMergingPays) {
    for (UnitClass c : kAllUnitClasses) {
        for (int level = 1; level <= GameConstant::MAX_UNIT_LEVEL; ++level) {
            const UnitGroupInfo* troop = MainModel::unitSystem.TryFind(c, level);
            // Stops the test before a missing troop is dereferenced. It also covers the lookup of
            // the lower level below, which passed this check one round earlier.
            ASSERT_NE(troop, nullptr) << ToString(c) << " " << level;
            EXPECT_GE(troop->count, 1);
            EXPECT_LE(troop->count, GameConstant::MAX_UNIT_COUNT);
            EXPECT_GT(troop->damage, 0);
            EXPECT_GT(troop->health, 0);
            if (level == 1) continue;
            const UnitGroupInfo* lower = MainModel::unitSystem.TryFind(c, level - 1);
            // One troop of the next level outfights the two it was merged from.
            const double merged = 1.0 * troop->count * troop->damage * troop->health;
            // Strength is count times damage times health, and the leading 2.0 keeps the product
            // in floating point, where it cannot overflow an int.
            const double pair = 2.0 * lower->count * lower->damage * lower->health;
            // The margin asks for more than three times one lower troop: if that has strength
            // 1000, the pair has 2000 and the merged troop must exceed 3000.
            EXPECT_GT(merged, 1.5 * pair) << ToString(c) << " " << level;
        }
    }
}

TEST_F(ShippedContent, ChestsMissionsAndPassTracksAreComplete) {
    EXPECT_GE(MainModel::listChestConfig.count(), 1);
    for (const ChestConfig& chest : MainModel::listChestConfig.chestConfigs) {
        EXPECT_FALSE(chest.id.empty());
        for (const std::string& text : chest.commonRewards) {
            const RewardConfig reward = RewardConfig::ParseString(text);
            // Rewards of other types need no troop; a troop reward must name one that exists.
            if (reward.type() == RewardType::Troop) {
                EXPECT_NE(reward.unitInfo(), nullptr) << text;
            }
        }
    }
    for (const ListMissionConfig* list : {&MainModel::listMissionDailyConfig, &MainModel::listMissionWeeklyConfig}) {
        EXPECT_GE(list->listMission.size(), 3u);
        for (const MissionConfig& mission : list->listMission) {
            EXPECT_GT(mission.quantity, 0) << mission.name;
            EXPECT_GT(mission.exp, 0) << mission.name;
        }
    }
    const auto& free = MainModel::listMissionRewardFreeConfig.listRewardMission;
    const auto& premium = MainModel::listMissionRewardPremiumConfig.listRewardMission;
    // Entry i belongs to pass level i + 1, so both tracks need exactly one entry for each level.
    EXPECT_EQ(free.size(), static_cast<std::size_t>(GameConstant::MAX_LEVEL_MISSION));
    EXPECT_EQ(premium.size(), free.size());
    // The size checks above do not end the test, so the loop stops at the shorter track.
    for (std::size_t i = 0; i < free.size() && i < premium.size(); ++i) {
        EXPECT_TRUE(free[i].troop.empty() && premium[i].troop.empty()) << "pass rewards are money or random troops";
        // On every level the premium track must give at least as much as the free one.
        EXPECT_GE(premium[i].gold, free[i].gold) << "level " << i + 1;
        EXPECT_GE(premium[i].diamond, free[i].diamond) << "level " << i + 1;
        EXPECT_GE(premium[i].quantity, free[i].quantity) << "level " << i + 1;
    }
}

}  // namespace
}  // namespace korvane
