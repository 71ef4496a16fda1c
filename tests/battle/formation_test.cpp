/*
 * Checks how an army is read, built and summed up. The player's army is filled from a camp list
 * through LoadUnits, while a bot army comes from a level template and collects its groups with
 * DefineUnitGroups; in both cases DefineAllUnits then puts the soldiers on the battle field for a
 * team. The tests find those soldiers by the place of their slot and compare row, facing, health
 * and damage, then check the counts by class and by level that the army keeps alongside.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/formation.h"
#include "battle/unit_group.h"
#include "battle_fixture.h"
#include "data/asset_manager.h"
#include "data/main_model.h"
#include "data/unit_group_info.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace korvane::testing {
namespace {

using nlohmann::json;

// An army's reward and strength numbers lie within their limits, so a win's reward and its
// bonus always fit a total; one outside is refused with a line and keeps its default.
TEST(FormationFieldsTest, RewardsAndStrengthsBeyondTheLimitsKeepTheirDefaults) {
    // Each case sets a single field, out of range at one end or the other; nXGold, for instance,
    // is refused at 0 as well as at 1000.
    const struct {
        const char* field;
        json value;
    } cases[] = {{"gold", 2147483647}, {"gold", -1},          {"diamond", 1e9},      {"nXGold", 0},
                 {"nXGold", 1000},     {"damagePercentage", -5}, {"healthPercentage", 2147483647}};
    // World and log are new for each case, so the count of one line below belongs to that case's
    // field alone.
    for (const auto& c : cases) {
        World world;
        Formation& army = world.CreateObject("army").AddComponent<Formation>();
        LogCapture log;
        JsonReader reader("levels/level-7.json");
        army.ReadSceneFields(json{{c.field, c.value}}, reader);
        const Formation defaults;
        EXPECT_EQ(army.gold, defaults.gold) << c.field;
        EXPECT_EQ(army.diamond, defaults.diamond) << c.field;
        EXPECT_EQ(army.nXGold, defaults.nXGold) << c.field;
        EXPECT_EQ(army.damagePercentage, defaults.damagePercentage) << c.field;
        EXPECT_EQ(army.healthPercentage, defaults.healthPercentage) << c.field;
        EXPECT_EQ(log.LineCount(), 1) << c.field << ": " << log.Text();
        EXPECT_TRUE(log.Contains("level-7.json")) << log.Text();
    }
}

struct SpriteCase {
    UnitClass unitClass;
    int level;
    const char* path;
};

// A level above the last numbered template uses that last one, so an Archer of level 7 gets
// archer-4, while a Viking of level 2 keeps its own number. The Orc's path carries no number
// whatever its level.
TEST(FormationTemplateTest, ATroopsBattleTemplateIsNamedAfterItsClassAndCappedLevel) {
    const std::vector<SpriteCase> cases = {
        {UnitClass::Boomer, 5, "unit-groups/sprite/boomer-2"},   {UnitClass::Orc, 9, "unit-groups/sprite/orc"},
        {UnitClass::Archer, 7, "unit-groups/sprite/archer-4"},   {UnitClass::SwordMan, 1, "unit-groups/sprite/swordman-1"},
        {UnitClass::Viking, 2, "unit-groups/sprite/viking-2"},   {UnitClass::Shotgun, 10, "unit-groups/sprite/shotgun-2"},
        {UnitClass::IronGuard, 3, "unit-groups/sprite/ironguard-3"},
    };
    for (const SpriteCase& c : cases) EXPECT_EQ(AssetManager::UnitSpritePath(c.unitClass, c.level), c.path);
}

class FormationTest : public BattleTest {
protected:
    // A battle template holding one soldier of the class.
    void WriteTroop(UnitClass unitClass, int level) {
        // The template is written at the very path AssetManager gives for the class and level, so
        // the army finds it by its usual lookup.
        Write(AssetManager::UnitSpritePath(unitClass, level),
              {{"name", AssetManager::TroopFileName(unitClass, level)}, {"children", json::array({{{"template", Soldier(unitClass)}}})}});
    }
    // The unit standing at a slot's place.
    Unit* UnitAt(Vec2 at) const {
        // Positions are compared exactly, so this finds a unit only while it stands precisely on
        // its slot; nullptr means the slot is empty.
        for (Unit* unit : field->allUnits)
            if (unit->Position() == at) return unit;
        return nullptr;
    }
    // Integer division picks the row and the remainder the place in it: slot 7 gives 7 / 5 = 1 and
    // 7 % 5 = 2, so it lies at {-2, 0}.
    static Vec2 PlayerSlot(int i) { return {-1.0f - static_cast<float>(i / 5), 2.0f - static_cast<float>(i % 5)}; }
};

TEST_F(FormationTest, ThePlayersArmyComesFromTheCampInRowsOfFiveAndSumsUpItsTroops) {
    WriteTroop(UnitClass::SwordMan, 10);
    WriteTroop(UnitClass::Archer, 3);
    Formation* army = nullptr;
    {
        World::BuildScope scope(*world);
        GameObject& root = world->CreateObject("myFormation");
        for (int i = 0; i < 15; ++i) root.CreateChild("slot-" + std::to_string(i)).SetLocalPosition(PlayerSlot(i));
        army = &root.AddComponent<Formation>();
    }
    // A null entry is an empty camp place; its slot still gets a group, of class Null, but no
    // unit.
    std::vector<UnitGroupInfo*> camp(15, nullptr);
    camp[0] = MainModel::unitSystem.TryFind(UnitClass::SwordMan, 10);
    camp[4] = MainModel::unitSystem.TryFind(UnitClass::Archer, 3);
    camp[5] = MainModel::unitSystem.TryFind(UnitClass::Archer, 3);
    army->LoadUnits(camp);
    army->DefineAllUnits(Team::Player);

    ASSERT_EQ(field->playerUnits.size(), 3u);
    // Slots 0 and 4 are the two ends of the first row and slot 5 opens the second, so the pairs
    // test the boundary between rows.
    const std::vector<std::pair<int, int>> slotRows = {{0, 0}, {4, 0}, {5, 1}};
    for (const auto& [slot, row] : slotRows) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const Unit* unit = UnitAt(PlayerSlot(slot));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->row, row);
        EXPECT_EQ(unit->team, Team::Player);
        EXPECT_EQ(unit->faceDirection(), FaceDirection::Right);
        EXPECT_EQ(unit->Level(), camp[static_cast<std::size_t>(slot)]->level);
        EXPECT_EQ(unit->Health(), camp[static_cast<std::size_t>(slot)]->health);
        EXPECT_EQ(unit->Damage(), camp[static_cast<std::size_t>(slot)]->damage);
    }
    EXPECT_EQ(army->UnitGroups().size(), 15u);
    EXPECT_EQ(army->UnitGroups()[1]->unitClass, UnitClass::Null);

    // Each class maps to its number of troops and their level: two Archers of level 3, one
    // SwordMan of level 10.
    EXPECT_EQ(army->troopStats, (std::map<std::string, Formation::TroopStat>{{"Archer", {2, 3}}, {"SwordMan", {1, 10}}}));
    // The level counts run from level 10 down to level 1, levels without troops included, so level
    // 3 sits at index 10 - 3 = 7. StatsLevel leaves the empty levels out.
    ASSERT_EQ(army->levelStats.size(), 10u);
    EXPECT_EQ(army->levelStats.front(), (std::pair<std::string, int>{"10", 1}));
    EXPECT_EQ(army->levelStats[7], (std::pair<std::string, int>{"3", 2}));
    EXPECT_EQ(army->levelStats.back(), (std::pair<std::string, int>{"1", 0}));
    EXPECT_EQ(army->StatsLevel(), "lv10-1,lv3-2");
    // A troop of level n weighs 2 to the power n, here 1024 + 2 * 8 = 1040.
    EXPECT_EQ(army->CountSum(), (1 << 10) + 2 * (1 << 3));
}

// Two troops of level 3 weigh 8 each, as much as one of level 4 at 16. The pair mixes two classes
// to show that the class does not affect the sum.
TEST_F(FormationTest, TwoTroopsOfALevelCountAsOneOfTheNext) {
    Formation& pair = world->CreateObject("pair").AddComponent<Formation>();
    Formation& single = world->CreateObject("single").AddComponent<Formation>();
    pair.InitLevelStats();
    single.InitLevelStats();
    pair.AddTroopToStats("Archer", 3);
    pair.AddTroopToStats("Orc", 3);
    single.AddTroopToStats("Viking", 4);
    EXPECT_EQ(pair.CountSum(), single.CountSum());
    EXPECT_EQ(pair.StatsLevel(), "lv3-2");
    EXPECT_EQ(single.StatsLevel(), "lv4-1");
}

TEST_F(FormationTest, ABotArmyFromALevelTemplateFacesLeftInColumnsOfThreeWithItsStrengthPercentages) {
    // Damage 10 and health 101 are set here so that the percentages below leave fractions, which
    // shows the rounding.
    MainModel::unitSystem.Define(UnitClass::SwordMan, {{UnitClass::SwordMan, 1, 10, 101, 1}});
    WriteTroop(UnitClass::SwordMan, 1);
    json slots = json::array();
    for (int i = 0; i < 6; ++i) {
        // Slot 4 lies at column 4 / 3 = 1 and place 4 % 3 = 1, so the second soldier must report
        // row 1 where rows of five would give 0.
        const bool manned = i == 0 || i == 4;
        json slot = {{"name", "slot-" + std::to_string(i)},
                     {"position", {2.0 + 1.4 * (i / 3), 0.9 - 1.5 * (i % 3)}},
                     {"components", json::array({{{"type", "UnitGroup"}, {"unitClass", manned ? "SwordMan" : "Null"}, {"level", 1}}})}};
        if (manned) slot["children"] = json::array({{{"template", AssetManager::UnitSpritePath(UnitClass::SwordMan, 1)}}});
        slots.push_back(slot);
    }
    Write("levels/test-army", {{"name", "test-army"},
                               {"components", json::array({{{"type", "Formation"}, {"healthPercentage", 150}, {"damagePercentage", 33}}})},
                               {"children", slots}});
    GameObject* copy = world->GetTemplates().Instantiate("levels/test-army", nullptr);
    ASSERT_NE(copy, nullptr);
    Formation& army = *copy->GetComponent<Formation>();
    // The groups must be gathered from the template's slots before the units are defined from
    // them.
    army.DefineUnitGroups();
    army.DefineAllUnits(Team::Bot);

    ASSERT_EQ(field->botUnits.size(), 2u);
    // The group keeps the plain health of its troop; the army's percentage shows up in the unit's
    // health, checked below.
    EXPECT_EQ(army.UnitGroups()[4]->health, 101);
    EXPECT_EQ(army.troopStats, (std::map<std::string, Formation::TroopStat>{{"SwordMan", {2, 1}}}));
    const std::vector<std::pair<int, int>> slotRows = {{0, 0}, {4, 1}};
    for (const auto& [slot, row] : slotRows) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const Unit* unit = UnitAt(army.Slot(slot)->WorldPosition());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->row, row);
        EXPECT_EQ(unit->team, Team::Bot);
        EXPECT_EQ(unit->faceDirection(), FaceDirection::Left);
        EXPECT_EQ(unit->Health(), 151);  // 150% of 101, rounded down
        EXPECT_EQ(unit->Damage(), 3);    // 33% of 10
    }
}

}  // namespace
}  // namespace korvane::testing
