/*
 * Derives a troop's type, rarity and texts from its class and level. The type comes from a fixed
 * switch, the rarity is asked of UnitRarityData on each call, and display names are kept apart
 * from the class-level text.
 */
#include "data/unit_group_info.h"

#include "data/unit_rarity_data.h"
#include "engine/log.h"

namespace korvane {

UnitType UnitGroupInfo::unitType() const { return UnitTypeConvertor::GetType(unitClass); }

Rarity UnitGroupInfo::rarity() const { return UnitRarityData::GetRarityOf(unitClass); }

std::string UnitGroupInfo::ToString() const { return TroopText(unitClass, level); }

std::string TroopText(UnitClass unitClass, int level) {
    return std::string(korvane::ToString(unitClass)) + "-" + std::to_string(level);
}

UnitType UnitTypeConvertor::GetType(UnitClass unitClass) {
    // There is no default case, so compilers can warn when a new class is missing here. Null and
    // any unlisted value reach the error below and give UnitType::Null.
    switch (unitClass) {
        case UnitClass::SwordMan: return UnitType::Sword;
        case UnitClass::Archer: return UnitType::Bow;
        case UnitClass::IronGuard: return UnitType::Shield;
        case UnitClass::Orc: return UnitType::Shield;
        case UnitClass::Ninja: return UnitType::Sword;
        case UnitClass::Boomer: return UnitType::Shield;
        case UnitClass::Pikeman: return UnitType::Sword;
        case UnitClass::Shotgun: return UnitType::Bow;
        case UnitClass::Gandalf: return UnitType::Dark;
        case UnitClass::Viking: return UnitType::Sword;
        case UnitClass::Null: break;
    }
    Log::Error("Unitclass is not found!!!");
    return UnitType::Null;
}

std::string_view UnitClassExtensions::GetName(UnitClass unitClass) {
    switch (unitClass) {
        case UnitClass::SwordMan: return "Sword Man";
        case UnitClass::IronGuard: return "Iron Guard";
        // A new class shows its plain ToString text until it gets a case of its own.
        default: return korvane::ToString(unitClass);
    }
}

}  // namespace korvane
