/*
 * Loads the game's content once and fights battles on it without a screen. The constructor points
 * the process-wide preferences at this object's store before the startup data is read, and the
 * destructor detaches them again. NewProfile rebuilds the model from an emptied store; Fight
 * builds a fresh world, runs one battle in it and returns the outcome with the army it was fought
 * against.
 */
#include "korvane_sim/headless_game.h"

#include "app/scene_wiring.h"
#include "battle/formation.h"
#include "battle/game_play_scene.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "data/startup_data.h"
#include "data/unit_rarity_data.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"

namespace korvane::sim {

HeadlessGame::HeadlessGame(const std::filesystem::path& contentDir) : content_(contentDir) {
    Log::SetMinimumLevel(LogLevel::Warning);
    PrefsExtension::Use(&store_);
    // Every battle's world builds its scene and soldiers from the same files.
    content_.KeepParsed(true);
    LoadStartupData(content_);
}

HeadlessGame::~HeadlessGame() { PrefsExtension::Use(nullptr); }

int HeadlessGame::LevelCount() const { return MainModel::levelConfig.Count(); }

bool HeadlessGame::HasUnitTable() const { return !MainModel::unitSystem.Empty(); }

// The store is emptied before LoadGame, which would otherwise bring back the last profile's
// values.
void HeadlessGame::NewProfile() {
    store_.DeleteAll();
    MainModel::LoadGame();
    UnitRarityData::Init();
    UnitRarityData::Load();
}

BattleReport HeadlessGame::Fight(const std::vector<UnitGroupInfo*>& camp, int level, std::uint64_t seed) {
    World world;
    world.SetContent(&content_);
    world.SetPosesSkeletons(false);
    WireScenes(world);
    // Seeded after the scenes are wired, so a random draw made during the wiring cannot shift the
    // battle's sequence.
    Random::Shared().Seed(seed);
    BattleReport report;
    report.outcome = BattleRunner(world).Run(camp, level);
    // The battle scene stays loaded until the world goes.
    const auto* scene = world.FindComponent<GamePlayScene>();
    // Without a scene or a bot formation the report keeps EnemyArmy's defaults: zeros, and 1 for
    // nXGold.
    if (const Formation* army = scene ? scene->BotFormation() : nullptr) {
        report.enemy.gold = army->gold;
        report.enemy.diamond = army->diamond;
        report.enemy.nXGold = army->nXGold;
        report.enemy.strength = army->CountSum();
    }
    return report;
}

}  // namespace korvane::sim
