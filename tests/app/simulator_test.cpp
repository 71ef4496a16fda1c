/*
 * Drives the simulator scene through its own buttons: stepping to a level, typing one, opening
 * packs and starting the fight. Open enters at a given level and Tap lets two frames pass, so
 * labels and armies are up to date when a test reads them. Outcomes are taken from
 * Simulator::level, the player's Formation, BattleField::Instance and the canvas labels, and
 * checked against one another. The profile in MainModel must come out of a fight with its gold and
 * level unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/battle_field.h"
#include "battle/fight_progress.h"
#include "battle/formation.h"
#include "battle/game_controller.h"
#include "battle/panel_skill.h"
#include "battle/simulator.h"
#include "data/main_model.h"
#include "data/unit_rarity_data.h"
#include "engine/world.h"
#include "game_world.h"

namespace korvane {
namespace {

constexpr const char* kScene = "SimulatorScene";
const std::string kCanvas = std::string(kScene) + "/Canvas";
const std::string kLevelText = kCanvas + "/function/btnSelectLevel/textLevel";
const std::string kPicker = kCanvas + "/levelPicker";
const std::string kCommonPack = kCanvas + "/btnOpenPack/btnCommonPack";

class SimulatorTest : public testing::GameWorld {
protected:
    SimulatorTest() : GameWorld(std::string(KORVANE_BINARY_DIR) + "/content") {}

    // Can be called again within a test to enter another level, as the loops below do; each call
    // applies the pending world changes before anything is looked up.
    void Open(int level) {
        Simulator::SimulateLevel(world_, level);
        world_.ApplyPendingChanges();
        driver_.StepFrames(2);
    }
    void Tap(const std::string& path) {
        const DriverResult tapped = driver_.Tap(path);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.why;
        world_.ApplyPendingChanges();
        driver_.StepFrames(2);
    }
    // The level picker has to be open already. The tap on the field comes first so that it
    // receives the typed text, and the OK button then submits it.
    void TypeLevel(const std::string& typed) {
        Tap(kPicker + "/content/fieldLevel");
        ASSERT_TRUE(driver_.Type(typed).ok);
        Tap(kPicker + "/content/btnOk");
    }
    std::string Label(const std::string& path) const { return driver_.ReadText(path).value_or("<none>"); }
    // Looked up on each call, because Open may have replaced the scene and its Simulator since the
    // last one.
    Simulator& Sim() const { return *world_.FindComponent<Simulator>(); }
    // Levels count from 0, so the last is one less than the number of entries. The table has to be
    // loaded before this is called: the cases of the next test use it before they open a scene.
    static int LastLevel() { return MainModel::levelConfig.Count() - 1; }
};

TEST_F(SimulatorTest, NextAndPreviousWrapAroundTheLevelTable) {
    const struct {
        const char* name;
        int from;
        const char* button;
        int to;
    } cases[] = {
        {"next", 3, "btnNext", 4},
        {"next after the last", LastLevel(), "btnNext", 0},
        {"previous before the first", 0, "btnPrev", LastLevel()},
        {"previous", 4, "btnPrev", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.from);
        Tap(kCanvas + "/function/" + c.button);
        EXPECT_EQ(Simulator::level, c.to);
        EXPECT_EQ(Label(kLevelText), "LEVEL " + std::to_string(c.to));
    }
}

TEST_F(SimulatorTest, TheLevelBoxTakesALevelOfTheTableAndRefusesOthers) {
    Open(5);
    Tap(kCanvas + "/function/btnSelectLevel");
    ASSERT_TRUE(Active(kPicker));
    // The first value is one past the end of the table. The second is larger than a 32-bit int can
    // hold (2147483647), so it must be refused and not wrap round to some valid level.
    for (const std::string& refused : {std::to_string(LastLevel() + 1), std::string("99999999999")}) {
        SCOPED_TRACE(refused);
        TypeLevel(refused);
        EXPECT_EQ(Label(kPicker + "/content/msg"), "Level is not valid");
        EXPECT_TRUE(Active(kPicker));
        EXPECT_EQ(Simulator::level, 5);
    }
    // The refusals left the picker open, so the next number is typed without opening it again.
    TypeLevel(std::to_string(LastLevel()));
    EXPECT_FALSE(Active(kPicker));
    EXPECT_EQ(Label(kLevelText), "LEVEL " + std::to_string(LastLevel()));
    // An empty box keeps the level shown.
    Tap(kCanvas + "/function/btnPrev");
    // The previous button has just moved to LastLevel() - 1, while the last number typed was
    // LastLevel(). Confirming an empty box must therefore keep the level on show and not the
    // earlier entry.
    Tap(kCanvas + "/function/btnSelectLevel");
    Tap(kPicker + "/content/btnOk");
    EXPECT_FALSE(Active(kPicker));
    EXPECT_EQ(Simulator::level, LastLevel() - 1);
}

TEST_F(SimulatorTest, PackTroopsJoinTheArmyAndItsFiguresBeforeTheTapAndFight) {
    Open(10);
    // Both are references, so the later reads see the army as it is after the packs and not a copy
    // from before.
    const Formation& mine = *Sim().PlayerFormation();
    const BattleField& field = *BattleField::Instance;
    const int troops = mine.CountSum();
    const std::size_t soldiers = field.playerUnits.size();
    Tap(kCommonPack);
    Tap(kCanvas + "/btnOpenPack/btnRarePack");
    EXPECT_GT(mine.CountSum(), troops);
    EXPECT_GT(field.playerUnits.size(), soldiers);
    EXPECT_EQ(Label(kCanvas + "/stats/player/textSumPlayer"), std::to_string(mine.CountSum()));
    const FightProgress& bar = *world_.FindComponent<FightProgress>();
    EXPECT_EQ(bar.BlueCount(), static_cast<int>(field.playerUnits.size())) << "the bar counts the new soldiers";

    Tap(kCanvas + "/panelTapToStart");
    EXPECT_FALSE(Active(kCanvas + "/btnOpenPack"));
    EXPECT_FALSE(Active(kCanvas + "/stats"));
    const int fighting = mine.CountSum();
    EXPECT_FALSE(driver_.Tap(kCommonPack).ok) << "the packs are gone from the tap on";
    // Calls the handler directly, past the button that is now hidden: the handler itself has to
    // refuse a pack once the battle has been started.
    Sim().CommonPackOnClick();
    EXPECT_EQ(mine.CountSum(), fighting);

    // The battle runs to its end and nothing follows: no popup, no reward, no level.
    const int gold = MainModel::totalGold, level = MainModel::level;
    // Two minutes of game time have to be enough for the fight to finish, which field.end()
    // confirms before the result is read.
    driver_.StepSeconds(120.0);
    EXPECT_TRUE(field.end());
    EXPECT_TRUE(Active(kCanvas + "/result"));
    EXPECT_NE(Label(kCanvas + "/result/textResult").find("WINS IN"), std::string::npos);
    EXPECT_EQ(MainModel::totalGold, gold);
    EXPECT_EQ(MainModel::level, level);
}

TEST_F(SimulatorTest, AnArmyWithoutSoldiersCannotStartABattle) {
    Open(2);
    Formation& mine = *Sim().PlayerFormation();
    // Soldiers are held both by the formation and in the field's list, so both are emptied to
    // leave an army with nobody in it.
    mine.DestroyImmediateAllUnits();
    BattleField::Instance->playerUnits.clear();
    int started = 0;
    // Declared after started, so it is destroyed before the counter that its callback refers to.
    Subscriptions heard;
    GameController::onStartBattle.Subscribe(heard, [&started] { ++started; });
    Tap(kCanvas + "/panelTapToStart");
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(Active(kCanvas + "/panelTapToStart"));
}

// The skill panel of the battle hides before level 2; the simulator's offers skills at every
// level.
TEST_F(SimulatorTest, EarnedSkillsAreOfferedAtTheFirstLevelsToo) {
    MainModel::level = 0;
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        Open(level);
        // Three archers earn the archers' skill.
        const UnitGroupInfo* archer = MainModel::unitSystem.Find(UnitClass::Archer, 1);
        // ASSERT, because the archer is dereferenced on the next line.
        ASSERT_TRUE(archer);
        Sim().PlayerFormation()->AddUnit(*archer);
        Sim().PlayerFormation()->AddUnit(*archer);
        Tap(kCommonPack);
        const PanelSkill& panel = *world_.FindComponent<PanelSkill>();
        EXPECT_TRUE(Active(kCanvas + "/panelSkill"));
        // A lower bound, since the troops from the pack may earn a further skill beside the
        // archers'.
        EXPECT_GE(panel.SkillCount(), 1);
        EXPECT_TRUE(Active(kCanvas + "/panelSkill/panelRight/btnSkillArcher"));
    }
}

// Started straight at the simulator, with nothing read yet: it reads the tables and the
// profile's unlock state itself.
TEST_F(SimulatorTest, ItReadsWhatItNeedsWithoutTheStartUpScene) {
    // Empties the tables that an earlier load may have filled, so whatever is found after Open was
    // read by the simulator.
    MainModel::levelConfig = LevelConfig{};
    // The ninja unlocks at level 5 and the profile stands at 0, so the rare troops have to be
    // rebuilt without it, although the list itself must not be empty.
    MainModel::remoteConfigValue.levelUnlockTroops = {{"ninja", 5}};
    UnitRarityData::rare.clear();
    Open(3);
    EXPECT_GT(MainModel::levelConfig.Count(), 3);
    ASSERT_TRUE(Sim().BotFormation());
    EXPECT_FALSE(BattleField::Instance->botUnits.empty());
    EXPECT_FALSE(UnitRarityData::rare.empty());
    EXPECT_EQ(std::count(UnitRarityData::rare.begin(), UnitRarityData::rare.end(), UnitClass::Ninja), 0)
        << "the profile's level 0 has no Ninja yet";
}

}  // namespace
}  // namespace korvane
