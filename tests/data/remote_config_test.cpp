/*
 * Checks how published tuning values are read, fetched and applied to the game's model. The
 * fixture writes a JSON file and a small level folder, then steps a World until RemoteConfig has
 * parsed, after which the tests read MainModel::remoteConfigValue, the level table and the log.
 * One rule runs through the tests: a value that is absent or cannot be read gives the built-in
 * default, and the other keys still apply. Source, content and model values are static, so the
 * source and content are cleared after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/remote_config.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/world.h"
#include "model_fixture.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using testing::ModelTest;
namespace fs = std::filesystem;

// Blank text gives an empty list, not a list with one blank entry. Between commas everything is
// kept as written, so a space stays part of its entry and two commas in a row give an empty one.
TEST(RemoteConfigValue, ListsSplitUntrimmed) {
    const struct {
        const char* text;
        std::vector<std::string> list;
    } cases[] = {
        {"4,9", {"4", "9"}}, {"  ", {}}, {"", {}}, {"4, 9", {"4", " 9"}}, {"4,,9", {"4", "", "9"}},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoteConfigValue::ParseList(c.text), c.list) << '"' << c.text << '"';
}

TEST(RemoteConfigValue, TroopUnlockLevels) {
    RemoteConfigValue v;
    LogCapture log;
    // The text as a whole loses its outer spaces, which is why viking is found without one, and
    // class names are lowered to small letters. The space before ninja is inside the text and
    // stays in its key.
    v.ParseLevelUnlockTroops(" Viking-20,orc-5, ninja-3,orc-9,pikeman ");
    EXPECT_EQ(v.levelUnlockTroops.at("viking"), 20);
    EXPECT_EQ(v.levelUnlockTroops.at("orc"), 5) << "a class named twice keeps its first level";
    EXPECT_TRUE(v.levelUnlockTroops.contains(" ninja")) << "entries are not trimmed";
    EXPECT_FALSE(v.levelUnlockTroops.contains("pikeman"));
    // The two lines belong to the entries refused here, the second orc and pikeman, which has no
    // level.
    EXPECT_EQ(log.LineCount(), 2);
}

class RemoteConfigFlow : public ModelTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the lines below already work on the model it
        // prepares.
        ModelTest::SetUp();
        fs::create_directories(root_ / "content" / "levels");
        // Files exist for levels 0 to 12 only, so the tests can use 40 and 99 as levels without a
        // file. Each stream is a temporary that closes at the end of its statement, so the files
        // are complete before Content is built on the folder.
        for (int level = 0; level <= 12; ++level) std::ofstream(root_ / "content" / "levels" / ("level-" + std::to_string(level) + ".json")) << "{}";
        content_ = std::make_unique<Content>(root_ / "content");
        MainModel::levelConfig.Load(*content_);
        RemoteConfig::SetContent(content_.get());
    }
    void TearDown() override {
        // The source and the content pointer outlive a test. The pointer has to be cleared here,
        // before content_ is destroyed with the fixture.
        RemoteConfig::SetSource(std::nullopt);
        RemoteConfig::SetContent(nullptr);
        ModelTest::TearDown();
    }
    void Publish(const std::string& json) {
        // Replaces what an earlier call wrote, so one test can publish several times. The
        // temporary stream has closed, and the text is on disk, before the source is set.
        std::ofstream(root_ / "remote-config.json") << json;
        RemoteConfig::SetSource(root_ / "remote-config.json");
    }
    // Runs a world with the component until the values are parsed; returns the frames it took.
    int RunUntilParsed() {
        // The world is local and ends with the call, so callers read the results from MainModel
        // and not from the component. The world is built before the instance is asked for.
        World world;
        RemoteConfig& remote = RemoteConfig::Instance();
        int frames = 0;
        // The limit of 600 frames, ten seconds of game time, ends the loop when the values are not
        // parsed, so a broken fetch fails the checks instead of hanging the run.
        while (!remote.Parsed() && frames < 600) {
            world.Step(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }
    // The order of these members matters: root_ is built from temp_, and as members are destroyed
    // in reverse, content_ is gone before the folder it reads.
    TempDir temp_{"remote"};
    fs::path root_ = temp_.Path();
    std::unique_ptr<Content> content_;
};

// One file covers each kind of value: number, text list, switch, fraction, troop levels and level
// replacements. LEVEL_TEST_LIST names the levels to replace, and the key ending in a level's
// number says which file takes its place.
TEST_F(RemoteConfigFlow, PublishedValuesArriveAfterStartAndApply) {
    Publish(R"({"LEVEL_UNLOCK_FEATURE_SHOP": 4, "LEVEL_WIN_SHOW_MYSTERY_CHEST": "4,9", "SHOW_BANNER": false,
               "TIME_DELAY_SHOW_BUTTON_X": 3.5, "LEVEL_UNLOCK_TROOPS": "Viking-20", "TIME_SALE_OFF_GOLD": 60,
               "LEVEL_TEST_LIST": "5,7", "LEVEL_TEST_5": "12", "LEVEL_TEST_7": "99"})");
    // Set before the run because applying the values also narrows the troop lists by the player's
    // level. At level 3 no epic troop is left.
    MainModel::level = 3;
    LogCapture log;
    EXPECT_EQ(RunUntilParsed(), RemoteConfig::kFetchFrames + 1)
        << "delivered on a fixed frame: the first frame starts the fetch, the values land kFetchFrames later";
    const RemoteConfigValue& v = MainModel::remoteConfigValue;
    EXPECT_EQ(v.levelUnlockFeatureShop, 4);
    EXPECT_EQ(v.levelUnlockFeatureSpin, 5) << "keys not published keep their defaults";
    EXPECT_EQ(v.winLevelsShowMysteryChest, (std::vector<std::string>{"4", "9"}));
    EXPECT_FALSE(v.isShowBanner);
    EXPECT_DOUBLE_EQ(v.timeDelayShowButtonX, 3.5);
    EXPECT_EQ(v.timeSaleOffGold, 60);
    EXPECT_TRUE(UnitRarityData::epic.empty()) << "the troop lists were narrowed to level 3";
    // Level 5 is pointed at 12, which has a file. Level 7 is pointed at 99, which has none, so its
    // entry becomes empty and the missing file is logged; level 6 is not listed and keeps its own.
    EXPECT_EQ(MainModel::levelConfig.Level(5), std::optional<std::string>("levels/level-12"));
    EXPECT_EQ(MainModel::levelConfig.Level(7), std::nullopt) << "a missing army empties the entry";
    EXPECT_EQ(MainModel::levelConfig.Level(6), std::optional<std::string>("levels/level-6"));
    EXPECT_TRUE(log.Contains("level-99"));
}

TEST_F(RemoteConfigFlow, NothingPublishedKeepsEveryDefault) {
    MainModel::remoteConfigValue.levelUnlockFeatureShop = 2;
    RunUntilParsed();
    const RemoteConfigValue defaults;
    const RemoteConfigValue& v = MainModel::remoteConfigValue;
    EXPECT_EQ(v.levelsUnlockFeature(), defaults.levelsUnlockFeature());
    EXPECT_EQ(v.timeResetSpin, 5);
    EXPECT_TRUE(v.isShowBanner);
    EXPECT_EQ(v.timeSaleOffDiamond, 720);
    EXPECT_DOUBLE_EQ(v.timeDelayShowButtonX, 2.0);
    for (int level = 0; level <= 12; ++level)
        EXPECT_EQ(MainModel::levelConfig.Level(level), "levels/level-" + std::to_string(level));
}

// The tuning a player plays with when nothing is published, the same before the remote
// values arrive (the model's own defaults) and after (the service's built-in values).
TEST_F(RemoteConfigFlow, TheBuiltInTuningIsTheSameBeforeAndAfterTheFetch) {
    // One table drives the check of the defaults, the overwriting and the check after the fetch,
    // so a new whole-number key needs a single row here.
    const struct {
        const char* key;
        std::int64_t RemoteConfigValue::*field;
        std::int64_t value;
    } numbers[] = {
        {"LEVEL_SHOW_REWARD_X4", &RemoteConfigValue::levelShowRewardx4, 0},
        {"LEVEL_UNLOCK_FEATURE_CAMP", &RemoteConfigValue::levelUnlockFeatureCamp, 1},
        {"LEVEL_UNLOCK_FEATURE_SHOP", &RemoteConfigValue::levelUnlockFeatureShop, 2},
        {"LEVEL_UNLOCK_FEATURE_DAILY_REWARD", &RemoteConfigValue::levelUnlockFeatureDailyReward, 3},
        {"LEVEL_UNLOCK_FEATURE_SPIN", &RemoteConfigValue::levelUnlockFeatureSpin, 5},
        {"LEVEL_UNLOCK_FEATURE_MISSION", &RemoteConfigValue::levelUnlockFeatureMission, 10},
        {"LEVEL_UNLOCK_UNIT_PACK_RARE", &RemoteConfigValue::levelUnlockUnitPackRare, 15},
        {"LEVEL_UNLOCK_FEATURE_3_SLOTS_EXTRA", &RemoteConfigValue::levelUnlockFeature3SlotsExtra, 30},
        {"LEVEL_UNLOCK_FEATURE_6_SLOTS_EXTRA", &RemoteConfigValue::levelUnlockFeature6SlotsExtra, 80},
        {"COUNT_CONSECUTIVE_LOSE_LEVELS_SHOW_MYSTERY_CHEST",
         &RemoteConfigValue::countConsecutiveLoseLevelsShowMysteryChest, 0},
        {"TIME_RESET_SPIN", &RemoteConfigValue::timeResetSpin, 5},
        {"TIME_LIMIT_SHOW_FLASH_TROOP", &RemoteConfigValue::timeLimitShowFlashTroop, 120},
        {"TIME_SALE_OFF_GOLD", &RemoteConfigValue::timeSaleOffGold, 720},
        {"TIME_SALE_OFF_DIAMOND", &RemoteConfigValue::timeSaleOffDiamond, 720},
    };
    const RemoteConfigValue defaults;
    for (const auto& n : numbers) EXPECT_EQ(defaults.*n.field, n.value) << n.key << " before the fetch";
    EXPECT_TRUE(defaults.isShowBanner);
    EXPECT_DOUBLE_EQ(defaults.timeDelayShowButtonX, 2.0);

    // Whatever the model held, the fetch brings the built-in values.
    RemoteConfigValue& v = MainModel::remoteConfigValue;
    // No default is -7, so a field the fetch failed to write would still show it afterwards.
    for (const auto& n : numbers) v.*n.field = -7;
    v.isShowBanner = false;
    v.timeDelayShowButtonX = -7.0;
    v.winLevelsShowMysteryChest = {"1"};
    v.loseLevelsShowMysteryChest = {"1"};
    RunUntilParsed();
    for (const auto& n : numbers) EXPECT_EQ(v.*n.field, n.value) << n.key << " after the fetch";
    EXPECT_TRUE(v.isShowBanner);
    EXPECT_DOUBLE_EQ(v.timeDelayShowButtonX, 2.0);
    EXPECT_TRUE(v.winLevelsShowMysteryChest.empty());
    EXPECT_TRUE(v.loseLevelsShowMysteryChest.empty());
    EXPECT_TRUE(v.levelUnlockTroops.empty());
}

// Words stand where a number and a switch belong. In the level list, x is no number and 40 lies
// beyond the table, yet the 3 after them is still applied and sends level 3 to level-4.
TEST_F(RemoteConfigFlow, UnreadableValuesFallBackToTheirDefaults) {
    Publish(R"({"TIME_RESET_SPIN": "soon", "SHOW_BANNER": "maybe", "LEVEL_TEST_LIST": "x,40,3", "LEVEL_TEST_3": "4",
               "LEVEL_UNLOCK_TROOPS": "orc-5,orc-6", "TIME_SALE_OFF_DIAMOND": 30})");
    LogCapture log;
    RunUntilParsed();
    const RemoteConfigValue& v = MainModel::remoteConfigValue;
    EXPECT_EQ(v.timeResetSpin, 5);
    EXPECT_TRUE(v.isShowBanner);
    EXPECT_EQ(MainModel::levelConfig.Level(3), std::optional<std::string>("levels/level-4"))
        << "bad list entries are skipped, the rest still applies";
    EXPECT_EQ(v.timeSaleOffDiamond, 30) << "a duplicate troop name does not stop the parse";
    EXPECT_TRUE(log.Contains("TIME_RESET_SPIN"));
    EXPECT_TRUE(log.Contains("outside the level table"));
}

// A value no whole number can hold, or one outside its key's range, is refused with a line
// naming the file and the key; the built-in value is used and the other keys still apply.
TEST_F(RemoteConfigFlow, NumbersOutOfRangeKeepTheirDefaults) {
    // The values fail at different stages. 1e999 is too large for a double, so reading the file
    // already refuses it; 1e300 fits a double but no 64-bit integer, and 18446744073709551615 is
    // above the signed 64-bit maximum. 2.5 is not whole, while -5 and 9223372036854775807 are
    // whole numbers outside the key's range.
    const struct {
        const char* value;
        bool namesFile;  // refused while reading the file, not when read as a number
    } cases[] = {{"1e999", true}, {"-1e999", true}, {"1e300", false}, {"18446744073709551615", false},
                 {"-5", false},   {"2.5", false},   {"9223372036854775807", false}};
    for (const auto& c : cases) {
        // The number is pasted in as text so that it reaches the reader exactly as written. The
        // spin key comes last and is good, which shows that reading goes on past the bad ones.
        Publish(std::string(R"({"LEVEL_UNLOCK_FEATURE_SHOP": )") + c.value +
                R"(, "TIME_SALE_OFF_GOLD": 1e999, "TIME_SALE_OFF_DIAMOND": 99999999999, "LEVEL_UNLOCK_FEATURE_SPIN": 7})");
        // Starts each case from the defaults, so a value applied in the case before cannot pass
        // for this one's result.
        MainModel::remoteConfigValue = RemoteConfigValue();
        LogCapture log;
        RunUntilParsed();
        const RemoteConfigValue& v = MainModel::remoteConfigValue;
        EXPECT_EQ(v.levelUnlockFeatureShop, 2) << c.value;
        EXPECT_EQ(v.timeSaleOffGold, 720) << c.value;
        EXPECT_EQ(v.timeSaleOffDiamond, 720) << c.value;
        EXPECT_EQ(v.levelUnlockFeatureSpin, 7) << c.value << ": the other keys apply";
        EXPECT_TRUE(log.Contains("LEVEL_UNLOCK_FEATURE_SHOP")) << log.Text();
        EXPECT_TRUE(log.Contains("TIME_SALE_OFF_GOLD")) << log.Text();
        EXPECT_TRUE(log.Contains("TIME_SALE_OFF_DIAMOND")) << log.Text();
        if (c.namesFile) {
            EXPECT_TRUE(log.Contains("remote-config.json: the number at LEVEL_UNLOCK_FEATURE_SHOP")) << log.Text();
        }
    }
}

// Text that is not JSON gives no keys at all. The run must still finish, with the built-in values
// in place.
TEST_F(RemoteConfigFlow, MalformedFileIsLoggedAndIgnored) {
    Publish("{ not json");
    LogCapture log;
    RunUntilParsed();
    EXPECT_EQ(MainModel::remoteConfigValue.levelUnlockFeatureMission, 10);
    EXPECT_TRUE(log.Contains("not valid JSON"));
}

}  // namespace
}  // namespace korvane
