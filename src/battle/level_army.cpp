/*
 * Instantiates an army from the level table, makes sure it carries a Formation, and has that
 * Formation define its groups and then its units for the bot side. An unusable entry falls back to
 * level 0, and only a failure there too, or an empty table, gives null.
 */
#include "battle/level_army.h"

#include <string>

#include "battle/formation.h"
#include "data/main_model.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace korvane {
namespace {

GameObject* InstantiateArmy(GameObject& parent, int level) {
    const LevelConfig& levels = MainModel::levelConfig;
    if (levels.Count() == 0) {
        Log::Error(std::string(LogMarker::Designer) + " there are no level armies under levels/; the battle has no enemy");
        return nullptr;
    }
    Templates& templates = parent.GetWorld().GetTemplates();
    // Levels past the end start over: with 10 levels, level 12 builds entry 2.
    const int index = level % levels.Count();
    if (const auto& path = levels.Level(index)) {
        if (GameObject* army = templates.Instantiate(*path, &parent)) return army;
        Log::Error(std::string(LogMarker::Designer) + " the army " + *path + " of level " + std::to_string(index) +
                   " cannot be built; the first army stands in");
    }
    // When index was 0 already, this tries the same army once more.
    const auto& first = levels.Level(0);
    return first ? templates.Instantiate(*first, &parent) : nullptr;
}

}  // namespace

Formation* BuildLevelArmy(GameObject& parent, int level) {
    GameObject* army = InstantiateArmy(parent, level);
    if (!army) return nullptr;
    Formation* bot = army->GetComponent<Formation>();
    if (!bot) {
        Log::Error(std::string(LogMarker::Designer) + " the level army " + army->Name() + " has no Formation");
        bot = &army->AddComponent<Formation>();
    }
    bot->DefineUnitGroups();
    bot->DefineAllUnits(Team::Bot);
    return bot;
}

}  // namespace korvane
