#pragma once

#include <string>

#include "data/enums.h"

namespace korvane {

class GameObject;
struct UnitGroupInfo;

// Finds the pictures and figures of troops in content.
class AssetManager {
public:
    // The content path of a troop's picture for the home screens: one picture for every Orc,
    // otherwise one per level up to the class's last template (2 for Boomer, Shotgun and
    // Viking, 4 for the rest): "unit-groups/canvas/archer-4" for a level-7 Archer.
    static std::string UnitPrefabPath(UnitClass unitClass, int level);
    // The battle template of a troop, named the same way: "unit-groups/sprite/archer-4".
    static std::string UnitSpritePath(UnitClass unitClass, int level);
    // "archer-4": the class in lower case and the capped level (no level for the Orc).
    static std::string TroopFileName(UnitClass unitClass, int level);
    // The troop's picture template; null (logged) when content has none.
    static const GameObject* GetUnitPrefab(const UnitGroupInfo& data);
};

}  // namespace korvane
