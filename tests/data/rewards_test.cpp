/*
 * Checks how rewards, shop offers and chests are read from text or JSON, and how a random troop
 * reward is rolled. A reward holds gold, diamonds, a named troop or a RandomTroop; the last has no
 * troop until Generate picks one by rarity and level, and the reward then reports the latest roll.
 * Bad input is logged and leaves a harmless default, so reading goes on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/chest_config.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "model_fixture.h"

namespace korvane {
namespace {

using testing::ModelTest;

class RewardTest : public ModelTest {};

// A text ending in gold or diamond is an amount of that currency. Other text of the same shape is
// a troop, with the part after the dash as its level.
TEST_F(RewardTest, RewardStrings) {
    const struct {
        const char* text;
        RewardType type;
        int gold;
        int diamond;
        const char* troop;
    } cases[] = {
        {"500-gold", RewardType::Gold, 500, 0, ""},
        {"200-diamond", RewardType::Diamond, 0, 200, ""},
        {"Orc-2", RewardType::Troop, 0, 0, "Orc-2"},
        {"Archer-3", RewardType::Troop, 0, 0, "Archer-3"},
    };
    for (const auto& c : cases) {
        const RewardConfig reward = RewardConfig::ParseString(c.text);
        EXPECT_EQ(reward.type(), c.type) << c.text;
        EXPECT_EQ(reward.gold, c.gold);
        EXPECT_EQ(reward.diamond, c.diamond);
        EXPECT_EQ(reward.troop, c.troop);
        EXPECT_FALSE(reward.randomTroop.has_value());
    }
    EXPECT_EQ(RewardConfig::ParseString("Orc-2").unitInfo(), Troop("Orc-2"));
}

TEST_F(RewardTest, BadRewardStringsAreEmptyGold) {
    // The three texts lack an amount, have one that is no number, or are empty. Each gives a gold
    // reward of 0.
    for (const char* text : {"gold", "lots-gold", ""}) {
        LogCapture log;
        const RewardConfig reward = RewardConfig::ParseString(text);
        EXPECT_TRUE(log.Contains("Reward config constructor invalid")) << text;
        EXPECT_EQ(reward.type(), RewardType::Gold);
        EXPECT_TRUE(log.Contains("Reward type is invalid"));
        EXPECT_EQ(reward.gold, 0);
    }
}

// Here, unlike with a reward read from a string, nothing to give means a random troop. Until it is
// rolled its class is Null, so callers must call Generate before they use the troop.
TEST_F(RewardTest, AFileRewardWithNothingIsACommonLevelOneTroop) {
    JsonReader reader("test");
    RewardConfig reward = RewardConfig::FromJson(nlohmann::json::parse(R"({"gold": 0})"), reader);
    EXPECT_EQ(reward.type(), RewardType::RandomTroop);
    ASSERT_TRUE(reward.randomTroop.has_value());
    EXPECT_FALSE(reward.randomTroop->HasRolled());
    EXPECT_EQ(reward.unitClass(), UnitClass::Null) << "not rolled yet";
    for (int i = 0; i < 100; ++i) {
        const UnitGroupInfo* troop = reward.randomTroop->Generate(true, false);
        ASSERT_NE(troop, nullptr);
        EXPECT_EQ(troop->rarity(), Rarity::Common);
        EXPECT_EQ(troop->level, 1);
    }
    // The reward does not keep its own copy of the result, so each new roll changes what unitInfo
    // returns.
    EXPECT_EQ(reward.unitInfo(), reward.randomTroop->info) << "the last roll is the reward's troop";
}

TEST_F(RewardTest, RolledRaritiesFollowTheRatios) {
    // The ratios stand in order of rarity, common first, and 4 is the fixed level of whatever is
    // rolled.
    RandomTroop troop({0.85f, 0.15f, 0.0f, 0.0f}, 4);
    int rare = 0;
    for (int i = 0; i < 4000; ++i) {
        const UnitGroupInfo* rolled = troop.Generate(true, false);
        ASSERT_NE(rolled, nullptr);
        EXPECT_LE(static_cast<int>(rolled->rarity()), static_cast<int>(Rarity::Rare));
        EXPECT_EQ(rolled->level, 4);
        rare += rolled->rarity() == Rarity::Rare;
    }
    // The standard deviation for 4000 rolls at 0.15 is about 0.006, so 0.03 is a wide margin.
    EXPECT_NEAR(rare / 4000.0, 0.15, 0.03);
}

TEST_F(RewardTest, CampBasedRollsPreferOwnedClassesAndFallBack) {
    // All the weight is on rare. Ninja is the one rare class owned, so with the second argument
    // true each roll must give it; once it is gone, the roll falls back to any rare troop instead
    // of returning none.
    MainModel::unitsUnlocked = PrefsExtension::ParseDictionary("SwordMan:2;Ninja:1", "test");
    RandomTroop troop({0.0f, 1.0f, 0.0f, 0.0f}, 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(troop.Generate(true, true)->unitClass, UnitClass::Ninja);
    MainModel::unitsUnlocked = PrefsExtension::ParseDictionary("SwordMan:2", "test");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(troop.Generate(true, true)->rarity(), Rarity::Rare) << "no rare owned";
}

TEST_F(RewardTest, RolledLevelsUseTheLevelOdds) {
    // The whole weight is on the third entry, and levels count from 1, so each roll gives level 3.
    auto probs = std::make_shared<const RandomTroop::LevelProbs>(RandomTroop::LevelProbs{{0.0f, 0.0f, 1.0f}});
    RewardConfig reward("troop", {1.0f, 0.0f, 0.0f, 0.0f}, probs);
    ASSERT_TRUE(reward.randomTroop.has_value());
    EXPECT_TRUE(reward.randomTroop->isRandomLevel);
    EXPECT_EQ(reward.randomTroop->Generate(false, false)->level, 3);

    // Copy starts a new reward with the same odds and no roll, while plain copying below also
    // carries over the troop already rolled.
    const RewardConfig copy = reward.Copy();
    EXPECT_EQ(copy.randomTroop->levelProbs, probs) << "copies share the level odds";
    EXPECT_EQ(copy.randomTroop->info, nullptr) << "a separate copy rolls its own troop";
    const RewardConfig same = reward;
    EXPECT_EQ(same.randomTroop->info, reward.randomTroop->info) << "the same reward keeps what it rolled";

    LogCapture log;
    // Rarity ratios belong to the troop kind; with gold the constructor logs the mismatch and
    // makes no random troop.
    const RewardConfig wrong("gold", {1.0f, 0.0f, 0.0f, 0.0f}, probs);
    EXPECT_TRUE(log.Contains("Reward config constructor invalid"));
    EXPECT_FALSE(wrong.randomTroop.has_value());
}

// An offer text reads the same after its own saved form: an offer of a troop the table
// lacks has nothing in stock, so a damaged offer never changes from one save to the next.
TEST_F(RewardTest, OffersReadTheSameAfterTheirSavedForm) {
    const struct {
        const char* text;
        int stock;
        const char* troop;
    } cases[] = {{"1-Archer-3", 1, "Archer-3"}, {"1-Archer-3f", 0, ""}, {"5-Dragon-1", 0, ""}, {"2-Archer-0", 0, ""},
                 {"1-", 0, ""},                 {"0-Orc-2", 0, "Orc-2"}};
    for (const auto& c : cases) {
        LogCapture log;
        const ItemOfferConfig offer(c.text);
        EXPECT_EQ(offer.instock, c.stock) << c.text;
        // An empty troop text in the table stands for no troop, and the offer must then hold null.
        // The 0-Orc-2 case shows that an offer with no stock still keeps a troop the table knows.
        EXPECT_EQ(offer.unitInfo, *c.troop ? Troop(c.troop) : nullptr) << c.text;
        const ItemOfferConfig again(offer.ToString());
        EXPECT_EQ(again.instock, offer.instock) << c.text << " saved as " << offer.ToString();
        EXPECT_EQ(again.unitInfo, offer.unitInfo) << c.text;
        EXPECT_EQ(again.ToString(), offer.ToString()) << c.text;
    }
}

TEST_F(RewardTest, ChestsReadFromJson) {
    JsonReader reader("config-chest.json");
    const ListChestConfig list = ListChestConfig::FromJson(nlohmann::json::parse(R"({"chestConfigs": [
        {"id": "wood", "bestReward": {"troop": "Viking-2"}, "commonRewards": ["500-gold", "Archer-2"]},
        {"id": "bad", "bestReward": 5, "commonRewards": "500-gold"},
        7]})"),
                                                           reader);
    // Stops the test before the entries below are indexed. The bare 7 is no chest and is left out,
    // while the chest named bad stays in the list.
    ASSERT_EQ(list.count(), 2);
    // The best reward counts too: one plus two common rewards make 3. The second chest has lost
    // its common rewards, which leaves 1.
    EXPECT_EQ(list.chestConfigs[0].nRewards(), 3);
    EXPECT_EQ(list.chestConfigs[0].bestReward.unitInfo(), Troop("Viking-2"));
    EXPECT_EQ(list.chestConfigs[1].nRewards(), 1) << "wrong shapes keep the defaults";
    EXPECT_TRUE(list.chestConfigs[1].bestReward.randomTroop.has_value());
    // One error each for the 5 given as best reward, the text given as a list, and the 7.
    EXPECT_EQ(reader.ErrorCount(), 3);
}

}  // namespace
}  // namespace korvane
