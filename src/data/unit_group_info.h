#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/enums.h"

namespace korvane {

// One troop: a class at a level with the statistics the battle uses. The unit table owns
// one record per class and level; everything that holds a troop points at that record,
// so two troops are identical exactly when they point at the same record.
struct UnitGroupInfo {
    UnitClass unitClass = UnitClass::Null;
    int level = 1;
    int damage = 0;
    int health = 0;
    int count = 0;

    UnitType unitType() const;
    Rarity rarity() const;
    // "SwordMan-1"
    std::string ToString() const;
};

// The statistics of one class as its file gives them: entry k is level k + 1.
struct UnitGroupConfig {
    std::string unitClass;
    std::vector<UnitGroupInfo*> unitInfos;
};

class UnitTypeConvertor {
public:
    static UnitType GetType(UnitClass unitClass);
};

class UnitClassExtensions {
public:
    // "Sword Man", "Iron Guard", otherwise the member name.
    static std::string_view GetName(UnitClass unitClass);
};

// "Archer-3" for a class and level.
std::string TroopText(UnitClass unitClass, int level);

}  // namespace korvane
