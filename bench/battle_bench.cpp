#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene_wiring.h"
#include "app/screen_front_end.h"
#include "army_template.h"
#include "battle/battle_field.h"
#include "battle/battle_runner.h"
#include "battle/game_play_scene.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/startup_data.h"
#include "built_content.h"
#include "engine/content.h"
#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/random.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace korvane {
namespace {

// The game's world without drawing (headless: bones are not posed), its data loaded, on
// an in-memory profile.
class HeadlessGame {
public:
    HeadlessGame() {
        Log::SetMinimumLevel(LogLevel::Warning);
        PrefsExtension::Use(&store_);
        world_.SetContent(&BuiltContent());
        world_.SetPosesSkeletons(false);
        WireScenes(world_);
        LoadStartupData(BuiltContent());
        Random::Shared().Seed(7);
    }
    ~HeadlessGame() {
        PrefsExtension::Use(nullptr);
        Log::SetMinimumLevel(LogLevel::Info);
    }
    World& GetWorld() { return world_; }

private:
    PreferenceStore store_;
    World world_;
};

// The largest level of the table and a camp holding the same troops, so both sides are
// as big as the game's armies get.
struct Matchup {
    int level = 0;
    std::vector<UnitGroupInfo*> camp;
};

Matchup LargestLevel() {
    Matchup best;
    std::size_t most = 0;
    const LevelConfig& levels = MainModel::levelConfig;
    for (int level = 0; level < levels.Count(); ++level) {
        const auto& path = levels.Level(level);
        const auto file = path ? BuiltContent().ReadJson(*path) : std::nullopt;
        if (!file) continue;
        std::vector<UnitGroupInfo*> troops;
        for (const auto& slot : (*file)["children"]) {
            const auto& group = slot["components"][0];
            const auto unitClass = ParseUnitClass(group.value("unitClass", "Null"));
            if (unitClass) troops.push_back(MainModel::unitSystem.TryFind(*unitClass, group.value("level", 1)));
        }
        std::size_t soldiers = 0;
        for (const UnitGroupInfo* troop : troops) soldiers += troop ? static_cast<std::size_t>(troop->count) : 0;
        if (soldiers < most) continue;
        most = soldiers;
        best.level = level;
        best.camp.assign(15, nullptr);
        for (std::size_t i = 0; i < troops.size() && i < 15; ++i) best.camp[i] = troops[i];
    }
    return best;
}

// Fifteen troops of four soldiers a side, 120 soldiers in all: the level-0 army is
// replaced by it and the camp holds the same troops.
Matchup FullArmies(World& world) {
    const std::vector<std::string> troops = {
        "SwordMan-4", "IronGuard-4", "Pikeman-4", "SwordMan-4", "IronGuard-4", "Pikeman-4", "Ninja-4", "SwordMan-4",
        "Ninja-4", "Archer-4", "Gandalf-4", "Archer-4", "Gandalf-4", "Archer-4", "Gandalf-4"};
    world.GetTemplates().Define("levels/level-0", ArmyTemplate(troops), "120-soldier army");
    Matchup matchup;
    for (const std::string& troop : troops) matchup.camp.push_back(MainModel::unitSystem.TryFind(troop));
    return matchup;
}

// Loads the battle, taps to start and steps until the armies meet.
void StartAndClose(World& world, const Matchup& matchup) {
    MainModel::campData = matchup.camp;
    MainModel::level = matchup.level;
    MainModel::isFirstTimeShowSkill = false;
    world.LoadScene("InGame");
    world.ApplyPendingChanges();
    world.Step(FixedStepper::kStepSeconds);
    world.FindComponent<GamePlayScene>()->TapToStartOnClick();
    for (int i = 0; i < 120; ++i) world.Step(FixedStepper::kStepSeconds);
}

// A whole battle of the largest level, start to last death, at 60 Hz steps. Reports the
// battle's length and how many times faster than real time it ran.
void BM_BattleLargestLevelHeadless(benchmark::State& state) {
    HeadlessGame game;
    const Matchup matchup = LargestLevel();
    BattleRunner runner(game.GetWorld());
    double battleSeconds = 0.0, wallSeconds = 0.0;
    int soldiers = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const BattleOutcome outcome = runner.Run(matchup.camp, matchup.level);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        battleSeconds += outcome.seconds;
        soldiers = outcome.playerUnits + outcome.botUnits;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["level"] = matchup.level;
    state.counters["soldiers"] = soldiers;
    state.counters["battle_s"] = battleSeconds / runs;
    state.counters["x_realtime"] = battleSeconds / wallSeconds;
}
BENCHMARK(BM_BattleLargestLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(5)->ReportAggregatesOnly(true);

// Setting a battle up: loading the battle scene and both armies, up to the tap.
void BM_BattleSceneSetUp(benchmark::State& state) {
    HeadlessGame game;
    const Matchup matchup = LargestLevel();
    BattleRunner runner(game.GetWorld());
    for (auto _ : state) runner.Run(matchup.camp, matchup.level, 0.0);
}
BENCHMARK(BM_BattleSceneSetUp)->Unit(benchmark::kMillisecond)->Iterations(20);

// Setting a battle up in a world of its own, as korvane-sim sets up each battle: the
// scene's and soldiers' templates built anew, from files parsed each time (argument 0)
// or parsed once and kept (1, as korvane-sim keeps them).
void BM_BattleSetUpInNewWorld(benchmark::State& state) {
    HeadlessGame game;
    const Matchup matchup = LargestLevel();
    Content content(BuiltContent().Root());
    content.KeepParsed(state.range(0) == 1);
    for (auto _ : state) {
        World world;
        world.SetContent(&content);
        world.SetPosesSkeletons(false);
        WireScenes(world);
        BattleRunner(world).Run(matchup.camp, matchup.level, 0.0);
    }
}
BENCHMARK(BM_BattleSetUpInNewWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// One logic step of a battle of 120 soldiers, all still fighting.
void BM_BattleStep120Soldiers(benchmark::State& state) {
    HeadlessGame game;
    World& world = game.GetWorld();
    StartAndClose(world, FullArmies(world));
    BattleField& field = *BattleField::Instance;
    const int soldiers = static_cast<int>(field.allUnits.size());
    for (auto _ : state) {
        world.Step(FixedStepper::kStepSeconds);
        if (field.end()) state.SkipWithError("the battle ended while measuring");
    }
    state.counters["soldiers"] = soldiers;
}
BENCHMARK(BM_BattleStep120Soldiers)->Unit(benchmark::kMicrosecond)->Iterations(240);

// One drawn frame of the 120-soldier battle: a logic step, then
// presenting through the window back end (needs a display: run under xvfb-run) or, with
// argument 0, the software back end off-screen at 1280x720.
void BM_BattleFrameDrawn(benchmark::State& state) {
    HeadlessGame game;
    World& world = game.GetWorld();
    world.SetPosesSkeletons(true);
    auto screen = state.range(0) == 1 ? ScreenFrontEnd::OpenWindow(BuiltContent())
                                      : ScreenFrontEnd::Offscreen(BuiltContent(), 1280, 720);
    if (!screen) {
        state.SkipWithError("no display for a window");
        return;
    }
    StartAndClose(world, FullArmies(world));
    const int soldiers = static_cast<int>(BattleField::Instance->allUnits.size());
    for (auto _ : state) {
        world.Step(FixedStepper::kStepSeconds);
        screen->Present(world);
    }
    state.counters["soldiers"] = soldiers;
}
BENCHMARK(BM_BattleFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
}  // namespace korvane
