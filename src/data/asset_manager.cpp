/*
 * Builds content paths for troop figures from class and level, and fetches the home-screen
 * template through the current world. Both path methods append TroopFileName to their folder, so
 * picture and battle template share one file name.
 */
#include "data/asset_manager.h"

#include <algorithm>
#include <cctype>

#include "data/game_constant.h"
#include "data/unit_group_info.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace korvane {

std::string AssetManager::TroopFileName(UnitClass unitClass, int level) {
    std::string name(ToString(unitClass));
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (unitClass == UnitClass::Orc) return name;
    const bool twoTemplates =
        unitClass == UnitClass::Boomer || unitClass == UnitClass::Shotgun || unitClass == UnitClass::Viking;
    const int cap = twoTemplates ? 2 : 4;
    // Level 0 becomes 1 and level 7 becomes 4, or 2 for the two-template classes, so a level past
    // the last template reuses it.
    return name + "-" + std::to_string(std::clamp(level, 1, cap));
}

std::string AssetManager::UnitPrefabPath(UnitClass unitClass, int level) {
    return std::string(GameConstant::PATH_UNIT_GROUPS_CANVAS) + TroopFileName(unitClass, level);
}

std::string AssetManager::UnitSpritePath(UnitClass unitClass, int level) {
    return std::string(GameConstant::PATH_UNIT_GROUPS_SPRITE) + TroopFileName(unitClass, level);
}

const GameObject* AssetManager::GetUnitPrefab(const UnitGroupInfo& data) {
    World* world = World::Current();
    return world ? world->GetTemplates().Get(UnitPrefabPath(data.unitClass, data.level)) : nullptr;
}

}  // namespace korvane
