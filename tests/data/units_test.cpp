/*
 * Checks the unit records from three sides: the fixed class tables, the JSON files UnitSystem
 * loads, and the rarity lists troops are drawn from. The file tests write small JSON tables into a
 * temporary folder, load them through Content and look records up by text such as "Archer-3". The
 * rarity tests work on the static state of MainModel and UnitRarityData, where the lists follow
 * the player's level once they are loaded or updated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/unit_group_info.h"
#include "engine/content.h"
#include "engine/log.h"
#include "model_fixture.h"
#include "temp_dir.h"

namespace korvane {
namespace {

using testing::ModelTest;
namespace fs = std::filesystem;

TEST(UnitRecords, TypesNamesAndTextForms) {
    const struct {
        UnitClass unitClass;
        UnitType type;
        const char* name;
    } table[] = {
        {UnitClass::SwordMan, UnitType::Sword, "Sword Man"}, {UnitClass::Archer, UnitType::Bow, "Archer"},
        {UnitClass::IronGuard, UnitType::Shield, "Iron Guard"}, {UnitClass::Orc, UnitType::Shield, "Orc"},
        {UnitClass::Ninja, UnitType::Sword, "Ninja"}, {UnitClass::Boomer, UnitType::Shield, "Boomer"},
        {UnitClass::Pikeman, UnitType::Sword, "Pikeman"}, {UnitClass::Shotgun, UnitType::Bow, "Shotgun"},
        {UnitClass::Gandalf, UnitType::Dark, "Gandalf"}, {UnitClass::Viking, UnitType::Sword, "Viking"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(UnitTypeConvertor::GetType(row.unitClass), row.type) << row.name;
        EXPECT_EQ(UnitClassExtensions::GetName(row.unitClass), row.name);
    }
    EXPECT_EQ(UnitClassExtensions::GetName(UnitClass::Null), "Null");
    // Created before the lookup, so that the message for the null class is captured.
    LogCapture log;
    EXPECT_EQ(UnitTypeConvertor::GetType(UnitClass::Null), UnitType::Null);
    EXPECT_TRUE(log.Contains("Unitclass is not found!!!"));
    // The text form uses the class identifier, "IronGuard", not the display name "Iron Guard", and
    // is the same form that the table lookups take.
    EXPECT_EQ((UnitGroupInfo{UnitClass::IronGuard, 1}).ToString(), "IronGuard-1");
    EXPECT_EQ((UnitGroupInfo{UnitClass::Orc, 10}).ToString(), "Orc-10");
}

class UnitTableFiles : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root_ / "config-unit"); }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // following Load reads it.
        std::ofstream(root_ / "config-unit" / (name + ".json")) << text;
    }
    TempDir temp_{"units"};
    // Initialized from temp_, so it must stay declared after it.
    fs::path root_ = temp_.Path();
};

TEST_F(UnitTableFiles, LookupsShareOneRecordAcrossReloads) {
    // The class comes from the outer field: the first entry carries a 0 and the others none, yet
    // Archer-3 reports Archer.
    Write("archer", R"({"unitClass": "Archer", "unitInfos": [
        {"unitClass": 0, "level": 1, "damage": 5, "health": 50, "count": 1},
        {"level": 2, "damage": 9, "health": 90, "count": 2},
        {"level": 3, "damage": 16, "health": 160, "count": 3}]})");
    Content content(root_);
    UnitSystem table;
    table.Load(content);
    UnitGroupInfo* archer3 = table.Find("Archer-3");
    ASSERT_NE(archer3, nullptr);
    EXPECT_EQ(archer3->unitClass, UnitClass::Archer);
    EXPECT_EQ(archer3->damage, 16);
    EXPECT_EQ(archer3->count, 3);
    EXPECT_EQ(table.Find("Archer-3"), archer3);
    EXPECT_EQ(table.Find(UnitClass::Archer, 3), archer3);

    // These entries give no level, so their position supplies it and the third one becomes
    // Archer-3.
    Write("archer", R"({"unitClass": "Archer", "unitInfos": [{"damage": 1}, {"damage": 2}, {"damage": 30}]})");
    table.Load(content);
    // Load writes into the existing record, so pointers taken before a reload stay valid and see
    // the new damage of 30.
    EXPECT_EQ(table.Find("Archer-3"), archer3) << "the record keeps its identity";
    EXPECT_EQ(archer3->damage, 30);
}

TEST_F(UnitTableFiles, BadFilesAndLookupsAreLoggedNotFatal) {
    // Three kinds of bad input: a field of the wrong type, a class name that does not exist, and
    // JSON that ends early. Only the bad part is dropped, so Ninja-1 still gets its health of 40.
    Write("ninja", R"({"unitClass": "Ninja", "unitInfos": [{"level": 1, "damage": "lots", "health": 40}]})");
    Write("dragon", R"({"unitClass": "Dragon", "unitInfos": [{"level": 1}]})");
    Write("broken", R"({"unitClass": "Orc", )");
    Content content(root_);
    UnitSystem table;
    LogCapture log;
    table.Load(content);
    UnitGroupInfo* ninja = table.Find("Ninja-1");
    ASSERT_NE(ninja, nullptr);
    EXPECT_EQ(ninja->damage, 0) << "a wrong type keeps the default";
    EXPECT_EQ(ninja->health, 40);
    EXPECT_TRUE(log.Contains("ninja.json"));
    EXPECT_TRUE(log.Contains("Dragon"));
    EXPECT_TRUE(log.Contains("broken.json"));
    // In order: a level past the end, level zero, an unknown class, no level at all, trailing
    // characters after the level, and no class name.
    for (const char* text : {"Ninja-2", "Ninja-0", "Dragon-1", "Ninja", "Ninja-1x", "-1"}) EXPECT_EQ(table.Find(text), nullptr) << text;
}

// Numbers a field cannot hold keep the field's default, logged with the file and the field;
// the rest of the file is used.
TEST_F(UnitTableFiles, NumbersOutOfRangeKeepTheirDefaults) {
    // 1e999 and -1e999 exceed even a double, 1e300 fits a double but no integer type, 2.5 has a
    // fraction, and 4294967296 is 2 to the power 32, one past the unsigned 32-bit range.
    for (const char* damage : {"1e999", "1e300", "-1e999", "2.5", "4294967296"}) {
        Write("orc", std::string(R"({"unitClass": "Orc", "unitInfos": [{"level": 1, "damage": )") + damage +
                         R"(, "health": 40, "count": 2}, {"level": 2, "damage": 8}]})");
        Content content(root_);
        UnitSystem table;
        LogCapture log;
        table.Load(content);
        const UnitGroupInfo* orc = table.Find("Orc-1");
        ASSERT_NE(orc, nullptr) << damage;
        EXPECT_EQ(orc->damage, UnitGroupInfo().damage) << damage;
        EXPECT_EQ(orc->health, 40) << damage;
        EXPECT_EQ(orc->count, 2) << damage;
        ASSERT_NE(table.Find("Orc-2"), nullptr) << damage;
        EXPECT_EQ(table.Find("Orc-2")->damage, 8) << damage;
        // The default damage is 0, which is also what 4294967296 would become if cut to 32 bits,
        // so the value alone does not prove that it was refused. The single log line does, and it
        // also shows that the other fields raised no complaint.
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_TRUE(log.Contains("orc.json")) << log.Text();
        EXPECT_TRUE(log.Contains("damage")) << log.Text();
    }
}

class RarityTest : public ModelTest {};

TEST_F(RarityTest, UnlockLevelsNarrowAndWidenTheLists) {
    UnitRarityData::Load();
    EXPECT_EQ(UnitRarityData::epic, UnitRarityData::epicPool) << "an empty unlock map changes nothing";
    // Each entry is a class and the level it opens at. At level 5 Orc is allowed but Viking is
    // not, which leaves the epic list empty.
    MainModel::remoteConfigValue.ParseLevelUnlockTroops("viking-20,orc-5");
    MainModel::level = 5;
    UnitRarityData::Load();
    EXPECT_TRUE(UnitRarityData::epic.empty());
    EXPECT_EQ(UnitRarityData::rare.size(), 4u) << "Orc is allowed from level 5";
    // The draws are random, so the fallback is tried many times.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(UnitRarityData::GetRarityOf(UnitRarityData::GetEpicUnit(true)), Rarity::Rare) << "falls back to rare";
    MainModel::level = 20;
    // The lists are worked out from the current level, so they are updated after the level
    // changes; at 20 Viking is back.
    UnitRarityData::Update();
    EXPECT_EQ(UnitRarityData::epic, std::vector<UnitClass>{UnitClass::Viking});
}

TEST_F(RarityTest, LegendaryDrawsFallBackToEpic) {
    for (int i = 0; i < 50; ++i) {
        // Viking is the only epic troop, so the fallback has a single possible result whichever
        // flag is passed.
        EXPECT_EQ(UnitRarityData::GetLegendUnit(true), UnitClass::Viking);
        EXPECT_EQ(UnitRarityData::GetLegendUnit(false), UnitClass::Viking);
    }
}

TEST_F(RarityTest, EmptyCommonListStillGivesATroop) {
    // Every common class opens at 9 while the player is at level 1. The draw then returns SwordMan
    // although its own unlock level is not reached, so a caller gets a real troop.
    MainModel::remoteConfigValue.ParseLevelUnlockTroops("archer-9,ironguard-9,swordman-9,boomer-9,pikeman-9");
    MainModel::level = 1;
    UnitRarityData::Load();
    EXPECT_TRUE(UnitRarityData::common.empty());
    EXPECT_EQ(UnitRarityData::GetCommonUnit(true), UnitClass::SwordMan);
}

TEST_F(RarityTest, RarityOfEveryClassAndNull) {
    EXPECT_EQ(UnitRarityData::GetRarityOf(UnitClass::Pikeman), Rarity::Common);
    EXPECT_EQ(UnitRarityData::GetRarityOf(UnitClass::Gandalf), Rarity::Rare);
    EXPECT_EQ(UnitRarityData::GetRarityOf(UnitClass::Viking), Rarity::Epic);
    LogCapture log;
    // The null class is logged and counted as Common instead of stopping the game.
    EXPECT_EQ(UnitRarityData::GetRarityOf(UnitClass::Null), Rarity::Common);
    EXPECT_TRUE(log.Contains("Get Rarity: Unit class is not valid"));
}

TEST_F(RarityTest, RandomOwnedClassOfARarity) {
    MainModel::unitsUnlocked = PrefsExtension::ParseDictionary("SwordMan:3;Archer:1", "test");
    // SwordMan and Archer are both common, so no owned class qualifies and the answer is Null.
    EXPECT_EQ(MainModel::GetRandomUnitUnlocked(Rarity::Rare), UnitClass::Null);
    MainModel::unitsUnlocked = PrefsExtension::ParseDictionary("SwordMan:3;Orc:2;Ghost:1", "test");
    // Starts after the parsing, so the message about Ghost comes from the draw, which skips names
    // that are no class. Orc is then the only rare candidate, which makes the random pick
    // predictable.
    LogCapture log;
    EXPECT_EQ(MainModel::GetRandomUnitUnlocked(Rarity::Rare), UnitClass::Orc);
    EXPECT_TRUE(log.Contains("Ghost"));
}

}  // namespace
}  // namespace korvane
