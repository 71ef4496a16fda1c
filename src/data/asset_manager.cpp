#include "data/asset_manager.h"

#include <algorithm>
#include <cctype>

#include "data/game_constant.h"
#include "data/unit_group_info.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace korvane {

std::string AssetManager::UnitPrefabPath(UnitClass unitClass, int level) {
    std::string name(ToString(unitClass));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string folder(GameConstant::PATH_UNIT_GROUPS_CANVAS);
    if (unitClass == UnitClass::Orc) return folder + name;
    const bool twoTemplates =
        unitClass == UnitClass::Boomer || unitClass == UnitClass::Shotgun || unitClass == UnitClass::Viking;
    const int cap = twoTemplates ? 2 : 4;
    return folder + name + "-" + std::to_string(std::clamp(level, 1, cap));
}

const GameObject* AssetManager::GetUnitPrefab(const UnitGroupInfo& data) {
    World* world = World::Current();
    return world ? world->GetTemplates().Get(UnitPrefabPath(data.unitClass, data.level)) : nullptr;
}

}  // namespace korvane
