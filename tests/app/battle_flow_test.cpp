/*
 * Fights battles with a given camp against a given level army and checks how they end: the winner,
 * the survivors, the number of steps, and what follows when a camp is empty or a level has no
 * army. Camp turns troop names into the player's slots, while enemy armies are JSON templates
 * defined under levels/level-N before the battle starts. Some tests hand both to BattleRunner,
 * others load the InGame scene and step the world themselves. MainModel, PrefsExtension, Log and
 * the shared Random are global state, so the fixture sets them up before a test, and a test that
 * changes the level configuration has to load it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene_wiring.h"
#include "army_template.h"
#include "app/screen_front_end.h"
#include "battle/battle_field.h"
#include "battle/battle_runner.h"
#include "battle/game_play_scene.h"
#include "battle/unit.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/startup_data.h"
#include "engine/content.h"
#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/random.h"
#include "engine/templates.h"
#include "engine/test_driver.h"
#include "engine/world.h"
#include "picture_folder.h"

namespace korvane {
namespace {

// Whole battles of the game's battle scene, headless, on the shipped content and a fresh
// in-memory profile.
class BattleFlowTest : public ::testing::Test {
protected:
    BattleFlowTest() : content_(std::string(KORVANE_BINARY_DIR) + "/content") {}

    // The world has its content before the scenes are wired. The seed comes last, so whatever
    // setting up may have drawn from the shared generator does not change the numbers a test sees.
    void SetUp() override {
        Log::SetMinimumLevel(LogLevel::Warning);
        PrefsExtension::Use(&store_);
        world_ = std::make_unique<World>();
        world_->SetContent(&content_);
        // Tests that compare posing or draw a picture switch this back on.
        world_->SetPosesSkeletons(false);
        WireScenes(*world_);
        LoadStartupData(content_);
        Random::Shared().Seed(11);
    }
    // The world goes first, while the preference store is still in place for whatever its objects
    // do as they are destroyed. The store is withdrawn next, because it is a member of the fixture
    // and dies with it.
    void TearDown() override {
        world_.reset();
        PrefsExtension::Use(nullptr);
        Log::SetMinimumLevel(LogLevel::Info);
    }

    // The index of a name is its slot in the camp: an empty string leaves that slot null, and
    // slots after the last name stay null as well. Takes at most 15 names.
    static std::vector<UnitGroupInfo*> Camp(const std::vector<std::string>& troops) {
        std::vector<UnitGroupInfo*> camp(15, nullptr);
        for (std::size_t i = 0; i < troops.size(); ++i)
            camp[i] = troops[i].empty() ? nullptr : MainModel::unitSystem.TryFind(troops[i]);
        return camp;
    }

    // Replaces the army of a level with one troop of every class at the given troop level.
    void DefineEveryClassArmy(int armyLevel, int level) {
        std::vector<std::string> troops;
        // The level becomes the suffix of the unit name, so level 2 gives "SwordMan-2",
        // "IronGuard-2" and so on, ten troops in all.
        for (const char* name : {"SwordMan", "IronGuard", "Orc", "Viking", "Pikeman", "Ninja", "Boomer", "Shotgun",
                                 "Archer", "Gandalf"})
            troops.push_back(std::string(name) + "-" + std::to_string(level));
        world_->GetTemplates().Define("levels/level-" + std::to_string(armyLevel), ArmyTemplate(troops), "every-class army");
    }

    // The store and the content are declared before the world that uses them, so they are also
    // destroyed after it.
    PreferenceStore store_;
    Content content_;
    std::unique_ptr<World> world_;
};

// No camp or level is chosen here: the battle runs with what LoadStartupData made of a fresh
// profile.
TEST_F(BattleFlowTest, ANewPlayersFirstBattleIsWonThroughTheTapToStartPanel) {
    MainModel::isFirstTimeShowSkill = false;
    world_->LoadScene("InGame");
    world_->ApplyPendingChanges();
    TestDriver driver(*world_);
    driver.StepSeconds(2.0);  // the way in has uncovered the field
    ASSERT_TRUE(driver.Tap("IngameScene/Canvas/panelTapToStart").ok);
    BattleField& field = *BattleField::Instance;
    // Ends as soon as the field does. The limit of 120 seconds turns a battle that never finishes
    // into a failed assertion instead of an endless loop.
    for (int second = 0; second < 120 && !field.end(); ++second) driver.StepSeconds(1.0);
    ASSERT_TRUE(field.end());
    EXPECT_EQ(field.winner(), Team::Player);
    driver.StepSeconds(1.5);
    EXPECT_EQ(GamePlayScene::battleResult, BattleResult::Win);
}

TEST_F(BattleFlowTest, TheSameSeedFightsTheSameBattle) {
    // The blanks spread the troops over the camp: Pikeman-2 lands in slot 5, Gandalf-1 in slot 6,
    // Shotgun-1 in slot 10 and Boomer-2 in slot 11.
    const auto camp = Camp({"SwordMan-3", "Archer-2", "IronGuard-2", "", "", "Pikeman-2", "Gandalf-1", "", "", "",
                            "Shotgun-1", "Boomer-2"});
    BattleRunner runner(*world_);
    Random::Shared().Seed(5);
    const BattleOutcome first = runner.Run(camp, 12);
    // The first battle has used up numbers of the shared generator, so without seeding again the
    // second would carry on from where it stopped.
    Random::Shared().Seed(5);
    const BattleOutcome second = runner.Run(camp, 12);
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(first.winner, second.winner);
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_EQ(first.playerLeft, second.playerLeft);
    EXPECT_EQ(first.botLeft, second.botLeft);
}

// Posing bones only serves drawing: a headless battle and one that poses every frame end
// alike, to the step.
TEST_F(BattleFlowTest, APosedBattleEndsLikeAHeadlessOne) {
    DefineEveryClassArmy(0, 2);
    const auto camp = Camp({"SwordMan-2", "IronGuard-2", "Orc-1", "Viking-2", "Pikeman-2", "Ninja-2", "Boomer-2",
                            "Shotgun-2", "Archer-2", "Gandalf-2"});
    BattleRunner runner(*world_);
    Random::Shared().Seed(21);
    const BattleOutcome headless = runner.Run(camp, 0, 300.0);
    // Posing and seeding again are the only changes between the two runs; the world, the camp and
    // the enemy army stay the same.
    world_->SetPosesSkeletons(true);
    Random::Shared().Seed(21);
    const BattleOutcome posed = runner.Run(camp, 0, 300.0);
    ASSERT_TRUE(headless.finished);
    EXPECT_EQ(headless.steps, posed.steps);
    EXPECT_EQ(headless.winner, posed.winner);
    EXPECT_EQ(headless.playerLeft, posed.playerLeft);
    EXPECT_EQ(headless.botLeft, posed.botLeft);
}

TEST_F(BattleFlowTest, EveryClassOnBothSidesFightsToTheEnd) {
    DefineEveryClassArmy(0, 2);
    const auto camp = Camp({"SwordMan-2", "IronGuard-2", "Orc-1", "Viking-2", "Pikeman-2", "Ninja-2", "Boomer-2",
                            "Shotgun-2", "Archer-2", "Gandalf-2"});
    const BattleOutcome outcome = BattleRunner(*world_).Run(camp, 0, 300.0);
    EXPECT_TRUE(outcome.finished);
    // Each side fields ten troops, so more than ten units shows that troops bring several
    // soldiers.
    EXPECT_GT(outcome.playerUnits, 10);
    EXPECT_GT(outcome.botUnits, 10);
    EXPECT_TRUE(outcome.playerLeft == 0 || outcome.botLeft == 0);
}

// Archers step about between their shots; a step that outlasts the pause after a shot
// must not cut the next shot short, or the battle would never end.
TEST_F(BattleFlowTest, ArchersAgainstArchersAlwaysFinish) {
    const std::vector<std::string> archers(6, "Archer-4");
    world_->GetTemplates().Define("levels/level-0", ArmyTemplate(archers), "archer army");
    BattleRunner runner(*world_);
    // Whether a step outlasts the pause can depend on the random numbers, so one seed would prove
    // little. The failing seed is printed to replay that battle.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Random::Shared().Seed(seed);
        EXPECT_TRUE(runner.Run(Camp({"Archer-4", "Archer-4", "", "", "", "Archer-4", "Archer-4", "", "", "", "Archer-4",
                                     "Archer-4"}),
                               0, 300.0)
                        .finished)
            << "seed " << seed;
    }
}

// The panel is still tapped, but instead of a fight the tap leads to the home scene, and no result
// is recorded.
TEST_F(BattleFlowTest, AnEmptyCampCannotStartABattleAndGoesHome) {
    MainModel::campData.assign(15, nullptr);
    world_->LoadScene("InGame");
    world_->ApplyPendingChanges();
    TestDriver driver(*world_);
    driver.StepSeconds(2.0);
    EXPECT_EQ(driver.ReadText("IngameScene/Canvas/panelTapToStart/label").value_or(""), GamePlayScene::kEmptyCampText);
    ASSERT_TRUE(driver.Tap("IngameScene/Canvas/panelTapToStart").ok);
    driver.StepSeconds(4.0);
    EXPECT_EQ(world_->ActiveSceneName(), "Home");
    EXPECT_EQ(GamePlayScene::battleResult, BattleResult::None);
}

TEST_F(BattleFlowTest, ALevelWithoutItsArmyFallsBackToTheFirstArmy) {
    // Points level 3 at a source that has no army. The bot units counted below then have to come
    // from the fallback.
    MainModel::levelConfig.SetLevelSourceFile(3, "level-that-does-not-exist", content_);
    const BattleOutcome outcome = BattleRunner(*world_).Run(Camp({"SwordMan-4"}), 3);
    EXPECT_GT(outcome.botUnits, 0);
    EXPECT_TRUE(outcome.finished);
    // The level configuration outlives this test, so the shipped one is loaded again for the tests
    // that follow.
    MainModel::levelConfig.Load(content_);
}

// A picture for the eye, not a golden image: a mid-fight with every class, as
// battle-every-class.png. The test only checks that it is drawn and written; set
// KORVANE_PICTURES_DIR=<folder> to keep it.
TEST_F(BattleFlowTest, EveryClassMidFightIsDrawnForTheEye) {
    world_->SetPosesSkeletons(true);
    DefineEveryClassArmy(5, 3);
    MainModel::campData = Camp({"SwordMan-3", "IronGuard-3", "Orc-1", "Viking-2", "Pikeman-3", "Ninja-3", "Boomer-2",
                                "Shotgun-2", "Archer-3", "Gandalf-3"});
    MainModel::level = 5;
    MainModel::isFirstTimeShowSkill = false;
    auto screen = ScreenFrontEnd::Offscreen(content_, 1280, 720);
    ASSERT_TRUE(screen);
    world_->LoadScene("InGame");
    world_->ApplyPendingChanges();
    // Lets the loaded scene run one step before its start handler is called directly, without a
    // driver or a wait for the way in.
    world_->Step(FixedStepper::kStepSeconds);
    world_->FindComponent<GamePlayScene>()->TapToStartOnClick();
    // Stops after a fixed number of steps, not at the end of the battle, so that both armies are
    // still on the field.
    for (int i = 0; i < 300; ++i) world_->Step(FixedStepper::kStepSeconds);
    screen->Present(*world_);
    const PictureFolder pictures("battle-picture");
    const std::string file = (pictures / "battle-every-class.png").string();
    EXPECT_TRUE(screen->Screenshot(*world_, file).ok);
}

}  // namespace
}  // namespace korvane
